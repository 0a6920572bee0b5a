/*
 * Builds indented debug text: searchAllSubviews walks the view tree depth-first, nesting tags with
 * frames. dictionary and array call value for each member, which recurses back into them for
 * nested containers.
 */
#include "WalvexDescription.h"
#include <QWidget>
#include "View.h"
#include "ViewFrame.h"

QString WalvexDescription::searchAllSubviews(const QWidget* view) {
    if (!view) return {};
    // Both "_" and "::" are stripped, so a namespaced class prints as one word.
    const QString name = QString::fromLatin1(view->metaObject()->className()).remove('_').remove(QStringLiteral("::"));
    const QRectF f = pf::frame(view);
    QString text = QStringLiteral("<%1 frame=\"{{%2, %3}, {%4, %5}}\">\n")
                       .arg(name).arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
    for (const QWidget* child : pf::subviews(view)) text += searchAllSubviews(child);
    return text + QStringLiteral("</%1>\n").arg(name);
}

QString WalvexDescription::value(const QJsonValue& v) {
    if (v.isObject()) return dictionary(v.toObject());
    if (v.isArray()) return array(v.toArray());
    if (v.isString()) return v.toString();
    // Seventeen significant digits keep a double's full value, e.g. 0.1 prints as
    // 0.10000000000000001.
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
    // Booleans print as 1 or 0, and null or undefined values print as "<null>".
    if (v.isBool()) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QStringLiteral("<null>");
}

QString WalvexDescription::withoutLastComma(QString text) {
    // For "{\n\ta = 1,\n}" this drops the comma after the last member. An empty container has no
    // comma and is left unchanged.
    const int comma = text.lastIndexOf(',');
    if (comma >= 0) text.remove(comma, 1);
    return text;
}

QString WalvexDescription::dictionary(const QJsonObject& object) {
    QString text = QStringLiteral("{\n");
    // QJsonObject iterates keys in sorted order, so members print alphabetically, not in reply
    // order.
    for (auto it = object.begin(); it != object.end(); ++it)
        text += QStringLiteral("\t%1 = %2,\n").arg(it.key(), value(it.value()));
    return withoutLastComma(text + '}');
}

QString WalvexDescription::array(const QJsonArray& array) {
    QString text = QStringLiteral("[\n");
    for (const QJsonValue& v : array) text += value(v) + QStringLiteral(",\n");
    return withoutLastComma(text + ']');
}
