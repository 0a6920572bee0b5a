/*
 * Turns the balance service's XML replies into records and answer codes, with each method parsing
 * the bytes on its own and keeping nothing between calls. Parse and PaserRequestTaskId check the
 * document's result word before reading the body. realResult requires "succeed" plus a complete
 * remand, and ParserRequestResult flattens that result into a list of texts.
 */
#include "QXConsElectricParser.h"
#include "QXReplyXml.h"
#include "QXXmlDocument.h"

QXConsElectricList QXConsElectricParser::Parse(const QByteArray& data) const {
    QXConsElectricList list;
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    const QString result = QXReplyXml::result(doc);
    // A null result (not XML, or no result) gives the empty list.
    if (result.isNull()) return list;
    if (result != QXReplyXml::kSucceed) {
        list.result = result;
        return list;
    }
    const QXXmlElement root = doc.root();
    const QString consNo = getNodeValue(root, QStringLiteral("//consno"));
    // list.result stays null until a customer number is found, so a "succeed" reply without one
    // reads as empty.
    if (consNo.isNull()) return list;
    list.result = result;
    QXConsElectric e;
    e.setCONS_NO(consNo);
    const QList<QXXmlElement> remand = root.select(QStringLiteral("//remand"));
    // Only the first remand counts; without one the balance fields stay unset.
    if (!remand.isEmpty()) {
        e.setREMAINING_RMB(getNodeValue(remand.first(), QStringLiteral("money")));
        e.setREMAINING_DATE(getNodeValue(remand.first(), QStringLiteral("thedate")));
    }
    list.electric = e;
    const QList<QXXmlElement> meter = root.select(QStringLiteral("//meter"));
    if (!meter.isEmpty())
        for (const QXXmlElement& child : meter.first().children()) list.reads.append(QXReplyXml::reading(child, consNo));
    return list;
}

QString QXConsElectricParser::PaserRequestTaskId(const QByteArray& data) const {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    if (!doc.isValid()) return QStringLiteral("-1");
    const QString result = QXReplyXml::result(doc);
    if (result.isNull()) return QStringLiteral("-2");
    if (result != QXReplyXml::kSucceed) return QStringLiteral("-3");
    const QString id = getNodeValue(doc.root(), QStringLiteral("acctid"));
    return id.isNull() ? QStringLiteral("-4") : id;
}

std::optional<QXConsElectricParser::RealResult> QXConsElectricParser::realResult(const QByteArray& data) const {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    // A missing result is null, so it also differs from kSucceed and gives nullopt.
    if (QXReplyXml::result(doc) != QXReplyXml::kSucceed) return std::nullopt;
    const QList<QXXmlElement> remand = doc.root().select(QStringLiteral("//remand"));
    if (remand.isEmpty()) return std::nullopt;
    RealResult r;
    r.consNo = getNodeValue(remand.first(), QStringLiteral("consno"));
    r.status = getNodeValue(remand.first(), QStringLiteral("status"));
    r.acctId = getNodeValue(remand.first(), QStringLiteral("acct_id"));
    if (r.consNo.isNull() || r.status.isNull() || r.acctId.isNull()) return std::nullopt;
    const QString money = getNodeValue(remand.first(), QStringLiteral("money"));
    // Absent money stays nullopt, so callers can tell it apart from any text.
    if (!money.isNull()) r.money = money;
    return r;
}

QStringList QXConsElectricParser::ParserRequestResult(const QByteArray& data) const {
    const auto r = realResult(data);
    if (!r) return {};
    // Missing money becomes "-1".
    return {r->consNo, r->status, r->money.value_or(QStringLiteral("-1")), r->acctId};
}

QString QXConsElectricParser::getNodeValue(const QXXmlElement& node, const QString& xpath, QString* error) {
    return QXReplyXml::text(node, xpath, error);
}
