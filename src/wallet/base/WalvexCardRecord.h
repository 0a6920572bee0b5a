#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>

// The fields of one bound bank card (an element of a qbindedcard reply's "REC"), each held
// as the service wrote it (text; anything else leaves the field empty).
class WalvexCardRecord {
public:
    QString ACTCNM;
    QString BIND_CRD_ID;        // the binding the pay screens send back as the card identifier
    QString BNKNM;
    QString BNKNO;
    QString BNKTYP;
    QString CRDNOLAST;          // tail of the card number
    QString CRDTYP;
    QString ISCASH;
    QString ISQUICK;            // "1": a quick-pay card
    QString ISWITHDRAWDEPOSIT;  // "N": a debit card; anything else a credit card
    QString OPNBNKCNM;
    QString RELCRDNOLAST;

    bool isQuick() const { return ISQUICK == QLatin1String("1"); }
    bool isDebit() const { return ISWITHDRAWDEPOSIT == QLatin1String("N"); }
    // "储蓄卡" or "信用卡".
    QString kindText() const;

    // The row of the card bound as `bindId` in `cards`; -1 when none is (or `bindId` is empty).
    template <class Card>
    static int rowOf(const QList<Card>& cards, const QString& bindId) {
        if (bindId.isEmpty()) return -1;
        for (int i = 0; i < cards.size(); ++i)
            if (cards[i].BIND_CRD_ID == bindId) return i;
        return -1;
    }

protected:
    void fill(const QJsonObject& element);
    static QString text(const QJsonObject& element, const char* key);
    // The elements of a "REC" list for which `keep` holds, in reply order.
    static QList<QJsonObject> elements(const QJsonValue& rec, const std::function<bool(const QJsonObject&)>& keep);
    static bool quickElement(const QJsonObject& element);
    static bool isDebitElement(const QJsonObject& element);
};
