#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include "QXConsReadElectric.h"
#include "QXHisMeterRead.h"

// The consumption figures derived on the device from meter readings: differences of
// registers, the tariff tiers (180 and 280 kWh a month), the register grade, the saving
// score and the comparison with other households. Pure functions of their inputs.
// All arithmetic is in double precision: single precision puts "%.2f" figures off by
// a cent once readings pass about 16,000 kWh.
class QXConsumptionCalc {
public:
    static constexpr double kTier1Limit = 180.0;
    static constexpr double kTier2Limit = 280.0;

    // The number at the start of a text (leading blanks skipped); 0 when there is none
    // (the empty text, "(null)", "-").
    static double number(const QString& text);
    // A text that is wholly a decimal number (blanks around it allowed).
    static std::optional<double> strictNumber(const QString& text);
    // "%.2f".
    static QString format2(double value);
    // a - b of two register texts, "%.2f".
    static QString difference(const QString& a, const QString& b);

    // Sets READ_LADDER1 and READ_LADDER2 of a month from its READ_TOTAL text:
    // up to 180 none; above 180 up to 280 the part above 180; above 280 "100" and the
    // part above 280. Fields outside the tier stay null.
    static void applyTiers(QXHisMeterRead& month);

    // Grade of a reading's cumulative registers: peak above flat "差", else flat above
    // valley "良", else "优".
    static QString grade(const QXConsReadElectric& reading);

    // Saving score of a month, 0 to 100.
    static double score(const QXHisMeterRead& month);

    // One band of the household distribution: monthly uses above rangeStart up to rangeEnd.
    struct Band {
        double rangeStart = 0;
        double rangeEnd = 10;
        double consPercent = 0;
        double totalPercent = 100;
    };
    // The share of households that use more than `total` (per cent, "%.f") and the
    // grade points ("%d"), from the first band whose start is above `total` (the
    // default band when there is none).
    static QStringList householdComparison(double total, const Band& band);

    // Month rows from month-end readings given newest first: the oldest is the base,
    // each later complete reading gives the row from the base to it and becomes the
    // next base; incomplete readings (a "(null)" total, peak, flat or valley register)
    // are skipped; rows with negative use are left out but still move the base.
    static QList<QXHisMeterRead> monthRows(const QList<QXConsReadElectric>& newestFirst);

    // The text means "no value" in a stored row.
    static bool isNullText(const QString& text) { return text.isNull() || text == QLatin1String("(null)"); }
};
