/*
 * Builds the MD5 signatures by joining the fields in a fixed order with the signature word looked
 * up through QXLocalizedString. Any change of order or word key changes the resulting digest.
 */
#include "QXBindingSign.h"
#include "QXTool.h"
#include "Strings.h"

QString QXBindingSign::checkCodeSign(const QString& consNo) {
    return QXTool::getMD5FromString(consNo + pf::QXLocalizedString(kCheckCodeWordKey));
}

QString QXBindingSign::bindSign(const QString& consNo, const QString& checkCode, const QString& sessionKey) {
    return QXTool::getMD5FromString(consNo + checkCode + pf::QXLocalizedString(kBindWordKey) + sessionKey);
}
