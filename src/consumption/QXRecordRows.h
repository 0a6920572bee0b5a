#pragma once
#include <QStringList>
#include <QVariantList>
#include <array>
#include "QXRowSet.h"

// Moving text records in and out of their tables by column position. A null text is
// written as "(null)", the stored form of a value that was never supplied, which
// the readers compare against; a NULL column reads back as "".
class QXRecordRows {
public:
    static QVariant stored(const QString& text) {
        return text.isNull() ? QVariant(QStringLiteral("(null)")) : QVariant(text);
    }

    // The first `count` texts of a record, as bound values.
    template <class Values>
    static QVariantList binds(const Values& values, std::size_t count) {
        QVariantList out;
        out.reserve(qsizetype(count));
        for (std::size_t i = 0; i < count; ++i) out.append(stored(values[i]));
        return out;
    }

    // "A,B,C" and "?,?,?" for the first `count` columns.
    template <std::size_t N>
    static QString columnList(const std::array<const char*, N>& columns, std::size_t count) {
        QStringList names;
        for (std::size_t i = 0; i < count; ++i) names << QLatin1String(columns[i]);
        return names.join(QLatin1Char(','));
    }
    static QString placeholders(std::size_t count) {
        QStringList marks;
        for (std::size_t i = 0; i < count; ++i) marks << QStringLiteral("?");
        return marks.join(QLatin1Char(','));
    }

    // A record through its constructor from a row read with "SELECT *": the row id in
    // column 0, then the constructor's texts from column 1 on.
    template <class Record>
    static Record record(const QXRowSet::Row& row) {
        std::array<QString, Record::kConstructorCount> values{};
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = row.text(int(i) + 1);
        return Record(row.toInt(0), values);
    }

    template <class Record>
    static QList<Record> records(const QXRowSet& rows) {
        QList<Record> out;
        out.reserve(rows.size());
        for (const auto& row : rows) out.append(record<Record>(row));
        return out;
    }
};
