#pragma once
#include <QList>
#include <QString>
#include "QXConsReadElectric.h"

class QXBaseDAO;

// The meter readings of ConsReadElectric, one row per customer number and reading day,
// as the balance cache, its plain access class and the history page's cache use them.
class QXConsReadStore {
public:
    explicit QXConsReadStore(QXBaseDAO& dao) : dao_(dao) {}

    // Inserts a reading of a day not stored yet; else updates the row the record names
    // by its own row id (a record from a reply, row id 0, changes nothing).
    void insertReadObject(const QXConsReadElectric& reading);
    bool exists(const QString& consNo, const QString& readDate);
    // The twenty texts in column order.
    bool insertReadWithValues(const QXConsReadElectric::Values& values);
    bool updateReadAtRow(int rowId, const QXConsReadElectric::Values& values);
    bool deleteReadAtRow(int rowId);

    // Readings with a total whose READ_DATE compares to `date` by the operator ("<",
    // "<=", "=", ">=", ">", "<>", "like"), ordered by day ("asc" or "desc"), at most
    // `count`. An operator or order outside these gives the empty list.
    QList<QXConsReadElectric> resultReadSet(const QString& consNo, const QString& date, const QString& comparison,
                                            const QString& order, int count);
    // Readings with a total whose READ_DATE compares to the pattern "%25" by the operator
    // ("like": the month-end readings) and is not before `date`.
    QList<QXConsReadElectric> resultMonthReadSet(const QString& consNo, const QString& date,
                                                 const QString& comparison, const QString& order, int count);
    // Every row, in table order.
    QList<QXConsReadElectric> all();

private:
    QXBaseDAO& dao_;
};
