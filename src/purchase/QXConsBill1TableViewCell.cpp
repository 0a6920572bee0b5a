/*
 * Builds and fills one row of the bills screen: a left label over 60% of the screen width for the
 * month or time, and a right-aligned label for the signed amount. setItem picks the row's form by
 * which fields the detail carries and formats them with paymentTime and amount.
 */
#include "QXConsBill1TableViewCell.h"
#include <QRegularExpression>
#include "Font.h"
#include "Label.h"
#include "Screen.h"
#include "View.h"

namespace {
const QColor kGreyText(102, 102, 102);
const QColor kOwedRed(208, 51, 51);
const QColor kSystemGreen(0, 255, 0);
} // namespace

QXConsBill1TableViewCell::QXConsBill1TableViewCell(Style style, const QString& reuseIdentifier)
    : pf::TableViewCell(style, reuseIdentifier) {
    const double w = pf::Screen::width();
    pf::setBackgroundColor(this, QColor());
    left_ = new pf::Label(QRectF(10, 10, 0.6 * w - 20, 30), contentView());
    left_->setObjectName(QStringLiteral("lb_left"));
    left_->setFont(pf::systemFont(16));
    left_->setTextAlignment(Qt::AlignLeft);
    right_ = new pf::Label(QRectF(0.6 * w, 10, 0.4 * w - 10, 30), contentView());
    right_->setObjectName(QStringLiteral("lb_right"));
    right_->setTextAlignment(Qt::AlignRight);
}

QString QXConsBill1TableViewCell::paymentTime(const QString& d) {
    // Only a 14-character text is cut into groups of 4, 2, 2, 2, 2 and 2 characters; any other
    // length is shown as it stands.
    if (d.size() != 14) return d;
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.mid(0, 4), d.mid(4, 2), d.mid(6, 2), d.mid(8, 2), d.mid(10, 2), d.mid(12, 2));
}

QString QXConsBill1TableViewCell::amount(const QString& yuan) {
    static const QRegularExpression decimal(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?"));
    const QRegularExpressionMatch m = decimal.match(yuan);
    const QString whole = m.captured(2), fraction = m.captured(3);
    if (whole.isEmpty() && fraction.isEmpty()) return QStringLiteral("0.00");
    // The whole part is cut to 15 digits so the fen value stays within qint64, and the fraction is
    // padded or cut to two digits. Example: "12.345" gives 12 * 100 + 34 = 1234, and the third
    // digit 5 rounds it up to 1235, shown as "12.35".
    qint64 fen = whole.left(15).toLongLong() * 100 + fraction.leftJustified(2, QLatin1Char('0')).left(2).toLongLong();
    if (fraction.size() > 2 && fraction.at(2) >= QLatin1Char('5')) ++fen;
    // A minus sign is dropped when the amount rounds to zero, so "-0.001" shows "0.00".
    const bool negative = m.captured(1) == QLatin1String("-") && fen != 0;
    return QString::asprintf("%s%lld.%02lld", negative ? "-" : "", fen / 100, fen % 100);
}

void QXConsBill1TableViewCell::setItem(const QXConsBillDetail& item) {
    // A detail that carries both an owed amount with its month and a payment is shown as a bill.
    if (!item.own_amt().isEmpty() && !item.rcvbl_ym().isEmpty()) {
        left_->setText(item.rcvbl_ym());
        left_->setTextColor(kGreyText);
        right_->setText(QLatin1Char('-') + amount(item.own_amt()));
        right_->setTextColor(kOwedRed);
    } else if (!item.charge_date().isEmpty() && !item.rcv_amt().isEmpty()) {
        left_->setText(paymentTime(item.charge_date()));
        left_->setTextColor(kGreyText);
        right_->setText(QLatin1Char('+') + amount(item.rcv_amt()));
        right_->setTextColor(kSystemGreen);
    } else {
        left_->setText(QString());
        right_->setText(QString());
    }
}
