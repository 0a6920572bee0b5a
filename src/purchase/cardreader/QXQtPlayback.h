#pragma once
#include <QObject>
#include <functional>
#include <memory>

class QXSoundCard;
class QXSoundPlayer;

// One sound image played on the sound card's default output; tells once when it has ended.
class QXQtPlayback : public QObject {
    Q_OBJECT
public:
    QXQtPlayback(QObject* owner, std::function<void(bool)> done);
    ~QXQtPlayback() override;
    bool start(QXSoundCard& card, const QByteArray& wavImage, double volume, QString* error);

private:
    std::function<void(bool)> done_;
    std::unique_ptr<QXSoundPlayer> player_;
};
