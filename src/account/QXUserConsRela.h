#pragma once
#include <QString>

// One electricity customer number bound to the signed-in account, as parsed from the
// account service's list reply or read back from table USER_CONS_RELA. ORGNAME and
// BLONGCITY are looked up by the list pages and never stored.
class QXUserConsRela {
public:
    QXUserConsRela() = default;
    QXUserConsRela(qint32 RELAID, const QString& USERNO, const QString& CONSNO, const QString& CONSNAME,
                   const QString& RELAORDER, const QString& ELECADDR, const QString& ORGNO,
                   const QString& KGORGNO);

    qint32 GetRowId() const { return RELAID_; }
    // The organisation number a purchase is made under.
    QString getBuyOrgNO() const;

    qint32 RELAID() const { return RELAID_; }
    void setRELAID(qint32 v) { RELAID_ = v; }
    const QString& USERNO() const { return USERNO_; }
    void setUSERNO(const QString& v) { USERNO_ = v; }
    const QString& CONSNO() const { return CONSNO_; }
    void setCONSNO(const QString& v) { CONSNO_ = v; }
    const QString& CONSNAME() const { return CONSNAME_; }
    void setCONSNAME(const QString& v) { CONSNAME_ = v; }
    const QString& RELAORDER() const { return RELAORDER_; }
    void setRELAORDER(const QString& v) { RELAORDER_ = v; }
    const QString& ELECADDR() const { return ELECADDR_; }
    void setELECADDR(const QString& v) { ELECADDR_ = v; }
    const QString& ORGNO() const { return ORGNO_; }
    void setORGNO(const QString& v) { ORGNO_ = v; }
    const QString& KGORGNO() const { return KGORGNO_; }
    void setKGORGNO(const QString& v) { KGORGNO_ = v; }
    const QString& PREPAYMODE() const { return PREPAYMODE_; }
    void setPREPAYMODE(const QString& v) { PREPAYMODE_ = v; }
    const QString& ISDEFAULT() const { return ISDEFAULT_; }
    void setISDEFAULT(const QString& v) { ISDEFAULT_ = v; }
    const QString& REQUESTSATES() const { return REQUESTSATES_; }
    void setREQUESTSATES(const QString& v) { REQUESTSATES_ = v; }
    const QString& ORGNAME() const { return ORGNAME_; }
    void setORGNAME(const QString& v) { ORGNAME_ = v; }
    const QString& BLONGCITY() const { return BLONGCITY_; }
    void setBLONGCITY(const QString& v) { BLONGCITY_ = v; }

private:
    qint32 RELAID_ = 0;
    QString USERNO_;
    QString CONSNO_;
    QString CONSNAME_;
    QString RELAORDER_;
    QString ELECADDR_;
    QString ORGNO_;
    QString KGORGNO_;
    QString PREPAYMODE_;
    QString ISDEFAULT_;
    QString REQUESTSATES_;
    QString ORGNAME_;
    QString BLONGCITY_;
};
