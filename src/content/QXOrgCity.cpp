/*
 * Copies the number, city, name and parent texts into their fields unchanged.
 */
#include "QXOrgCity.h"

QXOrgCity::QXOrgCity(const QString& ORGNO, const QString& BELONGCITY, const QString& ORGNAME, const QString& PORGNO)
    : ORGNO_(ORGNO), BELONGCITY_(BELONGCITY), ORGNAME_(ORGNAME), PORGNO_(PORGNO) {}
