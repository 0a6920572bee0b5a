#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The service's answer to "may this customer number apply for online purchase?"
// (GET newbusi/buyreq/<number>), as every page that asks reads it.
class QXNetBuyCheckReply {
public:
    // Nothing when the number may apply (a result "succeed" in any case); otherwise the
    // message to show: the service's info text, or a numbered failure.
    static std::optional<QString> refusal(const QByteArray& reply);
};
