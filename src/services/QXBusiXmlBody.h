#pragma once
#include <QHash>
#include <QString>

using QXTextMap = QHash<QString, QString>;

// The plain XML documents of a service application and of an online-purchase
// application: one line, the declaration, then <content type="map"> with the children
// in the service's order. A key the values lack reads "(null)", as the service expects.
// Typed texts can never break the document: & < > are escaped in plain elements and a
// "]]>" inside a CDATA section is split over two sections; other text stays byte for byte.
class QXBusiXmlBody {
public:
    static QString application(const QXTextMap& values);
    // A single blank when there are no values.
    static QString netBuy(const QXTextMap& values);

    static QString plainElement(const QString& name, const QString& text);
    static QString cdataElement(const QString& name, const QString& text);

private:
    struct Child {
        const char* element;
        const char* key;
        bool cdata;
    };
    template <size_t N> static QString document(const Child (&children)[N], const QXTextMap& values);
};
