#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include "DelegatePtr.h"
#include "QXDataReciveddelegate.h"

class AudioHelper;
class QXAudioDevice;
class QXVoiceParser;
namespace pf { class Timer; }

// The audio link to the headset-socket card reader: one command out, one answer back.
//
// A screen creates one link, sets itself as delegate, calls initParameter (or
// getTestResult) and copies getSampleRate into its own QXVoiceParser before building
// frames. It then sends one command at a time with SendCommand and the next one from
// its sendData (0.3 s later). Each exchange plays the frame as sound, records 1.9 s at
// the tested rate, decodes the reply and hands it to sendData (see QXDataReciveddelegate).
// A reply of 3 bytes or fewer is a failed attempt: the sound is played again 0.3 s
// later, up to four times; after the fifth failure the delegate gets nothing and the
// alert "提示信息" offers "重新初始化" (forget the rate, test again) and "我知道了".
// Every command starts with a fresh count of attempts.
//
// Sample-rate test: with no rate remembered under the user-defaults key "gdbSampleRate",
// read command 6 is sent at 8 kHz, then after each failure at the other rate (8K, 44K,
// 8K, …), ten attempts at most. The first reply longer than 3 bytes stores the rate
// ("44K" or "8K"); when a screen had asked (getTestResult answered false), its delegate
// then gets F0 F1 F2 F3. A remembered rate is taken at once. Plugging a reader in
// ("pluggingHeadset") takes the remembered rate again or starts a test.
//
// Device failures (player, recorder or session error, no input, unreadable recording)
// end the exchange with nothing for the delegate, so no screen waits for good; during
// a test that the link started by itself the test just stops.
class QXVoiceCommHelper : public QObject {
    Q_OBJECT
public:
    static constexpr double kRecordSeconds = 1.9;
    static constexpr double kResendDelay = 0.3;
    static constexpr int kCommandAttempts = 5;
    static constexpr int kTestAttempts = 10;
    static constexpr double kVolumeLow = 0.65, kVolumeHigh = 0.9, kVolumeSet = 0.7;
    static const QString kSampleRateKey;
    static const QByteArray kTestPassed; // F0 F1 F2 F3

    explicit QXVoiceCommHelper(QObject* parent = nullptr);
    ~QXVoiceCommHelper() override;

    // Sets the link up once (later calls return at once) and starts the automatic test.
    void initParameter();
    // Whether a rate is known; checks the volume and starts a test when none is known.
    bool getTestResult();
    // The rate text of the link's parser: "44K" or "8K".
    QString getSampleRate() const;
    // One exchange of the first `len` bytes of `frame`.
    void SendCommand(const QByteArray& frame, qint32 len);
    // The alert "提示信息" with the message and the single button "确定".
    static void FailAlertView(const QString& message);

    QXDataReciveddelegate* delegate() const { return delegate_.get(); }
    void setDelegate(QXDataReciveddelegate* delegate) { delegate_ = delegate; }

    bool isTested() const { return isTested_; }
    int reTryCount() const { return reTryCount_; }
    int recordingRate() const { return sampleRate_; }

private:
    void setBeginTestDevice();
    void HeaderSetChanged();
    void resetSession();
    void setRecordSetting(int rate);
    void exchange(const QByteArray& frame, qint32 len);
    void SendVoiceToDevice(const QByteArray& image);
    void startRecording();
    void stopRecording();
    void reSend();
    void commandAttemptFailed(int previousCount);
    void testAttemptFailed(int previousCount);
    void testPassed();
    void endWithoutAnswer();
    void dropDevices();
    void deliver(const std::optional<QByteArray>& data);
    void audioPlayerDidFinishPlaying(bool successfully);
    void audioRecorderDidFinishRecording(bool successfully);
    void alertView_clickedButtonAtIndex(int index);

    std::unique_ptr<QXVoiceParser> parser_;
    QXAudioDevice* device_ = nullptr;
    AudioHelper* ahelper_ = nullptr;
    bool isTested_ = false;
    bool isAuto_ = false;
    qint32 reTryCount_ = 0;
    qint32 sampleRate_ = 8000;
    QByteArray voiceData_;
    QString recordedFile_;
    QPointer<QObject> player_, recorder_;
    pf::Timer* resendTimer_;
    pf::DelegatePtr<QXDataReciveddelegate> delegate_;
};
