#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class QWidget;

// Readable debug texts of the wallet's views and reply containers.
class WalvexDescription {
public:
    // "<Class frame="{{x, y}, {w, h}}">\n", the subviews' texts, "</Class>\n"; class names
    // without "_".
    static QString searchAllSubviews(const QWidget* view);
    // "{\n", "\t<key> = <value>,\n" a member, "}", the last "," taken out.
    static QString dictionary(const QJsonObject& object);
    // "[\n", "<value>,\n" an element, "]", the last "," taken out.
    static QString array(const QJsonArray& array);

private:
    static QString value(const QJsonValue& value);
    static QString withoutLastComma(QString text);
};
