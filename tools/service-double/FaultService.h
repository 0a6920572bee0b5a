#pragma once
#include <QByteArray>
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

// The fault-report side of the personal REST service: the user's reports with their
// pictures, one picture in Base64, a new report (its texts in Base64) and the upload of a
// photograph to a report of the same user. A new report shows in the list at once, its
// uploads as its pictures.
class FaultService : public QObject {
    Q_OBJECT
public:
    enum class Call { List, Picture, Submit, Upload };
    struct Report {
        QHash<QString, QString> fields; // element name -> text, as the list shows them
        QStringList pictures;           // picture ids
        QString phone;
    };

    FaultService(ServiceDouble& service, AccountService& account);

    const QList<Report>& reports() const { return reports_; } // newest first
    QList<Report> reportsOf(const QString& phone) const;
    QByteArray picture(const QString& id) const { return pictures_.value(id); }
    int calls(Call call) const { return calls_.value(int(call)); }

    // The next `times` calls of that kind (< 0: all), after `skip` more, answer only this
    // result word.
    void fail(Call call, const QString& word, int times = -1, int skip = 0);
    void clearFailures() { failures_.clear(); }
    // The next `times` calls of that kind, after `skip` more, are carried out, then their
    // answer is lost: the connection stays open and nothing comes (or `instead` comes).
    void loseAnswer(Call call, int times = 1, int skip = 0, const Reply& instead = Reply::noAnswer()) {
        lost_[int(call)] = {QString(), times, skip};
        lostAs_[int(call)] = instead;
    }
    // A new report is dated by the double's clock at its filing, as the service dates it, or by
    // this time ("yyyy-MM-dd HH:mm:ss") once set (an empty text: the clock again).
    void setReportTime(const QString& time) { reportTime_ = time; }
    // The user files the entries of report `faultId` again elsewhere (another phone): a new
    // report without pictures, numbered and dated as one submitted now. Its id; empty when no
    // such report stands.
    QString fileAgain(const QString& faultId);
    // A report takes no more than `most` pictures: an upload past that answers
    // "parametererror" (< 0: no bound).
    void setMostPictures(int most) { mostPictures_ = most; }

    // Pictures are given back as this makes the text of a reply from the picture as uploaded (a
    // service that re-saves them, or breaks their Base64 into lines); unset: its Base64.
    void setGivesBack(std::function<QByteArray(const QByteArray&)> text) { givesBack_ = std::move(text); }

    // A small picture of the demo set (PNG or JPEG bytes).
    static QByteArray demoPicture(int index, const char* format);

private:
    struct Failure { QString word; int times; int skip; };
    void seedDemo();
    std::optional<Reply> failure(Call call);
    Reply answer(Call call, const Reply& reply);
    QString phoneOf(const Request& r) const;
    Reply list(const Request& r);
    Reply image(const Request& r);
    Reply submit(const Request& r);
    Reply upload(const Request& r);
    // Numbered and dated now, first in the list: its id.
    QString file(Report report);

    AccountService* account_;
    QList<Report> reports_;
    QHash<QString, QByteArray> pictures_;
    QHash<int, Failure> failures_;
    QHash<int, int> calls_;
    QHash<int, Failure> lost_; // answers to lose, by call
    QHash<int, Reply> lostAs_; // what comes instead
    QString reportTime_;
    int nextReport_ = 3;
    int nextPicture_ = 4;
    int mostPictures_ = -1;
    std::function<QByteArray(const QByteArray&)> givesBack_;
};

// Adds the fault routes (after the account service, whose sessions it honours).
FaultService* installFaultService(ServiceDouble& service);

} // namespace sd
