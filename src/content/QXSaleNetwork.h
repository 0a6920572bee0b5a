#pragma once
#include <QString>

class QXXmlElement;

// One service outlet, as the outlet replies deliver it and table SaleNetwork holds it.
class QXSaleNetwork {
public:
    QXSaleNetwork() = default;
    // initWithValues: the outlet number and the eleven texts in column order.
    QXSaleNetwork(int NETWORK_ID, const QString& NETWORK_AREA, const QString& NETWORK_ORG, const QString& NETWORK_NAME,
                  const QString& NETWORK_TYPE, const QString& NETWORK_ADDR, const QString& NETWORK_PHONE,
                  const QString& NETWORK_TIME, const QString& NETWORK_GPS, const QString& NETWORK_IMAGE,
                  const QString& NETWORK_GPS_LAN, const QString& NETWORK_GPS_LON);

    // One outlet element of a reply ("pointid", "districtcode", ...); missing elements read
    // as empty texts; the position splits into latitude and longitude only at exactly one comma.
    static QXSaleNetwork fromElement(const QXXmlElement& element);

    int GetRowId() const { return NETWORK_ID_; }
    int NETWORK_ID() const { return NETWORK_ID_; }
    void setNETWORK_ID(int v) { NETWORK_ID_ = v; }
    const QString& NETWORK_AREA() const { return NETWORK_AREA_; }
    void setNETWORK_AREA(const QString& v) { NETWORK_AREA_ = v; }
    const QString& NETWORK_ORG() const { return NETWORK_ORG_; }
    void setNETWORK_ORG(const QString& v) { NETWORK_ORG_ = v; }
    const QString& NETWORK_NAME() const { return NETWORK_NAME_; }
    void setNETWORK_NAME(const QString& v) { NETWORK_NAME_ = v; }
    const QString& NETWORK_TYPE() const { return NETWORK_TYPE_; }
    void setNETWORK_TYPE(const QString& v) { NETWORK_TYPE_ = v; }
    const QString& NETWORK_ADDR() const { return NETWORK_ADDR_; }
    void setNETWORK_ADDR(const QString& v) { NETWORK_ADDR_ = v; }
    const QString& NETWORK_PHONE() const { return NETWORK_PHONE_; }
    void setNETWORK_PHONE(const QString& v) { NETWORK_PHONE_ = v; }
    const QString& NETWORK_TIME() const { return NETWORK_TIME_; }
    void setNETWORK_TIME(const QString& v) { NETWORK_TIME_ = v; }
    const QString& NETWORK_GPS() const { return NETWORK_GPS_; }
    void setNETWORK_GPS(const QString& v) { NETWORK_GPS_ = v; }
    const QString& NETWORK_IMAGE() const { return NETWORK_IMAGE_; }
    void setNETWORK_IMAGE(const QString& v) { NETWORK_IMAGE_ = v; }
    const QString& NETWORK_GPS_LAN() const { return NETWORK_GPS_LAN_; } // latitude (column NETWORK_GPS_LAT)
    void setNETWORK_GPS_LAN(const QString& v) { NETWORK_GPS_LAN_ = v; }
    const QString& NETWORK_GPS_LON() const { return NETWORK_GPS_LON_; }
    void setNETWORK_GPS_LON(const QString& v) { NETWORK_GPS_LON_ = v; }
    const QString& ISDELETE() const { return ISDELETE_; }
    void setISDELETE(const QString& v) { ISDELETE_ = v; }

private:
    int NETWORK_ID_ = 0;
    QString NETWORK_AREA_, NETWORK_ORG_, NETWORK_NAME_, NETWORK_TYPE_, NETWORK_ADDR_, NETWORK_PHONE_, NETWORK_TIME_,
        NETWORK_GPS_, NETWORK_IMAGE_, NETWORK_GPS_LAN_, NETWORK_GPS_LON_, ISDELETE_;
};
