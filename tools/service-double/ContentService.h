#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace sd {

class ServiceDouble;
struct Request;
struct Reply;

// The published-content service: the version check (published version of every content
// type and the splash description), the content download by types and versions (on the
// personal REST service's path) and the splash image. Replies are XML with a "result"
// child of the root; the splash image is a PNG made here.
class ContentService : public QObject {
    Q_OBJECT
public:
    // Strings-table keys shared with the application.
    static const QString kVersionAddressKey; // whole address of the version check
    static const QString kSplashAddressKey;  // splash address, the image name follows it
    static const QString kRestBaseKey;       // the personal REST base
    static const QString kRestPath;          // "/appv2/services/rest/"
    static const QString kVersionPath;       // path of the version check
    static const QString kContentPath;       // path of the content download
    static const QString kSplashPath;        // path prefix of the splash image

    struct Article { int sequenceNo; QString title; QString content; QString isDelete = QStringLiteral("0"); };
    struct Ladder { int ladderNo; QString level; QString addPrice; };
    struct Period { QString type; QString monthScope; QString priceF; QString priceP; QString priceG; };
    struct Org { QString orgNo; QString name; QString area; QString useState; QString parent; };

    explicit ContentService(ServiceDouble& service);

    // The published versions, in the order the version reply lists them.
    QString version(const QString& type) const;
    void setVersion(const QString& type, const QString& version);
    // The splash description's version and image name; the image answers under that name.
    QString splashVersion() const { return splashVersion_; }
    QString splashId() const { return splashId_; }
    void setSplash(const QString& version, const QString& sid);
    QByteArray splashImage() const { return splashImage_; }

    // The published content (tests may change it).
    QList<Article> guides;
    QList<Article> generals;
    QList<Ladder> ladders;
    QList<Period> periods;
    QList<Org> orgs;
    QString agreement;

    // Content types this service publishes.
    static const QStringList kTypes;

private:
    void seed();
    Reply versionCheck(const Request& r) const;
    Reply content(const Request& r) const;
    Reply splash(const Request& r) const;

    QList<QPair<QString, QString>> versions_;
    QString splashVersion_;
    QString splashId_;
    QByteArray splashImage_;
};

// Adds the content routes and their deployment strings to the double.
ContentService* installContentService(ServiceDouble& service);

} // namespace sd
