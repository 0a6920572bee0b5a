#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace sd {

// The wallet service's reading of a form body, strict as its gateway is: fields joined by
// "&", "name=value", every byte other than letters, digits and "-_.~[]" written as "%XX".
// A "+" (a blank in loose form encoding), any other unescaped byte, a bad escape or text
// that is not UTF-8 refuses the whole body.
class WalletForm {
public:
    // The fields in body order, decoded; nothing when the body breaks a rule above
    // (`error` then says which).
    static std::optional<QList<QPair<QString, QString>>> decode(const QByteArray& body, QString* error = nullptr);
    static bool plainByte(char c);
};

} // namespace sd
