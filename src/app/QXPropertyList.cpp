/*
 * Parses property-list XML into nested QVariants. The root must be a plist element, and its first
 * child is converted by element name.
 */
#include "QXPropertyList.h"
#include <QFile>
#include <QVariantList>
#include <QVariantMap>
#include "QXXmlDocument.h"

namespace {

QVariant value(const QXXmlElement& e) {
    const QString kind = e.name();
    if (kind == QLatin1String("string")) return e.text();
    // Integer or real text that is not a number becomes 0 instead of an error.
    if (kind == QLatin1String("integer")) return e.text().trimmed().toLongLong();
    if (kind == QLatin1String("real")) return e.text().trimmed().toDouble();
    if (kind == QLatin1String("true")) return true;
    if (kind == QLatin1String("false")) return false;
    if (kind == QLatin1String("array")) {
        QVariantList list;
        for (const QXXmlElement& child : e.children()) list.append(value(child));
        return list;
    }
    if (kind == QLatin1String("dict")) {
        QVariantMap map;
        const QList<QXXmlElement> children = e.children();
        // Children are read in pairs. A pair whose first element is not "key" is skipped, a
        // trailing unpaired element is ignored, and a repeated key keeps its last value.
        for (int i = 0; i + 1 < children.size(); i += 2)
            if (children[i].name() == QLatin1String("key")) map.insert(children[i].text(), value(children[i + 1]));
        return map;
    }
    // Unknown element names give an invalid QVariant, which still takes its slot inside an array.
    return {};
}

} // namespace

QVariant QXPropertyList::parse(const QByteArray& bytes) {
    const QXXmlDocument doc = QXXmlDocument::parse(bytes);
    const QXXmlElement root = doc.root();
    if (root.isNull() || root.name() != QLatin1String("plist")) return {};
    const QList<QXXmlElement> children = root.children();
    // Only the plist's first child is read; any later children are ignored.
    return children.isEmpty() ? QVariant() : value(children.first());
}

QVariant QXPropertyList::readFile(const QString& path) {
    QFile file(path);
    // An empty path, or a file that cannot be opened, gives an invalid QVariant.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    return parse(file.readAll());
}
