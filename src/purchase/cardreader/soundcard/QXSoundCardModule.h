#pragma once
#include <QObject>
#include "QXSoundCardPlugin.h"

// The sound-card plugin's root object: makes Qt Multimedia sound cards.
class QXSoundCardModule : public QObject, public QXSoundCardPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QX_SOUNDCARD_PLUGIN_IID)
    Q_INTERFACES(QXSoundCardPlugin)
public:
    std::unique_ptr<QXSoundCard> createSoundCard() override;
};
