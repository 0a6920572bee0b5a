#pragma once
#include <QByteArray>
#include <QString>

// The splash image file in the caches directory. Names come from the content service,
// so each is reduced to a plain file name before it touches the disk: the part after
// the last "/" or "\", never ".", "..", one with control characters, one of the
// database's own files (which share the directory), or a name the home gives what an
// interrupted write left or a damaged file kept aside.
class QXSplashFile {
public:
    // The safe file name for a name; null when none is left.
    static QString safeName(const QString& name);
    // The bytes of the named file; null when the name is unsafe, no such file exists, or it is
    // damaged (empty, unreadable, no file): then it is kept aside.
    static QByteArray read(const QString& name);
    // Replaces the named file with image bytes, all or nothing (a folder in its place is kept
    // aside first); false (and nothing changed) when the name is unsafe, the bytes are no
    // image, or the write failed.
    static bool write(const QString& name, const QByteArray& bytes);
    // Keeps the named file aside as damaged (see pf::HomeFile::keepAside).
    static void keepAside(const QString& name, const QString& why);
    // Deletes the named file when it exists.
    static void remove(const QString& name);

private:
    static QString path(const QString& safeName);
};
