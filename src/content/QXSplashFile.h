#pragma once
#include <QByteArray>
#include <QString>

// The splash image file in the caches directory. Names come from the content service,
// so each is reduced to a plain file name before it touches the disk: the part after
// the last "/" or "\", never ".", "..", one with control characters, or one of the
// database's own files (which share the directory).
class QXSplashFile {
public:
    // The safe file name for a name; null when none is left.
    static QString safeName(const QString& name);
    // The bytes of the named file; null when the name is unsafe or no such file exists.
    static QByteArray read(const QString& name);
    // Replaces the named file with image bytes, all or nothing; false (and nothing
    // changed) when the name is unsafe, the bytes are no image, or the write failed.
    static bool write(const QString& name, const QByteArray& bytes);
    // Deletes the named file when it exists.
    static void remove(const QString& name);

private:
    static QString path(const QString& safeName);
};
