#pragma once
#include <QObject>
#include <functional>
#include <memory>

class QXSoundCard;
class QXSoundRecorder;
namespace pf { class Timer; }

// One recording from the sound card's default input for a fixed time on the application
// clock, written as a 16-bit mono WAV file.
class QXQtRecording : public QObject {
    Q_OBJECT
public:
    QXQtRecording(QObject* owner, const QString& file, std::function<void(bool)> done);
    ~QXQtRecording() override;
    bool start(QXSoundCard& card, int sampleRate, double seconds, QString* error);

private:
    void finish();

    QString file_;
    std::function<void(bool)> done_;
    std::unique_ptr<QXSoundRecorder> recorder_;
    int rate_ = 0;
    pf::Timer* timer_;
};
