#pragma once
#include <QString>

// One tariff tier: its number, threshold and surcharge, as the service sends them.
class QXLadder {
public:
    QXLadder() = default;
    // initWithValues: tier number, level, surcharge.
    QXLadder(int LADDERNO, const QString& LEVEL, const QString& ADDPRICE);

    int LADDERNO() const { return LADDERNO_; }
    void setLADDERNO(int value) { LADDERNO_ = value; }
    const QString& LEVEL() const { return LEVEL_; }
    void setLEVEL(const QString& value) { LEVEL_ = value; }
    const QString& ADDPRICE() const { return ADDPRICE_; }
    void setADDPRICE(const QString& value) { ADDPRICE_ = value; }

private:
    int LADDERNO_ = 0;
    QString LEVEL_;
    QString ADDPRICE_;
};
