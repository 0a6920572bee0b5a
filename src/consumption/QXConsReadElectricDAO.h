#pragma once
#include <QList>
#include "QXBaseDAO.h"
#include "QXConsReadElectric.h"
#include "QXConsReadStore.h"

// Plain access to the meter readings of ConsReadElectric.
class QXConsReadElectricDAO : public QXBaseDAO {
    Q_OBJECT
public:
    explicit QXConsReadElectricDAO(QObject* parent = nullptr) : QXBaseDAO(parent), reads_(*this) {}

    // Every row, in table order (the argument is not used).
    QList<QXConsReadElectric> resultSet(const QString& unused = QString()) {
        Q_UNUSED(unused);
        return reads_.all();
    }
    void insertObject(const QXConsReadElectric& reading) { insertWithValues(reading.values()); }
    // Inserts a reading only when its customer number has none of that day.
    bool insertWithValues(const QXConsReadElectric::Values& values) {
        enum { ConsNo = 0, ReadDate = 11 };
        return !reads_.exists(values[ConsNo], values[ReadDate]) && reads_.insertReadWithValues(values);
    }
    bool updateAtRow(int rowId, const QXConsReadElectric::Values& values) { return reads_.updateReadAtRow(rowId, values); }
    bool deleteAtRow(int rowId) { return reads_.deleteReadAtRow(rowId); }

private:
    QXConsReadStore reads_;
};
