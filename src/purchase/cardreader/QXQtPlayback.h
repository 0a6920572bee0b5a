#pragma once
#ifdef QX_HAVE_MULTIMEDIA
#include <QBuffer>
#include <QObject>
#include <functional>

class QAudioSink;

// One sound image played on the default output; tells once when it has ended.
class QXQtPlayback : public QObject {
    Q_OBJECT
public:
    QXQtPlayback(QObject* owner, std::function<void(bool)> done);
    ~QXQtPlayback() override;
    bool start(const QByteArray& wavImage, double volume, QString* error);

private:
    void finish(bool ok);

    std::function<void(bool)> done_;
    QByteArray samples_;
    QBuffer buffer_;
    QAudioSink* sink_ = nullptr;
};
#endif
