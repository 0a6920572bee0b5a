/*
 * Reads the account service's XML replies. Parse turns list, login, check-code and status replies
 * into one head text, plus bound-number records for a list. ParseCOnsBills gathers payments and
 * bills, and BinDingConsNoResult flattens a bind reply into a "|"-joined text. All of them parse
 * the bytes afresh with QXXmlDocument and read node texts through getNodeValue or the document's
 * own textAt and select.
 */
#include "QXQxUserParser.h"
#include "QXXmlDocument.h"

namespace {
const QString kSucceed = QStringLiteral("succeed");
const QString kParameterError = QStringLiteral("parametererror");
// This fixed text is returned both for an unreadable bind reply and for any result word not
// handled below.
const QString kBindUnknownFailure = QStringLiteral("parametererror|绑定失败发生未知错误");
} // namespace

std::optional<QString> QXQxUserParser::getNodeValue(const QXXmlElement& element, const QString& name,
                                                    QString* error) const {
    // A null element gives nothing without a lookup, and the error text is only filled when the
    // caller passes a place for it.
    std::optional<QString> value = element.isNull() ? std::nullopt : element.textAt(name);
    if (!value && error) *error = QStringLiteral("no node \"%1\"").arg(name);
    return value;
}

QXUserConsRela QXQxUserParser::consFrom(const QXXmlElement& item) const {
    // A missing node gives a null QString, so the record keeps a null field rather than an empty
    // one.
    auto text = [&](const char* name) { return getNodeValue(item, QLatin1String(name)).value_or(QString()); };
    QXUserConsRela r;
    r.setCONSNO(text("consno"));
    r.setCONSNAME(text("consname"));
    r.setELECADDR(text("address"));
    r.setORGNO(text("orgno"));
    // Unlike the other fields, a missing kgorgno gives an empty non-null text.
    r.setKGORGNO(getNodeValue(item, QStringLiteral("kgorgno")).value_or(QStringLiteral("")));
    r.setPREPAYMODE(text("prepaymode"));
    r.setREQUESTSATES(text("request_status"));
    return r;
}

QXConsBillDetail QXQxUserParser::billFrom(const QXXmlElement& item) const {
    auto text = [&](const char* name) { return getNodeValue(item, QLatin1String(name)).value_or(QString()); };
    QXConsBillDetail d;
    d.setCons_no(text("cons_no"));
    d.setOrg_no(text("org_no"));
    d.setCharge_ym(text("charge_ym"));
    d.setCharge_date(text("charge_date"));
    d.setRcv_amt(text("rcv_amt"));
    d.setOwn_amt(text("owe_amt"));
    d.setRcvbl_ym(text("rcvbl_ym"));
    return d;
}

std::optional<QXQxUserParser::Parsed> QXQxUserParser::Parse(const QByteArray& data) const {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    if (!doc.isValid()) return std::nullopt;
    const QList<QXXmlElement> responses = doc.select(QStringLiteral("/response"));
    const QList<QXXmlElement> consnos = doc.select(QStringLiteral("/response/consnos"));
    if (!consnos.isEmpty()) {
        Parsed list{kSucceed, {}, true};
        // Each child of the first consnos node becomes one record. A list reply needs no
        // /response/result and is always reported as "succeed".
        for (const QXXmlElement& item : consnos.first().children()) list.conses.append(consFrom(item));
        return list;
    }
    const QList<QXXmlElement> results = doc.select(QStringLiteral("/response/result"));
    if (responses.isEmpty() || results.isEmpty()) return std::nullopt;
    const QString word = results.first().text();
    const QList<QXXmlElement> children = responses.first().children();
    // A /response that holds only its result node gives the word alone, for example a bare
    // "succeed" from an unbind.
    if (children.size() == 1) return Parsed{word, {}};
    if (word == kSucceed) {
        // Login: "|" before each value; check code: the bare code, nothing after it read.
        QString joined;
        // For example, children result, A, B, C give "|A|B|C". Children result and authcode X give
        // just "X", and any children after authcode are not read.
        for (const QXXmlElement& child : children) {
            if (child.name() == QLatin1String("authcode")) {
                joined += child.text();
                break;
            }
            if (child.name() == QLatin1String("result")) continue;
            joined += QLatin1Char('|') + child.text();
        }
        return Parsed{joined, {}};
    }
    QString head = word;
    // For example, result "parametererror" with a verify node V gives "parametererror|V"; without
    // a verify node the head is the word alone.
    if (const auto hint = doc.textAt(QStringLiteral("/response/verify"))) head += QLatin1Char('|') + *hint;
    return Parsed{head, {}};
}

std::optional<QXQxUserParser::Bills> QXQxUserParser::ParseCOnsBills(const QByteArray& data) const {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    if (!doc.isValid()) return std::nullopt;
    // The status is read from /response/result; a missing result node gives "nostate", while a
    // present but empty one stays empty.
    Bills bills{doc.textAt(QStringLiteral("/response/result")).value_or(QStringLiteral("nostate")), {}};
    // Payments are appended before bills, and each group is read from its first matching node
    // only.
    for (const char* group : {"/response/pay_flow", "/response/rcvbl_flow"}) {
        const QList<QXXmlElement> flows = doc.select(QLatin1String(group));
        if (flows.isEmpty()) continue;
        for (const QXXmlElement& item : flows.first().children()) bills.details.append(billFrom(item));
    }
    return bills;
}

QString QXQxUserParser::BinDingConsNoResult(const QByteArray& data) const {
    const QXXmlDocument doc = QXXmlDocument::parse(data);
    if (!doc.isValid()) return kBindUnknownFailure;
    const QString word = doc.textAt(QStringLiteral("/response/result")).value_or(kParameterError);
    if (word == kSucceed) {
        QString text = kSucceed;
        const QList<QXXmlElement> responses = doc.select(QStringLiteral("/response"));
        // Every child is joined, the result node included. For example, children result "succeed"
        // and X give "succeed|succeed|X".
        for (const QXXmlElement& child : responses.first().children()) text += QLatin1Char('|') + child.text();
        return text;
    }
    if (word == kParameterError) {
        const auto info = doc.textAt(QStringLiteral("/response/resultinfo"));
        // The service's resultinfo text follows the word when there is one; otherwise a fixed
        // fallback text does.
        return kParameterError + QLatin1Char('|') + info.value_or(QStringLiteral("绑定用户发生未知错误"));
    }
    if (word == QLatin1String("consnohasbinded")) return QStringLiteral("consnohasbinded|当前户号已绑定");
    return kBindUnknownFailure;
}
