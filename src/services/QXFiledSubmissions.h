#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include "QXBusiXmlBody.h"
#include "QXOpenSubmission.h"

// The submissions of one kind and account filed since the form was opened, kept in the home
// beside the open one and read from there at each ask: a form that still holds entries just
// filed is told so rather than filing them again, whatever was taken up and filed after them,
// and a look-up never takes the record one of them was filed as for another. A form opened
// anew (after a restart too) starts with none: entries typed again then are a new intention.
class QXFiledSubmissions {
public:
    using Kind = QXOpenSubmission::Kind;
    struct Filed {
        QString id;            // its record at the service, when known
        QXTextMap values;      // the entries and choices it was filed with
        QSet<QString> photos;  // the ids of its photographs
    };

    // A form opened anew: what an earlier one filed is forgotten (damage of it kept aside).
    QXFiledSubmissions(Kind kind, QString account);

    // The record of them could not be read: what it held is unknown (kept aside and said).
    bool damaged() const { return damaged_; }
    // These entries were filed with each of these photographs.
    bool holds(const QXTextMap& values, const QSet<QString>& photos) const;
    // The records they were filed as, as far as known.
    QSet<QString> ids() const;
    // Filed: written down. Unwritten, it is still known here for as long as the form is open.
    void add(Filed filed);

private:
    QString path() const;
    // What the home holds, and any whose writing failed.
    QList<Filed> all() const;
    std::optional<QList<Filed>> read() const;
    void forget();

    Kind kind_;
    QString account_;
    QList<Filed> unwritten_;
    mutable bool damaged_ = false;
};
