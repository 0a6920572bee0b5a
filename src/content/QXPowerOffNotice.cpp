/*
 * Builds power-cut notice values in one of two ways: from six given values, or from the named
 * child texts of one reply element. Both paths fill the same fields and share no state.
 */
#include "QXPowerOffNotice.h"
#include "QXIntValue.h"
#include "QXXmlElement.h"

QXPowerOffNotice::QXPowerOffNotice(int NOTICEID, const QString& OVERTIME, const QString& METATYPEID,
                                   const QString& SCOPE, const QString& ORGNO, const QString& STARTTIME)
    : NOTICEID_(NOTICEID), OVERTIME_(OVERTIME), METATYPEID_(METATYPEID), STARTTIME_(STARTTIME), ORGNO_(ORGNO),
      SCOPE_(SCOPE) {}

QXPowerOffNotice QXPowerOffNotice::fromElement(const QXXmlElement& element) {
    // A missing child gives a null QString rather than an empty one, so a caller can tell an
    // absent field from a blank one.
    const auto field = [&element](const char* name) { return element.textAt(QLatin1String(name)).value_or(QString()); };
    QXPowerOffNotice n;
    n.NOTICEID_ = QXIntValue::of(field("noticeid"));
    n.METATYPEID_ = field("metatypeid");
    n.ORGNO_ = field("orgno");
    n.OVERTIME_ = field("overtime");
    n.STARTTIME_ = field("starttime");
    n.SCOPE_ = field("scope");
    return n;
}
