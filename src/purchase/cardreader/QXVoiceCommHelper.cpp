/*
 * Runs one exchange at a time with the card reader: the parser turns a frame into sound, the
 * device plays it, a fixed-length recording at the current rate is decoded, and the reply goes to
 * the delegate. Player and recorder callbacks chain these steps on the event loop, and the resend
 * timer re-enters the chain. isTested_ says whether a rate is known, and isAuto_ whether a running
 * test was started by the link itself, with no delivery, or asked for by a screen. Command
 * re-sends and test attempts share reTryCount_.
 */
#include "QXVoiceCommHelper.h"
#include <QDebug>
#include <QDir>
#include <QFile>
#include "AlertView.h"
#include "AudioHelper.h"
#include "Clock.h"
#include "NotificationCenter.h"
#include "Paths.h"
#include "QXAudioDevice.h"
#include "QXRequestFileCreator.h"
#include "QXVoiceParser.h"
#include "UserDefaults.h"

const QString QXVoiceCommHelper::kSampleRateKey = QStringLiteral("gdbSampleRate");
const QByteArray QXVoiceCommHelper::kTestPassed = QByteArray::fromHex("F0F1F2F3");

namespace {
const QString kRate44 = QStringLiteral("44K");
const QString kRate8 = QStringLiteral("8K");
constexpr int kTestCommand = 6;
const QString kNoReader = QStringLiteral("耳塞孔未插入手机读写卡器！");
const QString kVolumeAdvice = QStringLiteral("读写电卡需要调整音量到65%-90%之间！");

void warn(const QString& message) {
    pf::AlertView::show(QStringLiteral("Warning"), message, {QStringLiteral("OK")});
}
} // namespace

QXVoiceCommHelper::QXVoiceCommHelper(QObject* parent)
    : QObject(parent), resendTimer_(new pf::Timer(this, [this] { reSend(); })) {}

QXVoiceCommHelper::~QXVoiceCommHelper() = default;

void QXVoiceCommHelper::initParameter() {
    // The parser doubles as the set-up mark, so a second call adds no second observer or
    // AudioHelper.
    if (parser_) return;
    parser_ = std::make_unique<QXVoiceParser>();
    device_ = &QXAudioDevice::current();
    resetSession();
    isTested_ = false;
    ahelper_ = new AudioHelper(*device_, this);
    ahelper_->initSession();
    // Each plugging notification clears the test state and either takes the remembered rate or
    // tests again.
    pf::NotificationCenter::defaultCenter().addObserver(this, AudioHelper::kPlugged,
                                                        [this](const pf::Notification&) { HeaderSetChanged(); });
    // Set before the test starts, so a pass found here is stored without anything being delivered.
    isAuto_ = true;
    setBeginTestDevice();
}

void QXVoiceCommHelper::resetSession() {
    QString error;
    if (!device_->setPlayAndRecord(&error)) qDebug() << "Audio session:" << error;
}

void QXVoiceCommHelper::setRecordSetting(int rate) { sampleRate_ = rate; }

void QXVoiceCommHelper::setBeginTestDevice() {
    // Without a headset nothing starts; the plugging notification calls this again later.
    if (!ahelper_ || !ahelper_->hasHeadset()) return;
    reTryCount_ = 0;
    auto& defaults = pf::UserDefaults::standard();
    if (defaults.hasKey(kSampleRateKey)) {
        isTested_ = true;
        // Any stored text other than "44K" counts as 8 kHz.
        const bool fast = defaults.stringForKey(kSampleRateKey) == kRate44;
        parser_->setSampleRate(fast ? kRate44 : kRate8);
        setRecordSetting(fast ? 44100 : 8000);
        return;
    }
    parser_->setSampleRate(kRate8);
    setRecordSetting(8000);
    // The first test attempt always goes out at 8 kHz, and testAttemptFailed alternates the rate
    // from there.
    exchange(parser_->GetCommand(kTestCommand), QXVoiceParser::kReadCommandBytes);
}

void QXVoiceCommHelper::HeaderSetChanged() {
    isAuto_ = true;
    isTested_ = false;
    setBeginTestDevice();
}

bool QXVoiceCommHelper::getTestResult() {
    if (!parser_) initParameter();
    // Cleared so that a test started or finishing after this call delivers its outcome.
    isAuto_ = false;
    const double volume = device_->volume();
    // Outside 0.65–0.9 the user is warned and the volume is set to 0.7; the test goes on
    // regardless.
    if (volume < kVolumeLow || volume > kVolumeHigh) {
        FailAlertView(kVolumeAdvice);
        device_->setVolume(kVolumeSet);
    }
    if (!isTested_) setBeginTestDevice();
    // This is false while a test runs; a pass then reaches the delegate later as F0 F1 F2 F3.
    return isTested_;
}

QString QXVoiceCommHelper::getSampleRate() const { return parser_ ? parser_->sampleRate() : QString(); }

void QXVoiceCommHelper::SendCommand(const QByteArray& frame, qint32 len) {
    if (!parser_) initParameter();
    reTryCount_ = 0; // a command that finally failed must not cost the next one its re-sends
    exchange(frame, len);
}

void QXVoiceCommHelper::FailAlertView(const QString& message) {
    pf::AlertView::show(QStringLiteral("提示信息"), message, {QStringLiteral("确定")});
}

void QXVoiceCommHelper::dropDevices() {
    resendTimer_->stop();
    // A QPointer reads null once its object is gone, and deleting null does nothing.
    delete player_.data();
    delete recorder_.data();
}

void QXVoiceCommHelper::exchange(const QByteArray& frame, qint32 len) {
    // A running exchange or a pending re-send is dropped first, so exchanges never overlap.
    dropDevices();
    if (!ahelper_->hasHeadset()) {
        voiceData_.clear();
        FailAlertView(kNoReader);
        // This delivers even during an automatic test, unlike endWithoutAnswer.
        deliver(std::nullopt);
        return;
    }
    // Kept so that reSend can play the same sound again without rebuilding it.
    voiceData_ = parser_->GetSendVoiceByte(frame, len);
    SendVoiceToDevice(voiceData_);
}

void QXVoiceCommHelper::SendVoiceToDevice(const QByteArray& image) {
    // reSend reaches here without dropDevices, so the old player is removed here.
    delete player_.data();
    QString error;
    player_ = device_->play(image, this, [this](bool ok) { audioPlayerDidFinishPlaying(ok); }, &error);
    if (player_) return;
    qDebug() << "ERror creating player:" << error;
    endWithoutAnswer();
}

// The play result is ignored; recording starts either way.
void QXVoiceCommHelper::audioPlayerDidFinishPlaying(bool) { startRecording(); }

void QXVoiceCommHelper::startRecording() {
    QString error;
    if (!device_->setPlayAndRecord(&error)) {
        qDebug() << "Audio session:" << error;
        endWithoutAnswer();
        return;
    }
    recordedFile_ = QDir(pf::Paths::documentsDirectory())
                        .filePath(QStringLiteral("rev%1.wav").arg(QXRequestFileCreator::CreateNowDateString()));
    if (!ahelper_->hasMicphone()) {
        warn(QStringLiteral("Audio input hardware not available"));
        endWithoutAnswer();
        return;
    }
    recorder_ = device_->record(recordedFile_, sampleRate_, kRecordSeconds, this,
                                [this](bool ok) { audioRecorderDidFinishRecording(ok); }, &error);
    if (recorder_) return;
    warn(error);
    endWithoutAnswer();
}

void QXVoiceCommHelper::audioRecorderDidFinishRecording(bool) { stopRecording(); }

void QXVoiceCommHelper::stopRecording() {
    // Cleared so that dropDevices no longer reaches this recorder.
    recorder_ = nullptr;
    QFile file(recordedFile_);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Recording unreadable:" << file.errorString();
        endWithoutAnswer();
        return;
    }
    const QByteArray recorded = file.readAll();
    file.close();
    // A file left behind is only logged; decoding uses the bytes already read.
    if (!file.remove()) qDebug() << "File Manager:" << file.errorString() << int(file.error()) << recordedFile_;
    const QByteArray reply = parser_->PaserVoiceToData(recorded);
    // The empty result for "no valid frame" counts as a failure, as does any reply of 3 bytes or
    // fewer.
    const bool answered = reply.size() > 3;
    const int previous = reTryCount_;
    if (isTested_ && answered) {
        reTryCount_ = 0;
        voiceData_.clear();
        deliver(reply);
    } else if (isTested_) {
        commandAttemptFailed(previous);
    } else if (answered) {
        testPassed();
    } else {
        testAttemptFailed(previous);
    }
}

void QXVoiceCommHelper::commandAttemptFailed(int previousCount) {
    reTryCount_ = previousCount + 1;
    // With kCommandAttempts at 5, counts 1–4 schedule a re-send 0.3 s later, giving five plays in
    // all; the fifth failure ends here.
    if (reTryCount_ < kCommandAttempts) {
        resendTimer_->start(kResendDelay);
        return;
    }
    voiceData_.clear();
    // Button index 0 forgets the rate and tests again (see alertView_clickedButtonAtIndex).
    pf::AlertView::show(QStringLiteral("提示信息"),
                        QStringLiteral("读卡失败，请确认您的设备状态正常，如果您更换了不同型号的读卡器，请选择“重新初始化”。"),
                        {QStringLiteral("重新初始化"), QStringLiteral("我知道了")}, this,
                        [this](int index) { alertView_clickedButtonAtIndex(index); });
    deliver(std::nullopt);
}

void QXVoiceCommHelper::testPassed() {
    isTested_ = true;
    qDebug() << "Device Test OK!";
    // The rate of the successful attempt is stored, so later setBeginTestDevice calls take it at
    // once.
    pf::UserDefaults::standard().setString(parser_->sampleRate(), kSampleRateKey);
    reTryCount_ = 0;
    voiceData_.clear();
    // Only a test that a screen asked for through getTestResult is answered.
    if (!isAuto_) deliver(kTestPassed);
}

void QXVoiceCommHelper::testAttemptFailed(int previousCount) {
    reTryCount_ = previousCount + 1;
    // Odd counts try 44K and even counts 8K. Counts 1–9 send again, giving ten attempts in all; at
    // count 10 the test stops at 8K and nothing is delivered.
    const bool fast = reTryCount_ % 2 == 1;
    parser_->setSampleRate(fast ? kRate44 : kRate8);
    setRecordSetting(fast ? 44100 : 8000);
    if (reTryCount_ < kTestAttempts) exchange(parser_->GetCommand(kTestCommand), QXVoiceParser::kReadCommandBytes);
}

void QXVoiceCommHelper::reSend() {
    // Checked again because the reader may have been pulled out during the 0.3 s wait.
    if (ahelper_->hasHeadset()) {
        SendVoiceToDevice(voiceData_);
        return;
    }
    voiceData_.clear();
    FailAlertView(kNoReader);
    deliver(std::nullopt);
}

void QXVoiceCommHelper::endWithoutAnswer() {
    voiceData_.clear();
    // A test the link started by itself has no screen waiting for it.
    if (isTested_ || !isAuto_) deliver(std::nullopt);
}

void QXVoiceCommHelper::deliver(const std::optional<QByteArray>& data) {
    if (auto* d = delegate_.get()) d->sendData(data);
}

void QXVoiceCommHelper::alertView_clickedButtonAtIndex(int index) {
    qDebug() << QStringLiteral("clickedButtonAtIndex:%1").arg(index);
    // Only the first button acts.
    if (index != 0) return;
    pf::UserDefaults::standard().removeObjectForKey(kSampleRateKey);
    isTested_ = false;
    // getTestResult clears isAuto_, so the delegate is told when the new test passes.
    getTestResult();
}
