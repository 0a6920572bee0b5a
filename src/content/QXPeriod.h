#pragma once
#include <QString>

// One time-of-use price period: the months it applies to and its peak, flat and
// valley prices (decimal texts as the service sends them). Rows are matched by TYPE.
class QXPeriod {
public:
    QXPeriod() = default;
    // initWithValues: row number, type, month scope, peak, valley and flat prices.
    QXPeriod(int ROW_ID, const QString& TYPE, const QString& MONTHSCOPE, const QString& PRICE_F,
             const QString& PRICE_G, const QString& PRICE_P);

    int GetRowId() const { return ROW_ID_; }
    void setROW_ID(int value) { ROW_ID_ = value; }
    const QString& TYPE() const { return TYPE_; }
    void setTYPE(const QString& value) { TYPE_ = value; }
    const QString& MONTHSCOPE() const { return MONTHSCOPE_; }
    void setMONTHSCOPE(const QString& value) { MONTHSCOPE_ = value; }
    const QString& PRICE_F() const { return PRICE_F_; } // peak
    void setPRICE_F(const QString& value) { PRICE_F_ = value; }
    const QString& PRICE_G() const { return PRICE_G_; } // valley
    void setPRICE_G(const QString& value) { PRICE_G_ = value; }
    const QString& PRICE_P() const { return PRICE_P_; } // flat
    void setPRICE_P(const QString& value) { PRICE_P_ = value; }

private:
    int ROW_ID_ = 0;
    QString TYPE_;
    QString MONTHSCOPE_;
    QString PRICE_F_;
    QString PRICE_G_;
    QString PRICE_P_;
};
