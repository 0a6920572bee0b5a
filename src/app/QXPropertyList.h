#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

// Reads property-list XML files (the application's own resources) through the XML
// layer: arrays become QVariantList, dictionaries QVariantMap, strings QString,
// integers qlonglong, reals double, true/false bool. Anything unreadable is an invalid
// QVariant, never a failure.
class QXPropertyList {
public:
    static QVariant parse(const QByteArray& bytes);
    static QVariant readFile(const QString& path);
};
