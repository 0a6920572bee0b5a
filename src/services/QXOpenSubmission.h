#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include "QXBusiXmlBody.h"

// A service application, a fault report or an application for online purchase from its
// first 提交 until its outcome is settled: what it was saved with (the entries and choices,
// the texts the form showed for them, its photographs as they are uploaded), the records
// the service's list held before it first went, its id once known, and where it stands.
//
// Applications and fault reports are kept per kind and account in the home (a record, with
// each photograph's size and digest, and one file per photograph in the data directory),
// written before each save leaves, so that a form opened again, or the application started
// again after a kill, shows it and finds it by what it was saved with, never by what the
// form holds now.
//
// Beside it each kind and account may keep one submission the road let go while a
// photograph of it had not gone (the customer moved on to other entries): the service holds
// it, so the same entries take it up again rather than filing a second one, until another
// intention is filed.
class QXOpenSubmission {
public:
    enum class Kind { ServiceApplication, FaultReport, OnlinePurchase };
    // Where the home keeps it: the open submission, or the one let go.
    enum class Slot { Open, LetGo };
    enum class State {
        Ready,   // about to be sent; nothing of it left yet
        Sending, // written down, its save out (after a restart: no answer came)
        Unknown, // sent, no answer that reads: it may stand at the service or not
        Filed,   // the service holds it; photographs may still be missing
        Refused, // the service said no: nothing of it stands
    };

    QXOpenSubmission(Kind kind, QString account, Slot slot = Slot::Open)
        : kind_(kind), account_(std::move(account)), slot_(slot) {}

    Kind kind() const { return kind_; }
    QString account() const { return account_; }
    Slot slot() const { return slot_; }
    // The same submission, kept in `slot` from now on.
    QXOpenSubmission keptAs(Slot slot) const;
    State state = State::Ready;
    QXTextMap values;          // the entries and choices as saved
    QXTextMap shown;           // what the form showed for its choices
    QSet<QString> before;      // the records the list held before the first save
    QString id;                // its identifier at the service, once known

    // A photograph, known by what it is: the digest of its bytes as uploaded.
    struct Photo {
        QByteArray bytes; // as uploaded (JPEG); empty when lost or not as saved: never taken
        QString id;       // its SHA-256 (hex); for one whose bytes were never known here, a name of its own
        qint64 size = -1; // -1 when never known
        bool damaged() const { return bytes.isEmpty(); }
        // Its bytes were known here once (an earlier version kept none of some).
        bool identityKnown() const { return size >= 0; }
        static Photo of(const QByteArray& jpeg);
        bool operator==(const Photo&) const = default;
    };
    // Its photographs in the order they are to be held. One found lost or not as saved keeps
    // its place and its id, without bytes: it must be attached again unless the service
    // holds it (damagedPhotos()).
    QList<Photo> photos;
    // The ids of the photographs that went to the service, in the order they went, each
    // written down before it left: a service that counts what a record holds holds the
    // first ones.
    QStringList sent;
    // Every photograph that went since its save (none goes before it): one the service is found
    // holding is the submission's own, whatever an answer about it read before (a misread "none",
    // or a refusal of its upload after one whose answer was lost).
    QStringList went;
    // What those that went show (QXPhotoLook::text), by id: each is known in whatever bytes the
    // service gives it back, also once the form no longer shows it.
    QHash<QString, QByteArray> looks;
    // `sent` was written down as each went; an earlier version kept no such count and is taken
    // to have sent them all, in order.
    bool sentCounted = true;
    // Its record `id` was taken on the service's short "none", and nothing the service answered
    // since showed it to be its own: a photograph whose first upload to it got no answer proves
    // nothing (that upload may have been refused there), so the record is looked up again, taken
    // only where no other can be its own.
    bool takenOnNone = false;
    // The ids of its photographs the service was last known to hold (those of `photos`, and
    // of any it holds that `photos` no longer shows).
    QSet<QString> held;

    // The places in `photos` of the photographs lost or damaged that the service does not
    // hold as far as is known (never sent, or the service said it lacks them): to be attached
    // again. One that went and may be held is asked of the service first.
    QList<int> damagedPhotos() const;
    QList<QByteArray> photoBytes() const;
    // The photographs the form shows now become its own, each known by what it is: one it
    // had keeps its place, one the form no longer shows leaves it (the service may hold it
    // still), one attached again in place of a lost or damaged one takes that one's place,
    // and a new one goes at the end, in the form's order. A lost one the service holds is
    // never taken for another.
    void takePhotos(const QList<QByteArray>& shown);

    // Its save may have reached the service: only the service's list can tell.
    bool mayHaveLeft() const { return state == State::Sending || state == State::Unknown; }
    // Something of it may stand at the service and is not settled.
    bool isOpen() const { return mayHaveLeft() || state == State::Filed; }

    struct Loaded;
    // What the home holds for this kind and account (also one whose save never left); a save
    // found "Sending" reads as Unknown. What an earlier version kept under the account as typed
    // with blanks is carried over first; one record of it that meets the account's own waits,
    // unknown to it (damage), until that one is settled. A record that cannot be looked at or read is damage, and
    // so is one kept aside as damaged (or its folder) that no settle has answered since.
    static Loaded load(Kind kind, const QString& account, Slot slot = Slot::Open);
    // Writes the record and its photographs; false (nothing of it sent) when they did not
    // all reach the disk, or when a damaged record stands in its place whose damage could
    // not be marked.
    [[nodiscard]] bool keep() const;
    // Written down as being sent, before its save leaves; false when that did not reach the
    // disk: it stays Ready, and nothing may be sent.
    [[nodiscard]] bool markSending();
    // Moves on to `state` and writes that down; unwritten, what stands written leads to the
    // same look-up.
    void moveTo(State state);
    // Abandoned (never filed): nothing of it stays in the home.
    void drop() const;
    // Settled at the service: nothing of it stays in the home, and damage found before no
    // longer leaves this kind and account unknown.
    void settle() const;

    // Where the home keeps a file of this kind and account beside its open record, named as
    // that record with `ending` (".filed") in place of its own.
    static QString homePath(Kind kind, const QString& account, const QString& ending);

private:
    Kind kind_;
    QString account_;
    Slot slot_;
};

struct QXOpenSubmission::Loaded {
    std::optional<QXOpenSubmission> open;
    // A record of this kind and account was found damaged or out of sight (or the user
    // defaults, where earlier versions kept it): an open submission of unknown content may
    // exist. A damaged photograph of `open` is not this: see damagedPhotos().
    bool damaged = false;
};
