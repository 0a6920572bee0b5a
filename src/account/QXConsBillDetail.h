#pragma once
#include <QString>

// One bill or payment line of a customer number, as the bills reply carries it.
// A line is an unpaid bill when both own_amt and rcvbl_ym hold text.
class QXConsBillDetail {
public:
    const QString& cons_no() const { return cons_no_; }
    void setCons_no(const QString& v) { cons_no_ = v; }
    const QString& org_no() const { return org_no_; }
    void setOrg_no(const QString& v) { org_no_ = v; }
    const QString& charge_ym() const { return charge_ym_; }
    void setCharge_ym(const QString& v) { charge_ym_ = v; }
    const QString& charge_date() const { return charge_date_; }
    void setCharge_date(const QString& v) { charge_date_ = v; }
    const QString& rcv_amt() const { return rcv_amt_; }
    void setRcv_amt(const QString& v) { rcv_amt_ = v; }
    const QString& own_amt() const { return own_amt_; }
    void setOwn_amt(const QString& v) { own_amt_ = v; }
    const QString& rcvbl_ym() const { return rcvbl_ym_; }
    void setRcvbl_ym(const QString& v) { rcvbl_ym_ = v; }
    const QString& type() const { return type_; }
    void setType(const QString& v) { type_ = v; }

private:
    QString cons_no_;
    QString org_no_;
    QString charge_ym_;
    QString charge_date_;
    QString rcv_amt_;
    QString own_amt_;
    QString rcvbl_ym_;
    QString type_;
};
