#pragma once
#include <QStringList>

class QXUserConsRela;

// The purchase parameter array: the text items that describe one purchase between the
// purchase screen, the payment screen and the bank-card merchant XML.
//   0 customer number, 1 purchase organisation number, 2 mobile number (or empty),
//   3 "02" with card writing after payment, else "00",
//   4 "00" arrears first (PREPAYMODE 04/05), else "01" (remote top-up notice),
//   5 customer name, 6 amount in fen (payment screen), 7 merchant signing key (bank card).
// An array of at most 3 items (customer and organisation only) asks for the card panel.
class QXPurchaseParameters {
public:
    enum Item { ConsNo = 0, OrgNo, Phone, HasCardReader, TransType, ConsName, Amount, MerchantKey };
    static constexpr int kBaseItems = 6;
    static constexpr int kCardPanelMaxItems = 3;

    static QStringList create(const QXUserConsRela& cons, bool hasCard, const QString& phone);
    static QStringList cardOnly(const QXUserConsRela& cons);
    // The item, or an empty text when the array is shorter.
    static QString item(const QStringList& array, Item index) { return array.value(int(index)); }
    static bool paysArrearsFirst(const QStringList& array) { return item(array, TransType) == QLatin1String("00"); }
    static bool writesCard(const QStringList& array) { return item(array, HasCardReader) != QLatin1String("00"); }
};
