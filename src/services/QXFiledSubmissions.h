#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include "QXBusiXmlBody.h"
#include "QXOpenSubmission.h"

// What the submissions of one kind and account were filed as, kept in the home beside the open
// one (".filed"):
// - the records of the service a submission of them was found or filed as: claimed, so that a
//   look-up after a lost answer never takes one for another submission, after a restart or a
//   reopen too; kept while any of them may still be looked up (the latest few dozen);
// - the entries filed since the form was opened, so that a form that still holds entries just
//   filed is told so rather than filing them again, whatever was taken up and filed after them.
//   A form opened anew (after a restart too) starts with none: entries typed again then are a
//   new intention.
// Damage of the record leaves both unknown: it is said and asked about before anything more is
// filed or any look-up takes a record, and every later write carries that on until the
// customer has been asked; it is never read as "nothing filed".
class QXFiledSubmissions {
public:
    using Kind = QXOpenSubmission::Kind;
    struct Filed {
        QString id;            // its record at the service, when known
        QXTextMap values;      // the entries and choices it was filed with
        QSet<QString> photos;  // the ids of its photographs
    };

    QXFiledSubmissions(Kind kind, QString account);

    // A form opened anew: what an earlier one filed is forgotten. The records claimed stay while
    // `anyOpen` (a submission of this kind and account may still be looked up), and so does
    // damage of them.
    void startAnew(bool anyOpen);
    // The record of them was found damaged and no one was asked since: what was filed, and
    // which records are claimed, is unknown.
    bool damaged();
    // These entries were filed with each of these photographs.
    bool holds(const QXTextMap& values, const QSet<QString>& photos);
    // The records claimed, as far as known.
    QSet<QString> claimed();
    // Found or filed as record `id`: claimed, written down. Unwritten, it is still known here.
    void claim(const QString& id);
    // Filed: written down, its record claimed. Unwritten, it is still known here.
    void add(Filed filed);
    // The customer was told of the damage and went on: what is known now stands.
    void answer();

private:
    struct Kept {
        QList<Filed> filed;
        QStringList claimed; // oldest first
        bool unknown = false;
    };
    QString path() const;
    // What the home holds, damage found now kept aside and marked; nothing when it holds none.
    Kept read();
    // What the home holds together with all known here.
    Kept known();
    void write(Kept kept);

    Kind kind_;
    QString account_;
    QList<Filed> filed_;      // filed by this form, written down or not
    QStringList claimed_;     // claimed as far as known here
    bool unknownUnwritten_ = false; // damage found whose mark could not be written
};
