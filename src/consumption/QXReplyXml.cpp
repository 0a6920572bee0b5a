/*
 * Turns parsed XML reply nodes into texts and records. Every lookup goes through text(), which
 * keeps "no element" (null) apart from "empty element" (the empty text); textOrMissing and the
 * record builders rely on that difference.
 */
#include "QXReplyXml.h"

const QString QXReplyXml::kSucceed = QStringLiteral("succeed");
const QString QXReplyXml::kMissing = QStringLiteral("-");

QString QXReplyXml::text(const QXXmlElement& node, const QString& xpath, QString* error) {
    // A null node returns null and leaves `error` untouched; only a failed selection fills it.
    if (node.isNull()) return QString();
    const QList<QXXmlElement> found = node.select(xpath);
    if (found.isEmpty()) {
        if (error) *error = QStringLiteral("nothing selected by ") + xpath;
        return QString();
    }
    const QString t = found.first().text();
    // An empty element's null text becomes "" so it is not mistaken for a missing element.
    return t.isNull() ? QStringLiteral("") : t;
}

QString QXReplyXml::textOrMissing(const QXXmlElement& node, const QString& xpath) {
    const QString t = text(node, xpath);
    return t.isNull() ? kMissing : t;
}

QString QXReplyXml::result(const QXXmlDocument& doc) {
    // An invalid document reads the same as one without a result element.
    return doc.isValid() ? text(doc.root(), QStringLiteral("result")) : QString();
}

QXHisMeterRead QXReplyXml::month(const QXXmlElement& element, const QString& consNo) {
    // Reply element of each field, in the record's field order from THEDATE on.
    static const char* const kElements[] = {
        "thedate", "total", "read1", "read2", "read3", "read_ladder1", "read_ladder2", "noladder_totalmoney",
        "money_read1", "money_read2", "money_read3", "moneyladder1", "moneyladder2", "price_read1",
        "price_read2", "price_read3", "price_ladder1", "price_ladder2"};
    // Slot 0 holds the customer number, so the 18 element texts fill slots 1 to 18. Any slots left
    // over stay null, which QXRecordRows::stored writes as "(null)". The row id is 0.
    std::array<QString, QXHisMeterRead::kRowTextCount> texts{};
    texts[0] = consNo;
    for (std::size_t i = 0; i < std::size(kElements); ++i)
        texts[i + 1] = text(element, QLatin1String(kElements[i]));
    return QXHisMeterRead(0, texts);
}

QXConsReadElectric QXReplyXml::reading(const QXXmlElement& element, const QString& consNo) {
    QXConsReadElectric r;
    r.setCONS_NO(consNo);
    r.setREAD_TXT(text(element, QStringLiteral("total")));
    // The empty text, not null, is stored as "" rather than "(null)".
    r.setREAD_TXT_J(QStringLiteral(""));
    r.setREAD_TXT_F(text(element, QStringLiteral("read2")));
    r.setREAD_TXT_P(text(element, QStringLiteral("read4")));
    r.setREAD_TXT_G(text(element, QStringLiteral("read3")));
    r.setREAD_DATE(text(element, QStringLiteral("thedate")));
    return r;
}
