/*
 * Drives QXVoiceCommHelper end to end against a QXVirtualCardReader installed as the audio device,
 * on the test's manual clock. advance(seconds) moves time forward, and the reader logs every frame
 * it hears together with the rate it heard it at. The fixture builds the reader, then a
 * ReplyCatcher as the link's delegate, then the link, and tears them down in the reverse order.
 * Tests check four things: what the screen got (the catcher's replies, where an empty optional
 * marks a failed exchange), what the reader heard, the rate remembered in UserDefaults, and the
 * alert left on screen.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "AlertView.h"
#include "NotificationCenter.h"
#include "Paths.h"
#include "QXAudioDevice.h"
#include "QXVirtualCardReader.h"
#include "QXVoiceCommHelper.h"
#include "QXVoiceParser.h"
#include "ReplyCatcher.h"
#include "QxTest.h"
#include "UserDefaults.h"

namespace {

// 6600 samples at 44.1 kHz is about 0.15 s of playback. Tests use it to time attempts to within a
// few hundredths of a second.
constexpr double kPlay44 = 6600.0 / 44100; // a read command played at 44.1 kHz

// Joins title, message and buttons with '|', and the buttons with ','. An empty string means no
// alert is showing, and rows compare against that.
QString alertText() {
    auto* a = pf::AlertView::topmost();
    return a ? a->title() + "|" + a->message() + "|" + a->buttons().join(",") : QString();
}
} // namespace

class CardReaderLink : public QxTest {
protected:
    // Every test starts from rebuild(), so the link exists but has not yet run initParameter.
    void SetUp() override {
        QxTest::SetUp();
        rebuild();
    }
    // Uninstalling the device before reader_.reset() means the installed device pointer never
    // refers to a freed reader.
    void TearDown() override {
        link_.reset();
        QXAudioDevice::install(nullptr);
        reader_.reset();
        QxTest::TearDown();
    }
    // A fresh reader (noise drawn from `seed`), screen and link, the link set up.
    void rebuild(quint32 seed = 1, bool setUp = false) {
        // The old link is destroyed before the reader and catcher it uses are replaced. The new
        // catcher exists before the link that reports to it.
        link_.reset();
        reader_ = std::make_unique<QXVirtualCardReader>(seed);
        QXAudioDevice::install(reader_.get());
        catcher_ = std::make_unique<ReplyCatcher>();
        link_ = std::make_unique<QXVoiceCommHelper>();
        link_->setDelegate(catcher_.get());
        // With setUp false, the test itself decides whether initParameter or getTestResult starts
        // the rate handling.
        if (setUp) link_->initParameter();
    }
    // The rate is kept as the string "44K" or "8K" under kSampleRateKey, the same key the link
    // reads.
    void remember(const char* rate) { pf::UserDefaults::standard().setString(rate, QXVoiceCommHelper::kSampleRateKey); }
    QString remembered() const { return pf::UserDefaults::standard().stringForKey(QXVoiceCommHelper::kSampleRateKey); }
    // Sends a read command at the link's rate, as a screen does.
    void send(int number) {
        // The parser must follow the link's current rate, because command 0 differs between 44K
        // and 8K.
        QXVoiceParser parser;
        parser.setSampleRate(link_->getSampleRate());
        link_->SendCommand(parser.GetCommand(number), QXVoiceParser::kReadCommandBytes);
    }
    // Rates of every frame the reader heard, in order. Each play by the link adds one entry.
    QList<int> heardRates() const {
        QList<int> rates;
        for (const auto& h : reader_->heard()) rates << h.rate;
        return rates;
    }
    QXVirtualCardReader& reader() { return *reader_; }
    QXVoiceCommHelper& link() { return *link_; }
    std::vector<std::optional<QByteArray>>& replies() { return catcher_->replies; }

private:
    std::unique_ptr<QXVirtualCardReader> reader_;
    std::unique_ptr<ReplyCatcher> catcher_;
    std::unique_ptr<QXVoiceCommHelper> link_;
};

// A remembered rate makes initParameter skip the test: nothing reaches the reader in 10 s, there
// is no alert, and recording runs at 44100 Hz.
TEST_F(CardReaderLink, RememberedRateIsTakenAtOnce) {
    remember("44K");
    link().initParameter();
    advance(10);
    EXPECT_TRUE(reader().heard().isEmpty()); // nothing is sent
    EXPECT_TRUE(link().getTestResult());
    EXPECT_EQ(link().getSampleRate(), "44K");
    EXPECT_EQ(link().recordingRate(), 44100);
    EXPECT_TRUE(pf::AlertView::visibleAlerts().isEmpty());
}

// With no rate, getTestResult answers false and starts a test at 8000 Hz. The reader hears command
// 6 from index 4 on. Because the test was asked for through getTestResult, the screen gets
// kTestPassed.
TEST_F(CardReaderLink, TestAtEightKilohertzAnswersTheScreen) {
    EXPECT_FALSE(link().getTestResult());
    advance(3);
    ASSERT_EQ(replies().size(), 1u);
    EXPECT_EQ(replies()[0], QXVoiceCommHelper::kTestPassed);
    EXPECT_EQ(remembered(), "8K");
    EXPECT_TRUE(link().isTested());
    EXPECT_EQ(heardRates().last(), 8000);
    EXPECT_EQ(reader().heard().last().frame, QXVoiceParser().GetCommand(6).mid(4));
}

// A test started by initParameter ends the same way but sends no reply to the delegate.
TEST_F(CardReaderLink, AutomaticTestTellsTheScreenNothing) {
    link().initParameter();
    advance(3);
    EXPECT_TRUE(link().isTested());
    EXPECT_EQ(remembered(), "8K");
    EXPECT_TRUE(replies().empty());
}

// A reader that answers only at 44100 Hz stays silent at 8000, so the second attempt switches rate
// and 44K is remembered.
TEST_F(CardReaderLink, ReaderOfTheOtherRateIsFoundOnTheSecondAttempt) {
    reader().options().onlyRate = 44100;
    EXPECT_FALSE(link().getTestResult());
    advance(10);
    EXPECT_EQ(heardRates(), (QList<int>{8000, 44100}));
    EXPECT_EQ(remembered(), "44K");
    EXPECT_EQ(link().getSampleRate(), "44K");
    ASSERT_EQ(replies().size(), 1u);
    EXPECT_EQ(replies()[0], QXVoiceCommHelper::kTestPassed);
}

// Ten attempts alternate 8000 and 44100, and then the link gives up quietly: no rate saved, no
// reply, no alert, and getSampleRate falls back to 8K.
TEST_F(CardReaderLink, SilentReaderCostsTenAttemptsThenSilence) {
    reader().options().silentAnswers = 1000;
    link().initParameter();
    advance(60);
    EXPECT_EQ(heardRates(), (QList<int>{8000, 44100, 8000, 44100, 8000, 44100, 8000, 44100, 8000, 44100}));
    EXPECT_FALSE(link().isTested());
    EXPECT_EQ(link().getSampleRate(), "8K");
    EXPECT_FALSE(pf::UserDefaults::standard().hasKey(QXVoiceCommHelper::kSampleRateKey));
    EXPECT_TRUE(replies().empty());
    EXPECT_TRUE(pf::AlertView::visibleAlerts().isEmpty());
}

// rebuild(1, true) after remember() sets the link up at that rate. Commands 1 to 7 then go out
// three seconds apart.
TEST_F(CardReaderLink, ReplyOfACommandAtEachRate) {
    for (const char* rate : {"44K", "8K"}) {
        remember(rate);
        rebuild(1, true);
        for (int number = 1; number <= 7; ++number) {
            send(number);
            advance(3);
        }
        // Commands 1 to 3 return the first 45, 126 and 158 bytes of files 0x81, 0x83 and 0x84.
        // Commands 4 and 5 return the card number and card info, and 6 and 7 return files 0x82 and
        // 0x85 whole.
        const int files[] = {0x81, 0x83, 0x84};
        ASSERT_EQ(replies().size(), 7u) << rate;
        for (int i = 0; i < 3; ++i) {
            const QByteArray file = reader().card().file(files[i]);
            EXPECT_EQ(replies()[i], file.left(i == 0 ? 45 : i == 1 ? 126 : 158)) << rate << i;
        }
        EXPECT_EQ(replies()[3], reader().card().cardNo());
        EXPECT_EQ(replies()[4], reader().card().cardInfo());
        EXPECT_EQ(replies()[5], reader().card().file(0x82));
        EXPECT_EQ(replies()[6], reader().card().file(0x85));
    }
}

// Command 8 yields the card's random value, and a type-0 write must start with it to be accepted.
TEST_F(CardReaderLink, WriteFramesReachTheCard) {
    remember("44K");
    link().initParameter();
    send(8);
    advance(3);
    ASSERT_EQ(replies().size(), 1u);
    const QString random = QXVoiceParser::hexRepresentationNSData(*replies()[0]);
    const auto write = [&](int type, quint8 control, const QString& data) {
        const QByteArray frame = QXVoiceParser::CreateSendData(data, QXVoiceParser::GetCommandType(type), control, false);
        link().SendCommand(frame, qint32(frame.size()));
        advance(4);
        // value_or turns a failed exchange into an empty array, so the write helper returns an
        // empty string instead of throwing.
        return QXVoiceParser::hexRepresentationNSData(replies().back().value_or(QByteArray()));
    };
    // Accepted: at least 18 digits, digit 16 (the control code) "9".
    const QString granted = write(0, 0x1E, random + "0102030405060708");
    EXPECT_GE(granted.size(), 18);
    EXPECT_EQ(granted[16], '9');
    // Type 2 with control 0x14 replaces file 0x82 with the eight bytes sent.
    EXPECT_EQ(write(2, 0x14, "0000271000000004")[16], '9');
    EXPECT_EQ(reader().card().file(0x82), QByteArray::fromHex("0000271000000004"));
    // The 63-byte parameter frame goes through the 8-kilohertz grouping too.
    const QString parameters = QString("5A").repeated(45);
    EXPECT_EQ(write(1, 0x14, parameters)[16], '9');
    EXPECT_EQ(reader().card().file(0x81), QByteArray(45, 0x5A));
    // A write-data frame without the card's random value is refused.
    EXPECT_EQ(write(0, 0x1E, "00000000000000000102")[16], 'D');
}

TEST_F(CardReaderLink, BatteryLowFrame) {
    remember("8K");
    reader().options().batteryLow = true;
    link().initParameter();
    send(1);
    advance(3);
    ASSERT_EQ(replies().size(), 1u);
    const QString text = QXVoiceParser::hexRepresentationNSData(*replies()[0]);
    // The battery warning sits at hex digits 18 to 21 of the reply. The length check before it
    // keeps mid() within the text.
    EXPECT_GE(text.size(), 23);
    EXPECT_EQ(text.mid(18, 4), "0380");
}

TEST_F(CardReaderLink, UnansweredCommandIsPlayedFiveTimesThenTheAlert) {
    remember("44K");
    link().initParameter();
    reader().options().silentAnswers = 5;
    send(6);
    // The total is five plays, each followed by a recording window, plus four re-send delays
    // between them. The failure must arrive just after this total and not 50 ms before it.
    const double five = 5 * (kPlay44 + QXVoiceCommHelper::kRecordSeconds) + 4 * QXVoiceCommHelper::kResendDelay;
    advance(five - 0.05);
    EXPECT_EQ(reader().heard().size(), 5);
    EXPECT_TRUE(replies().empty());
    // 0.05 s past the total, the single empty reply and the read-failure alert are present, and no
    // sixth play ever follows.
    advance(0.1);
    ASSERT_EQ(replies().size(), 1u);
    EXPECT_FALSE(replies()[0].has_value());
    EXPECT_EQ(alertText(), "提示信息|读卡失败，请确认您的设备状态正常，如果您更换了不同型号的读卡器，请选择“重新初始化”。|重新初始化,我知道了");
    advance(10);
    EXPECT_EQ(reader().heard().size(), 5);

    // "我知道了" does nothing.
    pf::AlertView::topmost()->press(1);
    // Button 1 neither replays the command nor forgets the 44K rate.
    advance(10);
    EXPECT_EQ(reader().heard().size(), 5);
    EXPECT_EQ(remembered(), "44K");
}

// The remembered 44K fails against a reader that only answers at 8000, so the first exchange ends
// with the alert.
TEST_F(CardReaderLink, ReinitialiseButtonForgetsTheRateAndTestsAgain) {
    remember("44K");
    reader().options().onlyRate = 8000; // the reader was changed for one of the other kind
    link().initParameter();
    send(6);
    advance(15);
    ASSERT_EQ(replies().size(), 1u);
    // Button 0 forgets the rate at once: the link is untested and reports 8K. The test it starts
    // then passes at 8000 and, unlike the automatic test, reports kTestPassed to the screen.
    pf::AlertView::topmost()->press(0);
    EXPECT_FALSE(link().isTested());
    EXPECT_EQ(link().getSampleRate(), "8K");
    advance(3);
    EXPECT_EQ(remembered(), "8K");
    ASSERT_EQ(replies().size(), 2u);
    EXPECT_EQ(replies()[1], QXVoiceCommHelper::kTestPassed);
}

// The first command uses up its five plays. The second starts with a fresh count: two silent
// answers, then a reply, for eight plays in all.
TEST_F(CardReaderLink, EveryCommandGetsItsOwnFiveAttempts) {
    remember("44K");
    link().initParameter();
    reader().options().silentAnswers = 5;
    send(6);
    advance(15);
    ASSERT_EQ(replies().size(), 1u);
    pf::AlertView::dismissAll();
    // After a command finally failed, the next one still gets its re-sends.
    reader().options().silentAnswers = 2;
    send(6);
    advance(15);
    ASSERT_EQ(replies().size(), 2u);
    EXPECT_EQ(replies()[1], reader().card().file(0x82));
    EXPECT_EQ(reader().heard().size(), 5 + 3);
    EXPECT_TRUE(pf::AlertView::visibleAlerts().isEmpty());
}

// Two bad checksums cost two re-sends. The third answer is taken, and reTryCount is back at 0.
TEST_F(CardReaderLink, ChecksumErrorsAreRetried) {
    remember("8K");
    link().initParameter();
    reader().options().checksumErrors = 2;
    send(6);
    advance(15);
    ASSERT_EQ(replies().size(), 1u);
    EXPECT_EQ(replies()[0], reader().card().file(0x82));
    EXPECT_EQ(reader().heard().size(), 3);
    EXPECT_EQ(link().reTryCount(), 0);
}

// Each row rebuilds with seed 7 so the noise repeats. An answer that can be decoded must be
// decoded on the first play, while gain 0.15 at 8K never is and ends with an empty reply.
TEST_F(CardReaderLink, HowTheAnswerSounds) {
    struct Row {
        const char* what;
        const char* rate;
        QXVirtualCardReader::Options options;
        bool answered;
    };
    QXVirtualCardReader::Options noisy, inverted, faint, anywhere, all;
    noisy.noiseLevel = 1500;
    inverted.inverted = true;
    faint.gain = 0.3;
    anywhere.randomOffset = true;
    all = noisy;
    all.gain = 0.4;
    all.randomOffset = true;
    QXVirtualCardReader::Options tooFaint;
    tooFaint.gain = 0.15;
    const Row rows[] = {
        {"noise 44K", "44K", noisy, true},          {"noise 8K", "8K", noisy, true},
        {"inverted 44K", "44K", inverted, true},    {"attenuated 44K", "44K", faint, true},
        {"attenuated 8K", "8K", faint, true},       {"random offset 44K", "44K", anywhere, true},
        {"random offset 8K", "8K", anywhere, true}, {"all at once 44K", "44K", all, true},
        {"all at once 8K", "8K", all, true},        {"too faint 8K", "8K", tooFaint, false},
    };
    for (const auto& row : rows) {
        remember(row.rate);
        rebuild(7, true);
        reader().options() = row.options;
        send(6);
        advance(15);
        pf::AlertView::dismissAll();
        ASSERT_EQ(replies().size(), 1u) << row.what;
        EXPECT_EQ(replies()[0].has_value(), row.answered) << row.what;
        if (row.answered) {
            EXPECT_EQ(reader().heard().size(), 1) << row.what; // first attempt
        }
    }
}

// With a rate remembered, getTestResult answers true at once and checks the volume. At 0.62 and
// 0.95 it shows the 65%-90% advice and sets the volume to 0.7. At 0.65, 0.7 and 0.9 it leaves the
// volume alone, so both bounds count as inside.
TEST_F(CardReaderLink, VolumeRule) {
    remember("44K");
    const struct {
        double volume;
        bool advised;
    } rows[] = {{0.62, true}, {0.65, false}, {0.7, false}, {0.9, false}, {0.95, true}};
    for (const auto& row : rows) {
        reader().setVolume(row.volume);
        EXPECT_TRUE(link().getTestResult());
        EXPECT_EQ(alertText(), row.advised ? "提示信息|读写电卡需要调整音量到65%-90%之间！|确定" : "") << row.volume;
        EXPECT_DOUBLE_EQ(reader().volume(), row.advised ? 0.7 : row.volume);
        pf::AlertView::dismissAll();
    }
}

TEST_F(CardReaderLink, PlugAndUnplug) {
    auto& center = pf::NotificationCenter::defaultCenter();
    remember("44K");
    link().initParameter();
    reader().options().silentAnswers = 1;
    send(6);
    // Time stops just past the first attempt's play and record windows, and the reader stays
    // silent for that one answer.
    advance(kPlay44 + QXVoiceCommHelper::kRecordSeconds + 0.01); // first attempt failed
    // Unplugging mid-exchange ends it within a second with an empty reply and the plug alert.
    reader().setPlugged(false);
    EXPECT_EQ(center.posted().back().name, "ununpluggingHeadset");
    advance(1);
    ASSERT_EQ(replies().size(), 1u);
    EXPECT_FALSE(replies()[0].has_value());
    EXPECT_EQ(alertText(), "提示信息|耳塞孔未插入手机读写卡器！|确定");
    pf::AlertView::dismissAll();

    // Sending with no reader plugged in.
    send(6);
    // With nothing plugged in, the reply arrives during send() itself, before any advance.
    EXPECT_EQ(replies().size(), 2u);
    EXPECT_EQ(alertText(), "提示信息|耳塞孔未插入手机读写卡器！|确定");
    pf::AlertView::dismissAll();

    // Plugging in takes the remembered rate again at once.
    reader().setPlugged(true);
    EXPECT_EQ(center.posted().back().name, "pluggingHeadset");
    // No advance is needed here, because the remembered 44K is taken straight away.
    EXPECT_TRUE(link().isTested());

    // Without a remembered rate, plugging in starts a test.
    pf::UserDefaults::standard().removeObjectForKey(QXVoiceCommHelper::kSampleRateKey);
    // Replugging without a saved rate starts a test that finds 8K within 3 s.
    reader().setPlugged(false);
    reader().setPlugged(true);
    EXPECT_FALSE(link().isTested());
    advance(3);
    EXPECT_TRUE(link().isTested());
    EXPECT_EQ(remembered(), "8K");
}

// Each fault ends the exchange with an empty reply within 5 s. Only the recorder and no-input
// faults leave a Warning alert; the other two leave none.
TEST_F(CardReaderLink, DeviceFailuresEndTheExchangeWithNothing) {
    remember("8K");
    const struct {
        const char* what;
        std::function<void(QXVirtualCardReader&)> fault;
        QString alert;
    } rows[] = {
        {"player", [](QXVirtualCardReader& r) { r.setPlayerError("busy"); }, ""},
        {"recorder", [](QXVirtualCardReader& r) { r.setRecorderError("no recorder"); }, "Warning|no recorder|OK"},
        {"session", [](QXVirtualCardReader& r) { r.setSessionError("refused"); }, ""},
        {"no input", [](QXVirtualCardReader& r) { r.setInputAvailable(false); },
         "Warning|Audio input hardware not available|OK"},
    };
    for (const auto& row : rows) {
        rebuild(1, true);
        row.fault(reader());
        send(6);
        advance(5);
        ASSERT_EQ(replies().size(), 1u) << row.what;
        EXPECT_FALSE(replies()[0].has_value()) << row.what;
        EXPECT_EQ(alertText(), row.alert) << row.what;
        pf::AlertView::dismissAll();
    }
}

TEST_F(CardReaderLink, RecordingsAreDeletedOnceRead) {
    remember("44K");
    link().initParameter();
    send(6);
    advance(3);
    EXPECT_EQ(replies().size(), 1u);
    // Once the reply arrives, no rev*.wav recording is left in the documents directory.
    EXPECT_TRUE(QDir(pf::Paths::documentsDirectory()).entryList({"rev*.wav"}).isEmpty());
}

TEST_F(CardReaderLink, GoneScreenIsNotCalled) {
    remember("44K");
    auto* screen = new ReplyCatcher;
    link().setDelegate(screen);
    link().initParameter();
    send(6);
    // The screen is deleted while the command is in flight, and the link must drop it rather than
    // deliver the reply to it.
    delete screen;
    advance(3); // must not reach the deleted screen
    EXPECT_EQ(link().delegate(), nullptr);
}

TEST_F(CardReaderLink, NewCommandReplacesTheOneInFlight) {
    remember("8K");
    link().initParameter();
    send(6);
    advance(0.05);
    // The second command goes out 50 ms into the first. Only one reply ever arrives, and it is
    // command 1's file 0x81.
    send(1);
    advance(10);
    ASSERT_EQ(replies().size(), 1u);
    EXPECT_EQ(replies()[0], reader().card().file(0x81));
}
