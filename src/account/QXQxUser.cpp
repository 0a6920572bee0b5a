/*
 * Builds the account record and the XML body sent to register it. Getxmlstr writes each value
 * through element, which wraps it in an opening and a closing tag after xmlText has escaped the
 * five markup characters; tag names are written as given.
 */
#include "QXQxUser.h"

namespace {

// Character data of one element: the five markup characters as entities, all else as is.
QString xmlText(const QString& value) {
    QString out;
    // Reserving the input length saves regrowth when nothing needs escaping; each escape makes the
    // text longer.
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default: out += c;
        }
    }
    return out;
}

QString element(const char* name, const QString& value) {
    const QString n = QLatin1String(name);
    return QLatin1Char('<') + n + QLatin1Char('>') + xmlText(value) + QLatin1String("</") + n + QLatin1Char('>');
}

} // namespace

// The device token is not part of a row and stays empty until set.
QXQxUser::QXQxUser(qint32 USER_NO, const QString& USER_DOCUMENTS, const QString& USER_NAME, const QString& USER_ORG,
                   const QString& USER_PHONE, const QString& USER_PASSWORD, const QString& USER_SIGN,
                   const QString& USER_IS_PASSWOED, const QString& USER_IS_NOTLOGO,
                   const QString& USER_EXPRIE_DATE, const QString& USER_AREA)
    : USER_NO_(USER_NO), USER_DOCUMENTS_(USER_DOCUMENTS), USER_NAME_(USER_NAME), USER_ORG_(USER_ORG),
      USER_PHONE_(USER_PHONE), USER_PASSWORD_(USER_PASSWORD), USER_SIGN_(USER_SIGN),
      USER_IS_PASSWOED_(USER_IS_PASSWOED), USER_IS_NOTLOGO_(USER_IS_NOTLOGO),
      USER_EXPRIE_DATE_(USER_EXPRIE_DATE), USER_AREA_(USER_AREA) {}

QString QXQxUser::Getxmlstr(const QString& timestamp, const QString& AUTHCODE, const QString& RecommandTel) const {
    const QString crlf = QStringLiteral("\r\n");
    // Lines end in CRLF. The phone number is written twice, as id and as tel; password and
    // timestamp share one line, as do recommandtel and the closing tag. A name A&B is sent as
    // <name>A&amp;B</name>.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>") + crlf
         + QStringLiteral("<content type=\"map\">") + crlf
         + element("id", USER_PHONE_) + crlf
         + element("name", USER_NAME_) + crlf
         + element("tel", USER_PHONE_) + crlf
         + element("cardid", USER_DOCUMENTS_) + crlf
         + element("password", USER_PASSWORD_) + element("timestamp", timestamp) + crlf
         + element("authcode", AUTHCODE) + crlf
         + element("recommandtel", RecommandTel) + QStringLiteral("</content>");
}
