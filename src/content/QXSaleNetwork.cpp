/*
 * Builds outlet records either from twelve given values or from one reply element. fromElement
 * maps the reply's element names onto the record's fields and derives latitude and longitude from
 * the combined position text. The two paths share no state.
 */
#include "QXSaleNetwork.h"
#include "QXIntValue.h"
#include "QXXmlElement.h"

QXSaleNetwork::QXSaleNetwork(int NETWORK_ID, const QString& NETWORK_AREA, const QString& NETWORK_ORG,
                             const QString& NETWORK_NAME, const QString& NETWORK_TYPE, const QString& NETWORK_ADDR,
                             const QString& NETWORK_PHONE, const QString& NETWORK_TIME, const QString& NETWORK_GPS,
                             const QString& NETWORK_IMAGE, const QString& NETWORK_GPS_LAN,
                             const QString& NETWORK_GPS_LON)
    : NETWORK_ID_(NETWORK_ID), NETWORK_AREA_(NETWORK_AREA), NETWORK_ORG_(NETWORK_ORG), NETWORK_NAME_(NETWORK_NAME),
      NETWORK_TYPE_(NETWORK_TYPE), NETWORK_ADDR_(NETWORK_ADDR), NETWORK_PHONE_(NETWORK_PHONE),
      NETWORK_TIME_(NETWORK_TIME), NETWORK_GPS_(NETWORK_GPS), NETWORK_IMAGE_(NETWORK_IMAGE),
      NETWORK_GPS_LAN_(NETWORK_GPS_LAN), NETWORK_GPS_LON_(NETWORK_GPS_LON) {}

QXSaleNetwork QXSaleNetwork::fromElement(const QXXmlElement& element) {
    // Unlike the notice reader, a missing child becomes an empty, non-null text, so each field
    // read here is never null.
    const auto field = [&element](const char* name) { return element.textAt(QLatin1String(name)).value_or(QString("")); };
    QXSaleNetwork n;
    n.NETWORK_ID_ = QXIntValue::of(field("pointid"));
    n.NETWORK_AREA_ = field("districtcode");
    n.NETWORK_ORG_ = field("orgno");
    n.NETWORK_NAME_ = field("pointname");
    n.NETWORK_GPS_ = field("gpsposition");
    n.NETWORK_PHONE_ = field("contact");
    // Start and end are joined with no separator, so "08:00" and "17:00" give "08:0017:00"; a
    // missing end leaves just the start.
    n.NETWORK_TIME_ = field("servicestarttime") + field("serviceendtime");
    n.NETWORK_TYPE_ = field("category");
    n.NETWORK_ADDR_ = field("netpointaddress");
    n.ISDELETE_ = field("isdelete");
    const QStringList parts = n.NETWORK_GPS_.split(u',');
    // "30.5,114.3" splits into "30.5" and "114.3". An empty position splits into one part and
    // "1,2,3" into three, so either leaves both halves null.
    if (parts.size() == 2) {
        n.NETWORK_GPS_LAN_ = parts[0];
        n.NETWORK_GPS_LON_ = parts[1];
    }
    return n;
}
