/*
 * Turns the raw reply into nothing, meaning the number may apply, or into a message. Unreadable
 * XML, a missing result and a result other than succeed each give the service's info text where
 * there is one, and otherwise a numbered failure.
 */
#include "QXNetBuyCheckReply.h"
#include "QXXmlDocument.h"

std::optional<QString> QXNetBuyCheckReply::refusal(const QByteArray& reply) {
    const QXXmlDocument doc = QXXmlDocument::parse(reply);
    if (!doc.isValid()) return QStringLiteral("用户申请验证失败(1)");
    const auto result = doc.textAt(QStringLiteral("//result"));
    const auto info = doc.textAt(QStringLiteral("//info"));
    if (!result) return info.value_or(QStringLiteral("用户申请验证失败(2)"));
    if (result->toLower() == QLatin1String("succeed")) return std::nullopt;
    return info.value_or(QStringLiteral("用户申请验证失败(3)"));
}
