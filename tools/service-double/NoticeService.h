#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

namespace sd {

class ServiceDouble;
struct Request;
struct Reply;

// The power-cut notices of the personal REST service: the notices of a supply
// organisation (header orgno), the notices a signed-in customer follows, following and
// unfollowing (header noticeid), and the on-site report pages on the service's host.
// Also the share page and the public-service page of the utility's mobile web site.
class NoticeService : public QObject {
    Q_OBJECT
public:
    struct Notice {
        QString id, orgNo, cityCode, start, over, status, expect, kind, scope, annid;
        bool hasStatus = false;
    };
    static const QString kReportPath;        // "/appv2/notice_ann.jsp"
    static const QString kSharePath;         // "/hydh5/index.jsp" on the mobile web site
    static const QString kPublicServicePath; // "/wxlh/ggfw.html" on the mobile web site

    explicit NoticeService(ServiceDouble& service);

    const QList<Notice>& notices() const { return notices_; }
    void setNotices(const QList<Notice>& notices) { notices_ = notices; }
    QStringList followed(const QString& phone) const;
    void follow(const QString& phone, const QString& noticeId) { followed_[phone] << noticeId; }
    // Every notice answer carries this result word instead (empty: answer normally).
    void setForcedResult(const QString& word) { forced_ = word; }

private:
    Reply organisationNotices(const Request& r) const;
    Reply myNotices(const Request& r) const;
    Reply changeFocus(const Request& r, bool add);
    Reply report(const Request& r) const;
    const Notice* find(const QString& id) const;

    ServiceDouble* service_;
    QList<Notice> notices_;
    QHash<QString, QStringList> followed_; // by phone, in the order followed
    QString forced_;
};

NoticeService* installNoticeService(ServiceDouble& service);

} // namespace sd
