#pragma once
#include <QObject>

class QXAudioDevice;

// The card-reader link's companion for the phone's audio session: whether a
// headset-type device (where a reader plugs in) is on the route, whether there is a
// microphone, and the notices "pluggingHeadset" / "ununpluggingHeadset" posted after
// every route change (with a headset-type route afterwards, or without).
class AudioHelper : public QObject {
    Q_OBJECT
public:
    explicit AudioHelper(QXAudioDevice& device, QObject* parent = nullptr);

    // Starts listening to route changes.
    void initSession();
    // True when the route name is non-empty and holds "Headphone" or "Headset".
    bool hasHeadset() const;
    bool hasMicphone() const;

    static const QString kPlugged;
    static const QString kUnplugged;

private:
    void routeChanged();

    QXAudioDevice& device_;
    bool listening_ = false;
};
