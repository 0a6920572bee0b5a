/*
 * Turns the home page's reply bytes into lists. Parse builds the month list and stamps every month
 * with the reply's remainder and one parse time. The real-time readers return short string lists
 * with the missing marker in each absent slot. All reading goes through QXReplyXml on the parsed
 * document; only Parse reaches outside it, reading the customer's cached months when a reply
 * brings a remainder but no months.
 */
#include "QXHisReadParser.h"
#include "QXBaseDAO.h"
#include "QXConsReadHisDAO.h"
#include "QXReplyXml.h"
#include "QXXmlDocument.h"

namespace {
const QString kException = QStringLiteral("exception");
// Code put in the result or status slot for a reply that is not XML.
const QString kNotXml = QStringLiteral("05");

// The three remainder fields copied onto each month; each starts as the missing marker, so a reply
// without "remand" still fills them.
struct Remainder {
    QString meterNo, theDate, money;
    void applyTo(QXHisMeterRead& r) const {
        r.setRemand_meterno(meterNo);
        r.setRemand_thedate(theDate);
        r.setRemand_money(money);
    }
};
} // namespace

QXHisMonthList QXHisReadParser::Parse(const QByteArray& data) const {
    QXHisMonthList list;
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    const QString result = QXReplyXml::result(doc);
    // No result: the list stays empty (size 0).
    if (result.isNull()) return list;
    list.result = result;
    const QXXmlElement root = doc.root();
    // A result other than success ends the list after the result word (size 1), as a missing
    // consno does below.
    if (result != QXReplyXml::kSucceed) return list;
    list.consNo = getNodeValue(root, QStringLiteral("consno"));
    if (list.consNo.isNull()) return list;

    Remainder remainder{QXReplyXml::kMissing, QXReplyXml::kMissing, QXReplyXml::kMissing};
    const QList<QXXmlElement> remand = root.select(QStringLiteral("remand"));
    // A "remand" element with no child node keeps the missing markers, the same as having no
    // "remand" at all.
    if (!remand.isEmpty() && !remand.first().select(QStringLiteral("node()")).isEmpty()) {
        remainder.meterNo = QXReplyXml::textOrMissing(remand.first(), QStringLiteral("meterno"));
        remainder.theDate = QXReplyXml::textOrMissing(remand.first(), QStringLiteral("thedate"));
        remainder.money = QXReplyXml::textOrMissing(remand.first(), QStringLiteral("money"));
    }
    // One time stamp is shared by all months of this reply.
    const QString now = getStringFromNow(QStringLiteral("yyyyMMddHHmmss"));

    const QList<QXXmlElement> meter = root.select(QStringLiteral("meter"));
    // No "meter" element: the list holds the single placeholder month (size 3), its twenty texts
    // missing except CONS_NO, the placeholder period and the time stamp.
    if (meter.isEmpty()) {
        std::array<QString, QXHisMeterRead::kRowTextCount> figures;
        figures.fill(QXReplyXml::kMissing);
        QXHisMeterRead placeholder(0, figures);
        placeholder.setCONS_NO(list.consNo);
        placeholder.setTHEDATE(QString::fromLatin1(QXHisMeterRead::kRemainderDate));
        placeholder.setUPDATE_DATE(now);
        remainder.applyTo(placeholder);
        list.months.append(placeholder);
        return list;
    }
    // Months follow the first "meter"'s children in document order; an empty "meter" yields none
    // here.
    for (const QXXmlElement& child : meter.first().children()) {
        QXHisMeterRead month = QXReplyXml::month(child, list.consNo);
        month.setUPDATE_DATE(now);
        remainder.applyTo(month);
        list.months.append(month);
    }
    // An empty month list with a new remainder: the cached months carry it.
    if (list.months.isEmpty() && remainder.money != QXReplyXml::kMissing) {
        // The cached rows are copied and changed in memory only; the cache itself is not written
        // here.
        QXConsReadHisDAO cache;
        for (QXHisMeterRead cached : cache.resultSet(list.consNo)) {
            remainder.applyTo(cached);
            list.months.append(cached);
        }
    }
    return list;
}

QStringList QXHisReadParser::ParseRealXml(const QByteArray& data) const {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    // Checked before the result, so a reply that is not XML gets the one-item list rather than
    // "exception".
    if (!doc.isValid()) return {kNotXml};
    const QString result = QXReplyXml::result(doc);
    if (result.isNull()) return {kException, QXReplyXml::kMissing};
    if (result != QXReplyXml::kSucceed) return {result, QXReplyXml::kMissing};
    return {result, QXReplyXml::textOrMissing(doc.root(), QStringLiteral("acctid"))};
}

QStringList QXHisReadParser::ParseRealV1Xml(const QByteArray& data) const {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    const QString& m = QXReplyXml::kMissing;
    if (!doc.isValid()) return {kException, kNotXml, m, m, m};
    const QString result = QXReplyXml::result(doc);
    if (result.isNull()) return {kException, m, m, m, m};
    const QList<QXXmlElement> remand = doc.root().select(QStringLiteral("remand"));
    // Without "remand" the list has four items, one fewer than the other outcomes, so code reading
    // the money slot needs to check the size first.
    if (remand.isEmpty()) return {result, m, m, m};
    const QXXmlElement& r = remand.first();
    return {result, QXReplyXml::textOrMissing(r, QStringLiteral("status")),
            QXReplyXml::textOrMissing(r, QStringLiteral("consno")),
            QXReplyXml::textOrMissing(r, QStringLiteral("acct_id")),
            QXReplyXml::textOrMissing(r, QStringLiteral("money"))};
}

QStringList QXHisReadParser::ParseHisMonthReadXml(const QByteArray& data) const {
    QXXmlDocument::parse(data).select(QStringLiteral("//result"));
    return {};
}

QString QXHisReadParser::getNodeValue(const QXXmlElement& node, const QString& xpath, QString* error) {
    return QXReplyXml::text(node, xpath, error);
}

QString QXHisReadParser::getStringFromNow(const QString& format) {
    return QXBaseDAO::getStringFromCurrentNow(format);
}
