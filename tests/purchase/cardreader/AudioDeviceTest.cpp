#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "QXAudioDevice.h"
#include "QXCommandAudioDevice.h"
#include "QXCommandRecording.h"
#include "QXQtAudioDevice.h"
#include "QXVirtualCardReader.h"
#include "QXVoiceCommHelper.h"
#include "QXVoiceParser.h"
#include "QxTest.h"
#include "ReplyCatcher.h"
#include "SoxTool.h"
#include "UserDefaults.h"

class CardReaderDevices : public QxTest {
protected:
    // An outside program standing in for the reader: a shell script with this body.
    QString script(const QString& body) {
        const QString path = QDir(home()).filePath("reader.sh");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    // One read command 6 through a link on `device`; the replies once the exchange ended.
    std::vector<std::optional<QByteArray>> exchange(QXAudioDevice& device) {
        QXAudioDevice::install(&device);
        pf::UserDefaults::standard().setString("44K", QXVoiceCommHelper::kSampleRateKey);
        QXVoiceCommHelper link;
        ReplyCatcher catcher;
        link.setDelegate(&catcher);
        link.initParameter();
        QXVoiceParser parser;
        parser.setSampleRate("44K");
        link.SendCommand(parser.GetCommand(6), 20);
        // Played, then recorded while the program runs (real time), then re-sends.
        for (int i = 0; i < 5 && catcher.replies.empty(); ++i) {
            advance(2.5);
            waitUntil([&] { return !catcher.replies.empty() || QXCommandRecording::running() == 0; });
        }
        QXAudioDevice::install(nullptr);
        return catcher.replies;
    }
};

TEST_F(CardReaderDevices, EnvironmentChoosesTheDevice) {
    EXPECT_NE(dynamic_cast<QXVirtualCardReader*>(QXAudioDevice::make("virtual").get()), nullptr);
    // On the manual clock (scripted runs, tests) the default is the virtual reader.
    EXPECT_NE(dynamic_cast<QXVirtualCardReader*>(QXAudioDevice::make("").get()), nullptr);
    EXPECT_NE(dynamic_cast<QXCommandAudioDevice*>(QXAudioDevice::make("command:/bin/true").get()), nullptr);
    EXPECT_NE(dynamic_cast<QXVirtualCardReader*>(QXAudioDevice::make("command:").get()), nullptr);
}

// The sound card comes from its plugin, loaded when the device is made; whatever sound
// hardware the machine has (none on a build machine), a bad image or a missing device is
// a failure the link hears at once, never a crash or a callback that never comes.
TEST_F(CardReaderDevices, TheSoundCardDeviceComesFromItsPlugin) {
    const auto device = QXAudioDevice::make("device");
    auto* card = dynamic_cast<QXQtAudioDevice*>(device.get());
    ASSERT_NE(card, nullptr) << "the sound-card plugin did not load";
    EXPECT_TRUE(QXQtAudioDevice::isAvailable());
    EXPECT_TRUE(card->routeName() == "Headset" || card->routeName() == "Speaker");
    QObject owner;
    QString error;
    EXPECT_EQ(card->play("not a sound", &owner, [](bool) {}, &error), nullptr);
    EXPECT_EQ(error, "not a WAV image");
    if (card->routeName() == "Speaker" && !card->isInputAvailable()) {
        error.clear();
        EXPECT_EQ(card->record(QDir(home()).filePath("in.wav"), 44100, 0.5, &owner, [](bool) {}, &error), nullptr);
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(CardReaderDevices, OutsideProgramAnswers) {
    if (!SoxTool::available()) GTEST_SKIP() << "sox is not installed";
    // The program checks what was played and answers with a recorded reader answer.
    const QString answer = SoxTool::fixture("answer44k-noise.wav");
    QXCommandAudioDevice device(script(QString("soxi -r \"$1\" > \"$1.rate\"; echo \"$3\" > \"$2.rate\"\n"
                                               "sox \"%1\" \"$2\" pad 0.2 1.4").arg(answer)));
    const auto replies = exchange(device);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], QByteArray::fromHex("0000138800000003"));
    QXVoiceParser parser;
    parser.setSampleRate("44K");
    EXPECT_EQ(SoxTool::readFile(device.playedFile()), parser.GetSendVoiceByte(parser.GetCommand(6), 20));
    EXPECT_EQ(SoxTool::readFile(device.playedFile() + ".rate").trimmed(), "44100");
    EXPECT_EQ(SoxTool::readFile(device.answerFile() + ".rate").trimmed(), "44100");
}

TEST_F(CardReaderDevices, FailingOutsideProgramEndsWithNothing) {
    for (const QString& program : {script("exit 3"), QString("/nonexistent/reader"), script("true")}) {
        QXCommandAudioDevice device(program);
        const auto replies = exchange(device);
        ASSERT_EQ(replies.size(), 1u) << program.toStdString();
        EXPECT_FALSE(replies[0].has_value()) << program.toStdString();
    }
}
