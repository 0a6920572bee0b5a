#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include "QXServiceRestDAO.h"

// The four requests of the fault service and the picture cache. Every request goes to
// the personal REST base with the session key as a header; the reply bytes reach the
// delegate unchanged (the page parses them with QXFaultRepairParser and tells replies
// apart by what it asked for last).
//
//   dao = new QXFaultRepairDAO(this);
//   dao->setDelegate(this);
//   dao->requestFaultRepairList(AppDelegate::App()->sessionKey());
//
// The picture cache is the folder kCacheFolder of the caches directory, one file a
// picture id. Ids come from the service, so a file is named by the id only when the id is
// a plain file name (kSafeName, no leading ".", at most kMaxNameLength characters);
// any other id is stored under the hex MD5 of the id, so no id reaches outside the folder.
class QXFaultRepairDAO : public QXServiceRestDAO {
    Q_OBJECT
public:
    static constexpr const char* kCacheFolder = "FaultImages";
    static constexpr int kMaxNameLength = 100;

    explicit QXFaultRepairDAO(QObject* parent = nullptr);
    ~QXFaultRepairDAO() override;

    void requestFaultRepairList(const QString& sessionKey);
    // The picture of a report's picture entry ("resid"), not the report's id.
    void requestFaultRepairImage(const QString& sessionKey, const QString& pictureId);
    // A new report; the values go unchanged (the form encodes them), SubScribe as the body.
    void submittext(const QString& sessionKey, const QString& consNo, const QString& consName, const QString& cityCode,
                    const QString& countyCode, const QString& urban, const QString& contactAddr,
                    const QString& contactName, const QString& contactNumber, const QString& gps,
                    const QString& subScribe);
    // One photograph for a submitted report; `type` is not sent.
    void submitUploadImage(const QString& sessionKey, const QString& type, const QString& faultId,
                           const QByteArray& imageData);

    // The cache.
    static QString cacheDirectory();
    static QString cacheFileName(const QString& pictureId);
    static bool isExitstImageFile(const QString& pictureId);
    // The cached picture as PNG (JPEG when PNG cannot be made); empty when the file is
    // missing or is no image.
    static QByteArray getImageById(const QString& pictureId);
    // The cached picture decoded; null when the file is missing or is no image.
    static QImage imageById(const QString& pictureId);
    // Replaces the file of that id; false when it could not be written.
    static bool strortImage(const QString& pictureId, const QByteArray& data);
};
