#pragma once
#ifdef QX_HAVE_MULTIMEDIA
#include <QObject>
#include <functional>

class QAudioSource;
class QIODevice;
namespace pf { class Timer; }

// One recording from the default input for a fixed time on the application clock,
// written as a 16-bit mono WAV file.
class QXQtRecording : public QObject {
    Q_OBJECT
public:
    QXQtRecording(QObject* owner, const QString& file, std::function<void(bool)> done);
    ~QXQtRecording() override;
    bool start(int sampleRate, double seconds, QString* error);

private:
    void finish();

    QString file_;
    std::function<void(bool)> done_;
    QAudioSource* source_ = nullptr;
    QIODevice* input_ = nullptr;
    QByteArray samples_;
    int rate_ = 0;
    pf::Timer* timer_;
};
#endif
