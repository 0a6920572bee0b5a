#pragma once
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>
#include "QXFaultRepairInform.h"

class QXXmlElement;

// Reads the fault service's XML replies. Holds no state.
//
//   const QList<QXFaultRepairInform> reports = QXFaultRepairParser::ParSerData(reply);
//   const QStringList r = QXFaultRepairParser::ParSerSubid(reply);   // {result, fault id}
class QXFaultRepairParser {
public:
    // The reports of "faults/entity" under the root, in document order; empty when the
    // bytes are not XML or hold no report.
    static QList<QXFaultRepairInform> ParSerData(const QByteArray& reply);
    // The result word of the root's "result" child: "succeed" when the service answered
    // as asked; empty when the bytes are not XML or carry no word.
    static QString ParSerResult(const QByteArray& reply);
    // {"/response/result", "/response/faultid"}, each "-" when missing or empty; an empty
    // list when the bytes are not XML.
    static QStringList ParSerSubid(const QByteArray& reply);
    // {"/response/result", "/response/resid"} by the same rules.
    static QStringList UploadImageParse(const QByteArray& reply);
    // A picture download's body is the picture in Base64 (QXPictureText); nothing for an
    // empty body or one that is not Base64.
    static std::optional<QByteArray> ParSerImageData(const QByteArray& reply);
    // The text of the first node the path selects relative to the element.
    static std::optional<QString> getNodeValue(const QXXmlElement& element, const QString& path);

private:
    static QStringList resultPair(const QByteArray& reply, const char* second);
};
