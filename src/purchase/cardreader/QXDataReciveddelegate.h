#pragma once
#include <QByteArray>
#include <optional>

// How the card-reader link (QXVoiceCommHelper) hands a screen the outcome of an exchange.
// sendData receives:
//   - the extracted reply (more than 3 bytes) after a successful exchange;
//   - the four bytes F0 F1 F2 F3 after a sample-rate test that the screen asked for
//     (getTestResult answered false) found the reader's rate;
//   - nothing (std::nullopt) when no reader is plugged in, when the player, recorder or
//     audio session failed, and after the last failed attempt of a command.
// Implementers that are QObjects are guarded: a destroyed screen is never called.
class QXDataReciveddelegate {
public:
    virtual ~QXDataReciveddelegate() = default;
    virtual void sendData(const std::optional<QByteArray>& data) = 0;
};
