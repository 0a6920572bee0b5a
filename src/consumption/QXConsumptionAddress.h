#pragma once
#include <QString>
#include <QStringList>

// Addresses of the balance and history services: the personal REST base followed by
// path words joined by "/". The base and every word are looked up in the strings table
// with the literal itself as key; the trailing argument (a customer number or a task
// id) goes as one encoded path segment.
class QXConsumptionAddress {
public:
    static QString make(const QStringList& words, const QString& argument = QString());
};
