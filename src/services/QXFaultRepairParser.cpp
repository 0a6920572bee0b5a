/*
 * Turns the fault service's XML replies into records, result words and id pairs. Each public
 * reader parses the bytes again with QXXmlDocument and returns an empty value when they are not
 * valid XML. ParSerData fills each record from a table of member pointers and element names, and
 * adds the picture entries found under each report. ParSerSubid and UploadImageParse share
 * resultPair and differ only in the second element they read.
 */
#include "QXFaultRepairParser.h"
#include "QXPictureText.h"
#include "QXXmlDocument.h"

namespace {
// Field of the record and the entity's child element that fills it.
struct FieldSource {
    // A member pointer into QXFaultRepairInform, so one loop can fill the record's text fields by
    // name.
    QString QXFaultRepairInform::*field;
    const char* element;
};
// Each entry is read independently of the others, so their order here does not change the result.
const FieldSource kFields[] = {
    {&QXFaultRepairInform::faultid, "faultid"},
    {&QXFaultRepairInform::fault_date, "fault_date"},
    {&QXFaultRepairInform::consname, "consname"},
    {&QXFaultRepairInform::contact_person, "contact_person"},
    {&QXFaultRepairInform::fault_reportdata, "fault_reportdate"},
    {&QXFaultRepairInform::urbanruralflag, "urbanruralflag"},
    {&QXFaultRepairInform::fault_desc, "fault_desc"},
    {&QXFaultRepairInform::accountid, "contact_phone"},
    {&QXFaultRepairInform::fault_addr, "fault_addr"},
    {&QXFaultRepairInform::faulttype, "faulttype"},
    {&QXFaultRepairInform::consno, "consno"},
    {&QXFaultRepairInform::city, "city"},
    {&QXFaultRepairInform::cityname, "cityname"},
    {&QXFaultRepairInform::county, "county"},
    {&QXFaultRepairInform::countyname, "countyname"},
    {&QXFaultRepairInform::gps, "gps"},
};

// Built in the order restype, resid, getimage, stopping at the first missing value: an
// entry without both never reads "getimage" "0", so no page loads it.
QXTextMap pictureEntry(const QXXmlElement& entity) {
    QXTextMap entry;
    const auto restype = QXFaultRepairParser::getNodeValue(entity, QStringLiteral("restype"));
    if (!restype) return entry;
    entry.insert(QStringLiteral("restype"), *restype);
    const auto resid = QXFaultRepairParser::getNodeValue(entity, QStringLiteral("resid"));
    if (!resid) return entry;
    entry.insert(QStringLiteral("resid"), *resid);
    entry.insert(QStringLiteral("getimage"), QStringLiteral("0"));
    return entry;
}
} // namespace

std::optional<QString> QXFaultRepairParser::getNodeValue(const QXXmlElement& element, const QString& path) {
    return element.textAt(path);
}

QList<QXFaultRepairInform> QXFaultRepairParser::ParSerData(const QByteArray& reply) {
    QList<QXFaultRepairInform> out;
    const QXXmlDocument doc = QXXmlDocument::parse(reply);
    if (!doc.isValid()) return out;
    // Only entities found by the "faults/entity" path from the root become records. Each record is
    // built from scratch, so no field carries over from the previous report.
    for (const QXXmlElement& entity : doc.root().select(QStringLiteral("faults/entity"))) {
        QXFaultRepairInform record;
        for (const FieldSource& f : kFields) {
            const QXXmlElement child = entity.firstChild(QString::fromLatin1(f.element));
            // Only the first child with that name is read; any later duplicate is ignored.
            if (!child.isNull()) record.*f.field = child.text();
        }
        const QList<QXXmlElement> pictures = entity.select(QStringLiteral("res/entity"));
        // When a report has no res/entity, imagelist stays unset rather than holding an empty
        // list, which is why readers fall back with value_or.
        if (!pictures.isEmpty()) {
            QList<QXTextMap> list;
            for (const QXXmlElement& picture : pictures) list << pictureEntry(picture);
            record.imagelist = list;
        }
        out << record;
    }
    return out;
}

QString QXFaultRepairParser::ParSerResult(const QByteArray& reply) {
    const QXXmlDocument doc = QXXmlDocument::parse(reply);
    // Bytes that are not XML and a missing result element both give an empty string, which callers
    // then compare against "succeed".
    if (!doc.isValid()) return {};
    return getNodeValue(doc.root(), QStringLiteral("result")).value_or(QString());
}

QStringList QXFaultRepairParser::resultPair(const QByteArray& reply, const char* second) {
    const QXXmlDocument doc = QXXmlDocument::parse(reply);
    if (!doc.isValid()) return {};
    QStringList out;
    // These paths are absolute from the document, unlike ParSerResult, which reads a child of the
    // root. With second set to "faultid", the paths are /response/result and /response/faultid.
    for (const QString& path : {QStringLiteral("/response/result"), QStringLiteral("/response/") + QLatin1String(second)}) {
        const QString text = doc.textAt(path).value_or(QString());
        // Missing and empty texts both become "-", so valid XML always yields two entries. For
        // example, <response><result>succeed</result></response> gives {"succeed", "-"}.
        out << (text.isEmpty() ? QStringLiteral("-") : text);
    }
    return out;
}

QStringList QXFaultRepairParser::ParSerSubid(const QByteArray& reply) { return resultPair(reply, "faultid"); }

QStringList QXFaultRepairParser::UploadImageParse(const QByteArray& reply) { return resultPair(reply, "resid"); }

// Decoding is left to QXPictureText; this method adds nothing to it.
std::optional<QByteArray> QXFaultRepairParser::ParSerImageData(const QByteArray& reply) {
    return QXPictureText::decode(reply);
}
