#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include "QXBusiXmlBody.h"
#include "QXFiledSubmissions.h"
#include "QXOpenSubmission.h"
#include "QXPhotoLook.h"
#include "QXRequestDelegate.h"

class QXBaseTabItemViewController;

// The steps of one account's service application or fault report, from the first 提交 until
// its outcome is settled, bound to that submission rather than to the form that shows it:
// the list read right before each save leaves (so that a look-up after a lost answer never takes
// an earlier record for it), its being written down before the save leaves, the save and its
// answer, its photographs, the look-up by what it was saved with, and settling.
//
// A form shows one road (`show`) and hands it what the form holds at each 提交 (`submit`);
// the road answers with an outcome, which the form turns into its own texts. The road owns
// its requests: when the form lets it go (`release`: another account, the form closed) a
// request that is out still ends, and its answer is written into the submission that sent
// it, in the home, touching no form; then the road goes.
//
// Each kind says how its requests are sent and its answers read (QXApplicationRoad,
// QXFaultReportRoad).
class QXSubmissionRoad : public QObject, public QXRequestDelegate {
    Q_OBJECT
public:
    using Kind = QXOpenSubmission::Kind;
    using State = QXOpenSubmission::State;

    // What a 提交 came to.
    enum class Outcome {
        Invalid,             // the form's first failing check (Form::failure): nothing sent
        Filed,               // filed complete, as the form holds it
        FiledKeepingOthers,  // filed complete, as the form holds it; the service also holds photographs it no longer shows
        FiledOverLimit,      // filed; it holds as many photographs as a record may, so those notSent() names did not go
        FiledHoldingAnothers, // filed; it holds a photograph this submission never sent, which the form's cannot
                             // replace from here: the form's did not go, and it is settled
        AlreadyFiled,        // what the form holds was just filed: nothing sent
        EarlierFiled,        // the open submission filed complete; the form holds other entries, not filed
        EarlierHoldingAnothers, // the open submission stands holding a photograph it never sent, which its
                             // own cannot replace from here: settled; the form's entries not filed
        EarlierPhotoFailed,  // the open submission stands, its photographs did not go; the form's entries not filed
        EarlierOverLimit,    // the open submission stands holding as many photographs as a record may: those
                             // notSent() names did not go; the form's entries not filed
        Refused,             // the service said no: nothing of it stands
        Unknown,             // no answer that reads: it may stand or not, and stays open
        PhotoFailed,         // it stands, a photograph did not go; it stays open
        PhotosDamaged,       // a photograph kept for it is damaged and not held: to be attached again; it stays open
        NothingSent,         // nothing left (the list before it not read, or no connection made)
        NotKept,             // it could not be written down: nothing sent
    };

    // What the form holds at a 提交.
    struct Form {
        QXTextMap values;                // the entries and choices, as they are saved
        QXTextMap shown;                 // what the form shows for its choices
        QXTextMap sendOnly;              // sent with the save, never compared (a position)
        QList<QByteArray> photos;        // as uploaded (JPEG)
        std::optional<QString> failure;  // the first failing check, when there is one
    };

    ~QXSubmissionRoad() override;

    Kind kind() const { return kind_; }
    QString account() const { return account_; }
    // The submission between its first 提交 and its settled outcome.
    const std::optional<QXOpenSubmission>& open() const { return open_; }
    // A record of this kind and account was found damaged: a submission may stand unknown,
    // or one may have been filed a moment ago with what the form holds.
    bool damaged() { return damaged_ || filed_.damaged(); }
    // A request of it is out.
    bool busy() const { return step_ != Step::None; }
    // What the form held at the last 提交.
    const Form& form() const { return form_; }
    // With FiledOverLimit: the places in form().photos of those that did not go; with
    // EarlierOverLimit, their places among the open submission's own photographs.
    const QList<int>& notSent() const { return notSent_; }
    // The submission the last 提交 filed holds photographs it never sent (another filing's).
    bool holdsAnothers() const { return holdsAnothers_; }
    // The photograph with these bytes is known to be held by the service: it cannot be taken back.
    bool holds(const QByteArray& jpeg) const;
    // What the form held at the last 提交 was filed while the form was open, as it stands: a
    // 提交 never files it again.
    bool formFiled();
    // The form shows the open submission as it was saved: the photographs it shows are its own.
    // One taken up after another was settled is settled by what it was saved with until then,
    // unless the form holds its entries and photographs already.
    void shownAsSaved() { unseen_ = false; }

    // `page` shows this road: its waiting overlay goes with each request; `changed` runs when
    // where the submission stands changed, `ended` with the outcome of each 提交.
    void show(QXBaseTabItemViewController* page, std::function<void()> changed, std::function<void(Outcome)> ended);
    // One 提交 of what the form holds now. Ignored while a request of it is out.
    void submit(const Form& form);
    // The form lets go: nothing reaches it any more; a request that is out still ends and
    // its answer is written into the home; then the road is deleted. A form that no longer
    // shows it (another took it up) lets go of nothing.
    void release(const QObject* form);

    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;

protected:
    // A record of the service's list as a look-up reads it.
    struct Listed {
        QString id;
        QString time;     // when the service made it, compared as text: the earliest was made first
        int photos = -1;  // the photographs it holds, -1 when the list does not say
        bool same = false; // its entries are those of the submission
        QStringList pictures; // the service's ids of the photographs it holds, where the list names them
    };
    enum class SaveAnswer { Filed, Refused, Unreadable };
    struct Saved {
        SaveAnswer answer = SaveAnswer::Unreadable;
        QString id; // when filed and named
    };

    // Loads what the home holds for this kind and account.
    QXSubmissionRoad(Kind kind, QString account);
    // The road of this kind and account still out after its form let it go, if any: a form
    // opened again takes it up rather than a second road on the same submission.
    static QXSubmissionRoad* takeUp(Kind kind, const QString& account);

    // --- what each kind does -------------------------------------------------------
    virtual void sendList() = 0;
    // The records of a list reply, compared with `values`; nothing when it was not read.
    virtual std::optional<QList<Listed>> readList(const QByteArray& data, const QXTextMap& values) const = 0;
    virtual void sendSave(const QXTextMap& values, const QXTextMap& sendOnly) = 0;
    virtual Saved readSave(const QByteArray& data) const = 0;
    // The list says how many photographs a record holds: a filed submission's missing ones
    // are counted there before any goes.
    virtual bool listCountsPhotos() const = 0;
    // How many photographs the service keeps of one record (those it holds count, shown or
    // not); -1: a new one takes the place of the one it holds.
    virtual int mostPhotos() const = 0;
    // What was just filed, unchanged on the form, is not filed again.
    virtual bool refusesRepeat() const = 0;
    // For a kind whose list does not count photographs: asks what record `id` holds; answers
    // through photosHeld() or photoFailed().
    virtual void askHeld(const QString& id) = 0;
    // For a kind whose list names the photographs a record holds: asks for photograph
    // `pictureId`; answers through pictureGiven().
    virtual void askPicture(const QString& pictureId) = 0;
    // Uploads one photograph; answers through photoHeld() or photoFailed().
    virtual void sendPhoto(const QXOpenSubmission::Photo& photo) = 0;
    virtual void photoReply(const QByteArray& data) = 0;
    virtual void photoFailure(const QString& error) = 0;
    // The result word of any reply (for a session the service ended).
    virtual QString resultWord(const QByteArray& data) const = 0;
    // The last request failed before any of it reached the service.
    virtual bool failureSentNothing() const = 0;

    // For the kinds' photograph steps.
    const QXOpenSubmission& submission() const { return *open_; }
    // The ids of the photographs the service holds of it, when known (any it holds, ours or not).
    const std::optional<QSet<QString>>& held() const { return held_; }
    // What the service holds of the submission's photographs, by id: the ids it holds, or the
    // photograph just uploaded (with `replaces`: in place of any other).
    void photosHeld(QSet<QString> ids);
    void photoHeld(const QString& id, bool replaces);
    // The photograph asked for is this picture (whole, as the service gave it back); nothing when
    // the answer did not show one: what the record holds is then not known.
    void pictureGiven(std::optional<QByteArray> picture);
    // A photograph did not go: said; an open submission the form has moved on from goes.
    void photoFailed();
    // The answer says the photograph just sent is not held: it never counts as gone.
    void photoRefused();
    QString sessionKey() const;
    // The id of the submission's photograph that `picture` (whole, as the service gave it back)
    // is; the picture's own digest where it shows none of them. Where a photograph sent again
    // replaces the one held, one only alike is marked so: one that went, never the form's.
    QString shownPhoto(const QByteArray& picture);

private:
    enum class Step { None, ListBefore, Save, LookUp, Candidate, Photos };

    // The form as it stands, as a new submission; `before`: the list just read.
    void fileNew(std::optional<QSet<QString>> before);
    void startNew(std::optional<QSet<QString>> before);
    // The customer is asked about damage first; `then` runs once they go on (asked once a 提交,
    // the damage answered).
    void askFirst(std::function<void()> then);
    // Every save leaves right after the list is read: a look-up after its answer is lost takes
    // only a record the list gained since.
    void readListBefore();
    void afterListBefore(const QByteArray* data);
    void save();
    void afterSave(const QByteArray* data, const QString& error);
    void lookUp();
    bool knownById() const;
    void afterLookUp(const QByteArray* data);
    // The next record the look-up may take, the earliest first: one holding photographs the
    // submission never sent is another filing's.
    void nextCandidate();
    void candidateHolds(const QSet<QString>& ids);
    // It is record `found`, holding `held` of its photographs when that is known.
    void take(Listed found, std::optional<QSet<QString>> held); // a copy: the candidates go
    // The photographs a record holds are asked one by one, and told apart once all are seen.
    void askPictures(QStringList pictures);
    void nextPicture();
    // The ids of the photographs `pictures` are, each: see shownPhoto().
    QStringList shownPhotos(const QList<QByteArray>& pictures);
    // This submission sent the photograph `id`: one a record holds that it never sent is
    // another filing's.
    bool sentIt(const QString& id) const;
    bool sentAll(const QSet<QString>& ids) const;
    // The photographs that may have gone: the only ones a picture given back in other bytes can be.
    QStringList goneIds() const;
    // What photograph `id` shows: from `bytes` where they are at hand, else as the record keeps it.
    std::optional<QXPhotoLook> lookOf(const QString& id, const QByteArray& bytes);
    // The list just read shows no record that can be its own: it was never filed.
    void neverFiled();
    // Where what was claimed is unknown, the customer is asked before a look-up takes a record.
    bool askBeforeTaking();
    void resumePhotos();
    // The photographs the form holds now are the submission's (unwritten: still on the form).
    void takeFormPhotos();
    // What a 提交 of the form as it stands is, from all the home holds.
    void carryOn();
    // An earlier submission let go while a photograph had not gone, with the entries the form
    // holds: it is carried on rather than filed again.
    bool takeUpLetGo();
    // Filed, holding `held` of its photographs when that is known: written down; once it is,
    // any one let go before is let go for good.
    void markFiled(std::optional<QSet<QString>> held);
    void forgetLetGo();
    // What the service holds of it is known: written down with it (false: unwritten).
    bool knowHeld(QSet<QString> ids);
    void nextPhotos();
    void overLimit(const QList<QXOpenSubmission::Photo>& missing);
    // The next photograph the service does not hold cannot go.
    void photoDamaged();
    void letGoEarlier();
    // The list showed it was never filed, and the form holds it with a photograph to be
    // attached again (or the form let go): it stays, unfiled, with the list just read.
    void keepUnfiled(Outcome outcome);
    void complete(Outcome outcome);
    void moveTo(State state);
    void settle();
    void dropOpen();
    void end(Outcome outcome);
    void send(Step step, const std::function<void()>& request);
    bool shown() const;

    Kind kind_;
    QString account_;
    std::optional<QXOpenSubmission> open_;
    bool damaged_ = false;
    Step step_ = Step::None;
    Form form_;                 // what the form held at the 提交 under way
    std::optional<QSet<QString>> held_; // the ids of the photographs the service holds, when known
    bool earlierOnly_ = false;  // this 提交 settles the open submission; the form's entries wait
    bool unseen_ = false;       // the open submission was taken up after another: the form does not show it
    bool asked_ = false;        // this 提交 asked the customer about damage, who went on
    QList<Listed> candidates_;  // the records the look-up may still take, the earliest first
    QHash<QString, std::optional<QXPhotoLook>> looks_; // what the photographs at hand show, by id
    bool holdsAnothers_ = false;
    QStringList pictures_;      // the photographs of the record still to be asked for
    QList<QByteArray> given_;   // the pictures those asked for are, as given back
    std::optional<QSet<QString>> listed_; // the ids of the list the look-up read, while nothing was asked since
    bool released_ = false;
    bool photosTaken_ = false;  // the form's photographs are the submission's, for this 提交
    QSet<QString> sentNow_;     // the photographs sent in this 提交: none goes twice
    QString goingFirst_;        // the photograph the upload out goes for the first time, if it does
    QList<int> notSent_;
    QXFiledSubmissions filed_;  // the records claimed, and what was filed since the form was opened
    QPointer<QXBaseTabItemViewController> page_;
    std::function<void()> changed_;
    std::function<void(Outcome)> ended_;
};
