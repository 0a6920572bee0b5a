#pragma once
#include <QObject>
#include <optional>
#include <vector>
#include "QXDataReciveddelegate.h"

// A screen's side of the card-reader link: every sendData it receives, in order.
class ReplyCatcher : public QObject, public QXDataReciveddelegate {
public:
    void sendData(const std::optional<QByteArray>& data) override { replies.push_back(data); }
    std::vector<std::optional<QByteArray>> replies;
};
