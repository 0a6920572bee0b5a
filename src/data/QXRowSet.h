#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

struct sqlite3_stmt;

// The rows of one query, read in full so that no statement or connection outlives
// the call. Cells are read by column index or by column name (exact, else ignoring
// case) with SQLite's own conversions; text reads NULL as "" so a record built from
// a row never holds an absent text. An unknown column reads as NULL.
class QXRowSet {
public:
    class Row {
    public:
        QString text(int column) const;
        QString text(const QString& column) const;
        int toInt(int column) const;
        int toInt(const QString& column) const;
        qint64 toInt64(int column) const;
        qint64 toInt64(const QString& column) const;
        double toDouble(int column) const;
        double toDouble(const QString& column) const;
        bool isNull(int column) const;
        bool isNull(const QString& column) const;
        // The value as stored: null, qint64, double, QString or QByteArray.
        QVariant value(int column) const;
        int columnCount() const { return int(cells_.size()); }

    private:
        friend class QXRowSet;
        struct Cell {
            int type = 0; // SQLite storage class; 0 when the column does not exist
            qint64 i = 0;
            double d = 0;
            QString text;
            QByteArray blob;
        };
        const Cell& cell(int column) const;
        int indexOf(const QString& column) const;
        std::shared_ptr<const QStringList> names_;
        QList<Cell> cells_;
    };

    QXRowSet() = default;
    // A failed query: no rows, ok() false.
    static QXRowSet failure(const QString& error);
    // Steps a prepared statement to its end (the caller finalizes it).
    static QXRowSet read(sqlite3_stmt* statement);

    bool ok() const { return error_.isNull(); }
    QString error() const { return error_; }
    QStringList columns() const { return names_ ? *names_ : QStringList(); }
    int size() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    const Row& at(int i) const { return rows_.at(i); }
    const Row& operator[](int i) const { return rows_.at(i); }
    QList<Row>::const_iterator begin() const { return rows_.cbegin(); }
    QList<Row>::const_iterator end() const { return rows_.cend(); }

private:
    std::shared_ptr<const QStringList> names_;
    QList<Row> rows_;
    QString error_;
};
