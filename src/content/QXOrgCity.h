#pragma once
#include <QString>

// A supply organisation: its number, the city it belongs to, its name and its parent.
class QXOrgCity {
public:
    QXOrgCity() = default;
    // initWithValue: number, city, name, parent; USE_STATE stays null.
    QXOrgCity(const QString& ORGNO, const QString& BELONGCITY, const QString& ORGNAME, const QString& PORGNO);

    const QString& ORGNO() const { return ORGNO_; }
    void setORGNO(const QString& value) { ORGNO_ = value; }
    const QString& BELONGCITY() const { return BELONGCITY_; }
    void setBELONGCITY(const QString& value) { BELONGCITY_ = value; }
    const QString& ORGNAME() const { return ORGNAME_; }
    void setORGNAME(const QString& value) { ORGNAME_ = value; }
    const QString& PORGNO() const { return PORGNO_; }
    void setPORGNO(const QString& value) { PORGNO_ = value; }
    // The content service's state: "1" keeps (adds or updates) the organisation, anything
    // else removes a held one. Not stored.
    const QString& USE_STATE() const { return USE_STATE_; }
    void setUSE_STATE(const QString& value) { USE_STATE_ = value; }

private:
    QString ORGNO_;
    QString BELONGCITY_;
    QString ORGNAME_;
    QString PORGNO_;
    QString USE_STATE_;
};
