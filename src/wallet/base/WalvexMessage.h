#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// An ordered set of text members: the "header" or the "data" object of a wallet envelope.
// Members keep the order they were set in (a member set again keeps its place), so the
// envelope reads in the order the catalogue gives its keys.
class WalvexMessage {
public:
    void set(const QString& key, const QString& value);
    void remove(const QString& key);
    bool contains(const QString& key) const { return indexOf(key) >= 0; }
    // The member's value; a null text when there is none.
    QString value(const QString& key) const;
    QStringList keys() const;
    int size() const { return int(members_.size()); }
    const QList<QPair<QString, QString>>& members() const { return members_; }

    // The object as pretty-printed JSON (four blanks a level), starting at `indent` blanks.
    void writeJson(QByteArray& out, int indent) const;
    // A JSON string literal of `text` (UTF-8).
    static void writeJsonString(QByteArray& out, const QString& text);

private:
    int indexOf(const QString& key) const;
    QList<QPair<QString, QString>> members_;
};
