/*
 * Drives the purchase card through the card-reader helper and the card-writing service. A read
 * sends commands 0 to 8, one per reply after a delay, into the working copy pass_, which replaces
 * creator_ only when the read completes. The card's files then go to the service as a 41 or 50
 * request, and a 50 answer after a read leads to a 51 query. A write reads the card's random
 * number, fetches files (52 or 50) and sends commands 12 to 15. reading_, writing_ and
 * checkCardState_ decide what a reader reply means; generation_ cancels stale delayed commands.
 */
#include "QXWriteCardPanel.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Clock.h"
#include "Font.h"
#include "Layer.h"
#include "QXBaseTabItemViewController.h"
#include "QXCardReaderStart.h"
#include "QXCardWritingAnswer.h"
#include "QXCardWritingExchange.h"
#include "QXPurchaseAmount.h"
#include "QXVoiceCommHelper.h"
#include "Screen.h"
#include "Strings.h"
#include "TextView.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
constexpr int kMinParameterDigits = 85;
constexpr int kMinBatteryDigits = 23, kMinWriteReplyDigits = 18;
// Command numbers past the read commands. 12 is the authorisation data frame that startWriting
// sends itself; 13 to 15 are the parameter, money and return files. SendNextCommand never sends
// 12.
constexpr int kWriteData = 12, kWriteParameter = 13, kWriteMoney = 14, kWriteReturn = 15;
constexpr quint8 kWriteDataControl = 0x1E, kWriteFileControl = 0x14;
const QString kEmptyReturnFile(98, QLatin1Char('0'));
const QString kWritingText = QStringLiteral(
    "正在写卡\n1、请勿关闭程序、取出购电卡、拨出读写卡器。\n2、如果在此过程中遇到来电中断，请重新读购电卡并完成补写。");

// Digits 18 to 21 of the reply's hex text hold the code compared here; writeReply reads the same
// code to decide whether a rejection is silent.
bool isBatteryLow(const QString& hex) { return hex.size() >= kMinBatteryDigits && hex.mid(18, 4) == QLatin1String("0380"); }
} // namespace

QXWriteCardPanel::QXWriteCardPanel(QXBaseTabItemViewController* screen, QXRequestFileCreator& creator,
                                   const QString& consNo, const QString& sessionKey)
    : QObject(screen), screen_(screen), creator_(creator), consNo_(consNo), sessionKey_(sessionKey),
      vcHelper_(new QXVoiceCommHelper(this)),
      exchange_(new QXCardWritingExchange(QXCardWritingExchange::paymentScreenPolicy(), this)) {
    // The panel is the helper's delegate, so every reader reply arrives in sendData.
    vcHelper_->setDelegate(this);
}

QXWriteCardPanel::~QXWriteCardPanel() = default;

QString QXWriteCardPanel::localized(const char* text) { return pf::Strings::localized(QString::fromUtf8(text)); }

// --- views --------------------------------------------------------------------------------

void QXWriteCardPanel::createWriteCardView() {
    QWidget* root = screen_->view();
    // A second call removes the earlier panel first, so panels never stack on the screen.
    if (panel_) pf::removeFromSuperview(panel_);
    const double W = pf::Screen::width(), H = pf::Screen::height();
    const QColor skin = AppDelegate::App()->getsetColor();
    auto* panel = new pf::View(QRectF(0, 64, W, H - 64));
    panel->setObjectName(QStringLiteral("writeCardPanel"));
    panel_ = panel;
    auto button = [&](const char* name, int tag, double y, const QString& title) {
        auto* b = new pf::Button(QRectF(20, y, W - 40, 40), panel);
        b->setObjectName(QLatin1String(name));
        pf::setTag(b, tag);
        b->setTitle(title);
        b->setTitleColor(Qt::white);
        pf::setBackgroundColor(b, skin);
        pf::Layer::of(b)->setCornerRadius(4);
        return b;
    };
    btnRead_ = button("btnReadCard", kReadTag, 10, QStringLiteral("读购电卡"));
    btnRead_->onTouchUpInside(this, [this] { getCardFiles(); });
    tvLog_ = new pf::TextView(QRectF(20, 60, W - 40, H - 194), panel);
    tvLog_->setObjectName(QStringLiteral("tvLog"));
    pf::setBackgroundColor(tvLog_, QColor(0, 0, 0, int(0.05 * 255)));
    tvLog_->setTextColor(QColor(51, 51, 51));
    tvLog_->setEditable(false);
    btnWrite_ = button("btnWriteCard", kWriteTag, H - 124, QStringLiteral("写购电卡"));
    btnWrite_->onTouchUpInside(this, [this] { getReWriteInfo(); });
    // The write button stays disabled until a service answer, a failed write query or the end of a
    // write enables it through setButtonState.
    setButtonState(false);
    pf::addSubview(root, panel);
    if (pf::Button* right = screen_->rightButton()) right->setEnabled(false);
}

bool QXWriteCardPanel::isBusy() const { return reading_ || writing_ || checkCardState_ || exchange_->isRunning(); }

QString QXWriteCardPanel::log() const { return tvLog_ ? tvLog_->text() : QString(); }

void QXWriteCardPanel::writeLog(const QString& text, bool alert) {
    if (tvLog_) tvLog_->setText(tvLog_->text() + text);
    if (alert && screen_) screen_->FailAlertView(text);
}

void QXWriteCardPanel::clearLog() {
    if (tvLog_) tvLog_->setText(QString());
}

void QXWriteCardPanel::setButtonState(bool enabled) {
    if (!btnWrite_) return;
    btnWrite_->setEnabled(enabled);
    pf::setAlpha(btnWrite_, enabled ? 1.0 : 0.5);
}

// --- reading ------------------------------------------------------------------------------

void QXWriteCardPanel::getCardFiles() {
    if (reading_ || writing_) return;
    clearLog();
    if (!QXCardReaderStart::ready(*vcHelper_, parser_)) return;
    screen_->BeginRequest();
    // The read works on a copy of the card state with the four per-read files cleared. An aborted
    // read therefore leaves creator_ untouched, and a finished one cannot carry old files over.
    // Other fields do carry over, which parameterFileReply uses to spot the same card.
    pass_ = creator_;
    pass_.ParmeterFile.clear();
    pass_.MoneyFile.clear();
    pass_.ReturnFile.clear();
    pass_.Random.clear();
    reading_ = true;
    checkCardState_ = false;
    // Bumping the generation makes any delayed command still pending from an earlier run do
    // nothing.
    ++generation_;
    command_ = 0;
    SendNextCommand();
}

void QXWriteCardPanel::SendNextCommand() {
    if (command_ >= 0 && command_ <= 8) {
        vcHelper_->SendCommand(parser_.GetCommand(command_), QXVoiceParser::kReadCommandBytes);
    } else if (command_ >= 9 && command_ <= 11) {
        endReading();
    } else if (command_ >= kWriteParameter && command_ <= kWriteReturn) {
        // Example: command 14 sends ReturnMoneyFile with command type 2. Command 13 sends the
        // parameter file with type 1, and 15 the return file with type 3.
        const QString file = command_ == kWriteParameter ? creator_.ReturnParmeterFile
                             : command_ == kWriteMoney   ? creator_.ReturnMoneyFile
                                                         : creator_.ReturnReturnFile;
        const QByteArray frame = QXVoiceParser::CreateSendData(
            file, QXVoiceParser::GetCommandType(command_ - kWriteData), kWriteFileControl, false);
        vcHelper_->SendCommand(frame, qint32(frame.size()));
    }
}

void QXWriteCardPanel::scheduleNext(int next) {
    const quint64 generation = generation_;
    // The timer keeps the generation current when it was scheduled. If a stop, an end or a new run
    // bumped generation_ during the kResendDelay, the command is dropped.
    pf::Timer::singleShot(this, QXVoiceCommHelper::kResendDelay, [this, next, generation] {
        if (generation != generation_) return;
        command_ = next;
        SendNextCommand();
    });
}

void QXWriteCardPanel::sendData(const std::optional<QByteArray>& data) {
    // An empty reply fails whichever phase is running. A write or a random-number check ends with
    // the write-failure text, and a read ends with the device-check text; both are shown as
    // alerts.
    if (!data) {
        if (writing_ || checkCardState_) endWriting(localized(kWriteFailText), true);
        else if (reading_) stopReading(localized(kDeviceCheckText), true);
        return;
    }
    // The helper's test-passed reply only reports a ready device and advances nothing.
    if (*data == QXVoiceCommHelper::kTestPassed) {
        writeLog(QStringLiteral("设备初始化成功，请点击“读购电卡”！"), true);
        return;
    }
    const QString hex = QXVoiceParser::hexRepresentationNSData(*data);
    if (isBatteryLow(hex)) {
        writeLog(QStringLiteral("电池电量不足，请及时更换电池！\n"), false);
        // During a read or the random-number check (commands below 12), a low battery ends the run
        // quietly after the log line. During writing the reply still goes on to writeReply.
        if (command_ < kWriteData) {
            // The card cannot be read on a flat battery: the read ends here.
            if (reading_) stopReading(QString(), false);
            else if (checkCardState_) endWriting(QString(), false);
            return;
        }
    }
    // In the check started by getReWriteInfo, the command 8 reply is the card's random number,
    // which files50 and files52 later take along with the service's answer.
    if (checkCardState_ && command_ == 8) {
        creator_.Random = hex;
        checkCardState_ = false;
        requestWriteCardFile();
        return;
    }
    if (writing_) writeReply(hex);
    else if (reading_) readReply(hex);
}

void QXWriteCardPanel::readReply(const QString& hex) {
    // Each reply is stored under the command that asked for it, then the next command follows.
    // Command 0's reply only counts in the progress line, and command 1's goes through
    // parameterFileReply.
    switch (command_) {
    case 1: parameterFileReply(hex); return;
    case 2: pass_.FeeFile = hex; break;
    case 3: pass_.Fee2File = hex; break;
    case 4: pass_.CardNo = hex; break;
    case 5: pass_.CardInfo = hex; break;
    case 6: pass_.MoneyFile = hex; break;
    case 7: pass_.ReturnFile = hex; break;
    case 8: pass_.Random = hex; break;
    default: break;
    }
    logReadProgress();
    scheduleNext(command_ + 1);
}

void QXWriteCardPanel::logReadProgress() {
    writeLog(QStringLiteral("正在读卡，完成进度：%1/%2\n").arg(command_ + 1).arg(kReadCommands), false);
}

void QXWriteCardPanel::parameterFileReply(const QString& hex) {
    if (hex.size() < kMinParameterDigits) {
        stopReading(localized(kDeviceCheckText), true);
        return;
    }
    logReadProgress();
    pass_.ParmeterFile = hex;
    const QString cardConsNo = pass_.cardConsNo();
    int next = 2;
    // pass_.ConsNo still holds the previous read's customer number here. So the same card, with
    // card information over 10 characters, jumps from command 1 to 6 and skips 2 to 5: five reads
    // instead of nine.
    if (cardConsNo == pass_.ConsNo && pass_.CardInfo.size() > 10) {
        next = 6; // the same card as before: its fee files, number and information stand
    } else {
        pass_.ConsNo = cardConsNo;
        pass_.FeeFile.clear();
        pass_.Fee2File.clear();
        pass_.CardNo.clear();
        pass_.CardInfo.clear();
    }
    writeLog(QStringLiteral("【购电卡户号】：%1\n【购电卡表号】：%2\n").arg(cardConsNo, pass_.cardMeterNo()), false);
    scheduleNext(next);
}

void QXWriteCardPanel::stopReading(const QString& logText, bool alert) {
    reading_ = false;
    // Stopping bumps the generation so that no delayed command of this read fires afterwards.
    ++generation_;
    screen_->ViewDidFinishLoad();
    if (!logText.isEmpty()) writeLog(logText, alert);
}

void QXWriteCardPanel::endReading() {
    reading_ = false;
    screen_->ViewDidFinishLoad();
    creator_ = pass_; // the read is complete: its files are the card's now
    clearLog();
    writeLog(QStringLiteral("读卡完成，正在查询购电信息……\n"), false);
    // A card of the customer chosen on screen goes straight to the 50 request. Any other card is
    // first checked with a 41 request, and answer41 carries on only when its owner matches.
    if (creator_.cardConsNo() == consNo_) requestKr207Data();
    else requestKr207Data41();
}

void QXWriteCardPanel::requestKr207Data41() {
    if (creator_.ReturnFile.isEmpty()) {
        writeLog(localized(kDeviceCheckText), true);
        return;
    }
    SendRequestToServer(creator_.Create41File(), 41);
}

void QXWriteCardPanel::requestKr207Data() {
    if (creator_.ReturnFile.isEmpty()) {
        writeLog(localized(kDeviceCheckText), true);
        return;
    }
    // A return file of 98 zeros stops here with a notice and sends no request.
    if (creator_.ReturnFile == kEmptyReturnFile) {
        writeLog(QStringLiteral("您上次购电写卡还没有插表，请插表后再写购电卡!"), false);
        return;
    }
    // This flag marks the 50 request as the one after a read, so answer50 checks purchase counts
    // and moves on to 51 instead of writing.
    isRequestBXKCS_ = true;
    SendRequestToServer(creator_.Create50File(), 50);
}

// --- writing ------------------------------------------------------------------------------

void QXWriteCardPanel::getReWriteInfo() {
    // A write starts from creator_ as it stands and only refreshes the card's random number before
    // querying the service.
    if (reading_ || writing_ || checkCardState_) return;
    clearLog();
    if (!QXCardReaderStart::ready(*vcHelper_, parser_)) return;
    checkCardState_ = true;
    ++generation_;
    command_ = 8;
    SendNextCommand();
}

void QXWriteCardPanel::requestWriteCardFile() {
    setButtonState(false);
    writeLog(QStringLiteral("正在查询购电数据，请稍待……\n"), false);
    writeQuery_ = true;
    // isDZK_ is set only by a 51 answer with waiting purchases. It is cleared when those are
    // missing, on a count mismatch in answer50 and after a successful write.
    if (isDZK_) SendRequestToServer(creator_.Create52File(), 52);
    else SendRequestToServer(creator_.Create50File(), 50);
}

void QXWriteCardPanel::startWriting(const QString& data) {
    writing_ = true;
    screen_->BeginRequest();
    // Setting command_ to 12 makes sendData route replies to writeReply, and keeps a low battery
    // from ending the write.
    command_ = kWriteData;
    const QByteArray frame =
        QXVoiceParser::CreateSendData(data, QXVoiceParser::GetCommandType(0), kWriteDataControl, false);
    vcHelper_->SendCommand(frame, qint32(frame.size()));
}

void QXWriteCardPanel::writeReply(const QString& hex) {
    const bool accepted = hex.size() >= kMinWriteReplyDigits && hex.at(16) == QLatin1Char('9');
    if (!accepted) {
        // A rejected reply ends the write. Only at command 13 without the low-battery code does it
        // end silently: no log, no alert, button enabled again.
        const bool silent = command_ == kWriteParameter && hex.mid(18, 4) != QLatin1String("0380");
        endWriting(silent ? QString() : localized(kWriteFailText), !silent);
        return;
    }
    if (command_ == kWriteData) writeLog(QStringLiteral("授权成功！\n"), false);
    // Success after the return file also clears isDZK_, so the next write query goes back to a 50
    // request.
    if (command_ == kWriteReturn) {
        isDZK_ = false;
        endWriting(QStringLiteral("写购电卡成功，请插表完成充值！\n"), true);
        return;
    }
    // Each accepted reply advances one command after the resend delay: 12 to 13, 13 to 14, 14 to
    // 15.
    scheduleNext(command_ + 1);
}

void QXWriteCardPanel::endWriting(const QString& message, bool alert) {
    writing_ = false;
    checkCardState_ = false;
    // Ending clears both the write and the random-number check and cancels pending delayed
    // commands. It re-enables the write button on every outcome.
    ++generation_;
    screen_->ViewDidFinishLoad();
    if (!message.isEmpty()) writeLog(message, alert);
    setButtonState(true);
}

// --- the card-writing service -------------------------------------------------------------

void QXWriteCardPanel::SendRequestToServer(const QString& record, int kind) {
    // The kind is kept for RequestResult to pick the answer handler; a later request overwrites
    // it.
    remoteRequestType_ = kind;
    screen_->BeginRequest();
    exchange_->send(
        record, sessionKey_, [this](const QStringList& items) { RequestResult(items); },
        [this](QXCardWritingExchange::Stop reason) {
            screen_->ViewDidFinishLoad();
            isRequestBXKCS_ = false;
            // On a failed exchange the after-read mark is dropped and a pending write query gives
            // the button back. A transport stop logs nothing here; other stops show a busy alert.
            if (std::exchange(writeQuery_, false)) setButtonState(true);
            if (reason != QXCardWritingExchange::Stop::Transport)
                writeLog(QStringLiteral("系统忙，操作失败，请重试！"), true);
        });
}

void QXWriteCardPanel::RequestResult(const QStringList& items) {
    screen_->ViewDidFinishLoad();
    serverReturnFile_ = items.join(QLatin1Char('|'));
    // The write-query flag is taken and cleared before the handlers run. A handler that starts
    // writing keeps the button disabled; any other outcome re-enables it below.
    const bool writeQuery = std::exchange(writeQuery_, false);
    switch (remoteRequestType_) {
    case 41: answer41(items); break;
    case 50: answer50(items); break;
    case 51: answer51(items); break;
    case 52: answer52(items); break;
    default: break;
    }
    // A write query that did not lead to writing leaves "写购电卡" usable.
    if (writeQuery && !writing_) setButtonState(true);
}

void QXWriteCardPanel::noRecord(bool alert) { writeLog(QString::fromUtf8(kNoRecord), alert); }

void QXWriteCardPanel::answer41(const QStringList& items) {
    const auto owner = QXCardWritingAnswer::cardOwner(items);
    if (!owner) {
        writeLog(QStringLiteral("查询失败！错误号：%1").arg(QXCardWritingAnswer::errorNumber(items)), true);
        return;
    }
    // A matching owner carries on exactly as a read of the chosen customer's card does, with the
    // 50 request.
    if (*owner == consNo_) requestKr207Data();
    else writeLog(QStringLiteral("正在读的购电卡与您选择的户号不一致，请确认您使用的是正确的购电卡。"), true);
}

void QXWriteCardPanel::logWriteCount(const QString& format) {
    const QString money = creator_.ReturnMoneyFile;
    writeLog(format.arg(QXCardWritingAnswer::purchaseCount(money))
                 .arg(QXPurchaseAmount::yuanText(QXCardWritingAnswer::moneyFen(money))),
             false);
}

void QXWriteCardPanel::takeFiles(const QXCardWritingAnswer::Files& files) {
    creator_.ReturnParmeterFile = files.parameterFile;
    creator_.ReturnMoneyFile = files.moneyFile;
    creator_.ReturnReturnFile = files.returnFile;
}

void QXWriteCardPanel::answer50(const QStringList& items) {
    // The mark is taken and cleared at once, so a later 50 answer is not mistaken for the
    // after-read one.
    const bool afterRead = std::exchange(isRequestBXKCS_, false);
    const auto files = QXCardWritingAnswer::files50(items, creator_.Random);
    if (!files) {
        noRecord(true);
        return;
    }
    takeFiles(*files);
    if (afterRead) {
        bool ok = false;
        const quint32 cardCount = creator_.GetReturnFileCardNo(&ok);
        const quint32 returned = QXCardWritingAnswer::purchaseCount(creator_.ReturnMoneyFile);
        // Example: card count 3 and service count 5 send the user to write first, and no 51 query
        // follows. A service count of 0 or an unreadable card count skips this check.
        if (returned != 0 && ok && cardCount < returned) {
            writeLog(QStringLiteral("系统与购电卡上的记录不一致，为保障购电信息一致，请您通过“写购电卡”功能补写上次购电记录，并插表后再次读写购电卡。"),
                     true);
            setButtonState(true);
            isDZK_ = false;
        } else {
            SendRequestToServer(creator_.Create51File(), 51);
        }
        return;
    }
    // A returned money file that begins with the card's own money file, case ignored, is treated
    // as no record, and nothing is written.
    if (!files->writable() || creator_.ReturnMoneyFile.startsWith(creator_.MoneyFile, Qt::CaseInsensitive)) {
        noRecord(true);
        return;
    }
    logWriteCount(QStringLiteral("即将写入购电卡的购电次数：第%1次\n写入购电卡的购电金额：%2元。\n"));
    writeLog(kWritingText, false);
    startWriting(files->writeData);
}

void QXWriteCardPanel::answer51(const QStringList& items) {
    const auto waiting = QXCardWritingAnswer::waiting51(items);
    // The button is enabled whatever the 51 answer holds.
    setButtonState(true);
    if (!waiting) { // too short, or fewer purchases than it counts
        noRecord(false);
        isDZK_ = false;
        return;
    }
    isDZK_ = true;
    creator_.ConsNo = waiting->consNo;
    writeLog(QStringLiteral("\n待写入购电卡的购电信息：\n用电户号：%1\n用电户名：%2\n").arg(waiting->consNo, waiting->consName),
             false);
    // A date part shorter than two characters is replaced by the current date text from
    // CreateNowDateString.
    creator_.ReturnWriteArr4 = waiting->arr4.size() < 2 ? QXRequestFileCreator::CreateNowDateString() : waiting->arr4;
    creator_.ReturnWriteTotalMoney = waiting->total;
    writeLog(QStringLiteral("本次待写入购电卡的购电金额为%1元，本次写卡的网上购电次数为%2次。\n购电记录：\n")
                 .arg(QXPurchaseAmount::yuanText(waiting->totalFen), waiting->countText),
             false);
    // With no purchase listed, isDZK_ is cleared again, so the next write query asks for 50 files.
    if (waiting->purchases.isEmpty()) {
        isDZK_ = false;
        writeLog(QStringLiteral("未查询到待写卡的购电记录。\n如果您刚刚完成购电，系统将再2分钟之内为你生成购电文件，请稍后再试！\n你还可以使用“写购电卡”写入您最后一次的购电记录！\n"),
                 false);
        return;
    }
    for (const auto& p : waiting->purchases)
        writeLog(QStringLiteral("购电时间：%1，购电金额：%2元\n").arg(p.time, QXPurchaseAmount::yuanText(p.fen)), false);
    writeLog(QStringLiteral("查询待写卡的购电记录成功，请选择“写购电卡”完成写卡！\n"), false);
}

void QXWriteCardPanel::answer52(const QStringList& items) {
    const auto files = QXCardWritingAnswer::files52(items, creator_.Random);
    // A missing or unwritable 52 answer ends with a no-record alert and leaves the files from
    // earlier answers in creator_.
    if (!files || !files->writable()) {
        noRecord(true);
        return;
    }
    takeFiles(*files);
    logWriteCount(QStringLiteral("本次写入购电卡的购电次数：第%1次\n写入购电卡的购电金额：%2元。\n"));
    // Unlike in answer50, the writing notice here is also shown as an alert.
    writeLog(kWritingText, true);
    startWriting(files->writeData);
}
