/*
 * Builds the customer-number record and derives the organisation number a purchase is filed under.
 */
#include "QXUserConsRela.h"

QXUserConsRela::QXUserConsRela(qint32 RELAID, const QString& USERNO, const QString& CONSNO,
                               const QString& CONSNAME, const QString& RELAORDER, const QString& ELECADDR,
                               const QString& ORGNO, const QString& KGORGNO)
    : RELAID_(RELAID), USERNO_(USERNO), CONSNO_(CONSNO), CONSNAME_(CONSNAME), RELAORDER_(RELAORDER),
      ELECADDR_(ELECADDR), ORGNO_(ORGNO), KGORGNO_(KGORGNO) {}

QString QXUserConsRela::getBuyOrgNO() const {
    const QString& t = ORGNO_;
    // Organisations under "99420" buy under their seven-character unit, whatever KGORGNO says.
    if (t.startsWith(QLatin1String("99420")))
        return t.size() >= 8 ? t.left(7) : t;
    // Otherwise a KGORGNO longer than five characters is used as it is. Failing that, ORGNO is cut
    // to five, so "1234567" gives "12345", and a shorter ORGNO stays whole.
    if (KGORGNO_.size() > 5)
        return KGORGNO_;
    return t.size() >= 6 ? t.left(5) : t;
}
