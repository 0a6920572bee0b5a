/*
 * Sends the fault-repair requests through the base REST DAO, each carrying the session key. It
 * keeps downloaded fault pictures as files in a folder of the caches directory. Ids enter request
 * paths through QXNetRequest::pathSegment, and the cache reaches every file through
 * cacheFileName(), so one id always maps to one file. strortImage writes a file, isExitstImageFile
 * and imageById read it back, and getImageById re-encodes it as bytes.
 */
#include "QXFaultRepairDAO.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSaveFile>
#include "Paths.h"
#include "QXNetRequest.h"
#include "QXTool.h"

QXFaultRepairDAO::QXFaultRepairDAO(QObject* parent) : QXServiceRestDAO(parent) {}

QXFaultRepairDAO::~QXFaultRepairDAO() = default;

void QXFaultRepairDAO::requestFaultRepairList(const QString& sessionKey) {
    send(lookedUp("newbusi/fault/all"), QStringLiteral("GET"), {{QStringLiteral("session_key"), sessionKey}});
}

void QXFaultRepairDAO::requestFaultRepairImage(const QString& sessionKey, const QString& pictureId) {
    send(lookedUp("newbusi/fault/attach/") + QXNetRequest::pathSegment(pictureId), QStringLiteral("GET"),
         {{QStringLiteral("session_key"), sessionKey}});
}

void QXFaultRepairDAO::submittext(const QString& sessionKey, const QString& consNo, const QString& consName,
                                  const QString& cityCode, const QString& countyCode, const QString& urban,
                                  const QString& contactAddr, const QString& contactName, const QString& contactNumber,
                                  const QString& gps, const QString& subScribe) {
    // The description goes as the UTF-8 body of the PUT; the other fields go as parameters.
    send(lookedUp("newbusi/fault/") + QStringLiteral("001"), QStringLiteral("PUT"),
         {{QStringLiteral("session_key"), sessionKey},
          {QStringLiteral("custno"), consNo},
          {QStringLiteral("custname"), consName},
          {QStringLiteral("citycode"), cityCode},
          {QStringLiteral("countycode"), countyCode},
          {QStringLiteral("urbanruralflag"), urban},
          {QStringLiteral("contactaddr"), contactAddr},
          {QStringLiteral("contactname"), contactName},
          {QStringLiteral("tel"), contactNumber},
          {QStringLiteral("gps"), gps}},
         subScribe.toUtf8());
}

void QXFaultRepairDAO::submitUploadImage(const QString& sessionKey, const QString&, const QString& faultId,
                                         const QByteArray& imageData) {
    send(lookedUp("newbusi/fault/attach/") + QStringLiteral("pic/") + QXNetRequest::pathSegment(faultId),
         QStringLiteral("POST"), {{QStringLiteral("session_key"), sessionKey}}, imageData);
}

// --- picture cache -----------------------------------------------------------------------

QString QXFaultRepairDAO::cacheDirectory() {
    return pf::Paths::cachesDirectory() + QLatin1Char('/') + QLatin1String(kCacheFolder);
}

QString QXFaultRepairDAO::cacheFileName(const QString& pictureId) {
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9._-]+$"));
    // An id is used as the name only if it is short enough, does not start with a dot, and holds
    // only letters, digits, '.', '_' or '-'. So "a1_b.jpg" stays, while "../x" or an over-long id
    // becomes the text QXTool::getMD5FromString gives.
    if (pictureId.size() <= kMaxNameLength && !pictureId.startsWith(QLatin1Char('.')) && safe.match(pictureId).hasMatch())
        return pictureId;
    return QXTool::getMD5FromString(pictureId);
}

namespace {
QString cachePath(const QString& pictureId) {
    return QXFaultRepairDAO::cacheDirectory() + QLatin1Char('/') + QXFaultRepairDAO::cacheFileName(pictureId);
}
} // namespace

bool QXFaultRepairDAO::isExitstImageFile(const QString& pictureId) {
    // An empty id never has a file.
    if (pictureId.isEmpty()) return false;
    return QFileInfo(cachePath(pictureId)).isFile();
}

QImage QXFaultRepairDAO::imageById(const QString& pictureId) {
    if (!isExitstImageFile(pictureId)) return {};
    // A file that cannot be decoded gives a null image.
    return QImage(cachePath(pictureId));
}

QByteArray QXFaultRepairDAO::getImageById(const QString& pictureId) {
    const QImage image = imageById(pictureId);
    if (image.isNull()) return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // PNG is tried first. If it fails, the buffer is emptied and rewound before a JPEG at quality
    // 100 is tried, and empty bytes mean both failed.
    if (image.save(&buffer, "PNG")) return out;
    out.clear();
    buffer.seek(0);
    return image.save(&buffer, "JPEG", 100) ? out : QByteArray();
}

bool QXFaultRepairDAO::strortImage(const QString& pictureId, const QByteArray& data) {
    if (pictureId.isEmpty() || !QDir().mkpath(cacheDirectory())) return false;
    const QString path = cachePath(pictureId);
    // The old file goes first, and QSaveFile replaces the target only on commit. So a short or
    // failed write returns false and leaves no cache file for the id.
    QFile::remove(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) return false;
    return file.commit();
}
