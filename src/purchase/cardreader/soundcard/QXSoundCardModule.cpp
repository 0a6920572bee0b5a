/*
 * Plugin entry that builds a new Qt Multimedia sound card on each call.
 */
#include "QXSoundCardModule.h"
#include "QXMultimediaSoundCard.h"

std::unique_ptr<QXSoundCard> QXSoundCardModule::createSoundCard() { return std::make_unique<QXMultimediaSoundCard>(); }
