#pragma once
#include <functional>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include "ServiceDouble.h"

namespace sd {

class AccountService;
class ServiceDouble;
struct Request;
struct Reply;

// The service-application side of the personal REST service: region lists (signed with
// the region-list digest or a session key), the code tables, service applications with
// their certificate photographs, and the online-purchase application (customer data and
// submission). Signatures and enciphered bodies are checked as the service does; a
// submitted application appears in the list.
class ServiceApplicationService : public QObject {
    Q_OBJECT
public:
    // Strings-table keys of the signature words, and the words this double publishes.
    static const QString kRegionPrefixKey, kFetchSaltKey, kNewSaltKey, kUpdateSaltKey;
    static const QString kRegionPrefix, kFetchSalt, kNewSalt, kUpdateSalt;

    struct Application {
        QHash<QString, QString> fields; // the submitted elements
        QString bussid, appno, createtime;
        QByteArray picture;             // the JPEG bytes, once uploaded
    };
    struct NetBuy {
        QString consNo, tel;
        QHash<QString, QString> fields;
    };

    ServiceApplicationService(ServiceDouble& service, AccountService& account);

    // The region of a code: its name and its parent's code (empty texts when unknown).
    static QString regionName(const QString& code);
    static QString regionParent(const QString& code);

    // What a test may look at or arrange.
    const QList<Application>& applications(const QString& phone) const;
    const QList<NetBuy>& netBuyApplications() const { return netBuys_; }
    // Every answer carries this result word instead (empty: answer normally).
    void setForcedResult(const QString& word) { forced_ = word; }
    // The next `times` calls of that kind are carried out, then their answer is lost: the
    // connection stays open and nothing comes (or `instead` comes: an error page, ...).
    enum class Call { Save, Picture, NetBuy };
    void loseAnswer(Call call, int times = 1, const Reply& instead = Reply::noAnswer()) {
        lost_[int(call)] = times;
        lostAs_[int(call)] = instead;
    }
    // A photograph is given back as this makes the text of a reply from the photograph as
    // uploaded (a service that re-saves it, or breaks its Base64 into lines); unset: its Base64.
    void setGivesBack(std::function<QByteArray(const QByteArray&)> text) { givesBack_ = std::move(text); }
    // Saves answer "succeed" alone, naming no application (it is filed all the same).
    void setBareSaveAnswer(bool bare) { bareSave_ = bare; }
    // A saved application is created at the double's clock's time, as the service dates it, or
    // at this time ("yyyyMMddHHmmss") once set (an empty text: the clock again).
    void setCreateTime(const QString& yyyyMMddHHmmss) { createTime_ = yyyyMMddHHmmss; }
    // The user files the entries of application `bussid` again elsewhere (another phone): a new
    // application without a photograph, numbered and created as one saved now. Its id; empty
    // when no such application stands.
    QString fileAgain(const QString& phone, const QString& bussid);

private:
    void install(ServiceDouble& service);
    QString phoneOf(const Request& r) const;
    std::optional<QHash<QString, QString>> decipherContent(const Request& r) const;

    Reply regions(const Request& r);
    Reply codeTables(const Request& r);
    Reply save(const Request& r);
    Reply update(const Request& r);
    Reply list(const Request& r);
    Reply fetch(const Request& r);
    Reply picture(const Request& r);
    Reply image(const Request& r);
    Reply consInform(const Request& r);
    Reply netBuy(const Request& r);
    // Numbered and created now, last in the phone's list.
    const Application& file(const QString& phone, const QHash<QString, QString>& fields);

    ServiceDouble* service_;
    AccountService* account_;
    QHash<QString, QList<Application>> applications_; // by phone
    QList<NetBuy> netBuys_;
    QString forced_;
    QHash<int, int> lost_; // answers still to lose, by call
    QHash<int, Reply> lostAs_; // what comes instead
    bool bareSave_ = false;
    QString createTime_;
    int nextNumber_ = 1;
    std::function<QByteArray(const QByteArray&)> givesBack_;
};

// Adds the service-application routes and their deployment strings (after the account
// service, whose sessions it honours).
ServiceApplicationService* installServiceApplicationService(ServiceDouble& service);

} // namespace sd
