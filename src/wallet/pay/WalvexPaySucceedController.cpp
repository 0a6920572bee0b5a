/*
 * Builds the succeed screen from the properties its creator set. It draws the band with
 * messageStr, then white rows for the merchant name, the amount, and the order and transaction
 * numbers, with the done button below. amountText turns the yuan text into a two-decimal amount
 * using integer fen instead of floating point.
 */
#include "WalvexPaySucceedController.h"
#include <QRegularExpression>
#include "Font.h"
#include "Label.h"
#include "TopTableViewCell.h"
#include "WalvexMoney.h"
#include "WalvexPayParts.h"

WalvexPaySucceedController::WalvexPaySucceedController(QObject* parent)
    : WalvexPayResultController(QStringLiteral("succeed"), parent) {
    setObjectName(QStringLiteral("WalvexPaySucceedController"));
}

QString WalvexPaySucceedController::amountText(const QString& yuan) {
    // The pattern accepts an optional minus sign, integer digits and an optional fraction, with
    // blanks around them. Text with no digits on either side of the point, such as "." or "-",
    // gives "0.00".
    static const QRegularExpression number(QStringLiteral("^\\s*(-?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    const auto m = number.match(yuan);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return QStringLiteral("0.00");
    const QString digits = m.captured(3);
    // The fraction is padded with zeros and cut to two digits, so "3.5" gives 300 + 50 = 350 fen
    // and "12" gives 1200.
    qint64 fen = m.captured(2).toLongLong() * 100 + (digits + QStringLiteral("00")).left(2).toLongLong();
    // Only the third fraction digit decides rounding: "1.005" gives 101 fen, "1.994" stays 199,
    // and "1.0049" gives 100.
    if (digits.size() > 2 && digits[2] >= QLatin1Char('5')) ++fen; // rounds half up, like "%.2f" mostly does
    // The sign is applied after rounding, so "-1.005" gives -101 fen.
    return WalvexMoney::yuan(m.captured(1).isEmpty() ? fen : -fen);
}

void WalvexPaySucceedController::viewDidLoad() {
    WalvexPayResultController::viewDidLoad();
    const double w = WalvexPayParts::screenWidth();
    // headlineX 10 leaves the headline 20 points narrower than the screen.
    addBand(QStringLiteral("pay succeed_ic@2x.png"), messageStr, 10);
    const QFont font = pf::systemFont(15);

    QWidget* merchantRow = whiteRow(QRectF(0, 150, w, 50));
    WalvexPayParts::label(merchantRow, QRectF(20, 10, 100, 30), font, Qt::gray)->setText(QStringLiteral("商户名称"));
    payNum = WalvexPayParts::label(merchantRow, QRectF(120, 10, 100, 30), font, Qt::gray);
    payNum->setObjectName(QStringLiteral("payNum"));
    payNum->setText(TopTableViewCell::merchantName());

    QWidget* amountRow = whiteRow(QRectF(0, 200, w, 50));
    WalvexPayParts::label(amountRow, QRectF(20, 10, 100, 30), font, Qt::gray)->setText(QStringLiteral("交易金额"));
    vouNUm = WalvexPayParts::label(amountRow, QRectF(120, 10, 100, 30), font, Qt::gray);
    vouNUm->setObjectName(QStringLiteral("vouNUm"));
    vouNUm->setText(amountText(payNumStr));

    // One 102-point white row backs both number lines, which sit 52 points apart as labels on
    // view() over it.
    whiteRow(QRectF(0, 250, w, 102));
    const QStringList captions{QStringLiteral("商户订单号"), QStringLiteral("交易流水号")};
    const QStringList values{oderId, payNo};
    const QStringList names{QStringLiteral("oderId"), QStringLiteral("payNo")};
    for (int i = 0; i < 2; ++i) {
        WalvexPayParts::label(view(), QRectF(20, 250 + 52 * i, 100, 50), font, Qt::gray)->setText(captions[i]);
        auto* value = WalvexPayParts::label(view(), QRectF(120, 252 + 52 * i, w - 130, 50), font, Qt::gray);
        value->setObjectName(names[i]);
        // The order and transaction numbers can be long, so fitText shrinks their font until each
        // fits its w - 130 width.
        WalvexPayParts::fitText(value, values[i], font);
    }
    // The done button sits at 370, below the last row, which ends at 250 + 102 = 352.
    addDoneButton(370);
}
