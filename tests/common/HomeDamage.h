#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One way a file of the home is damaged, laid at its path from the bytes it held when whole.
struct HomeDamage {
    const char* name;
    std::function<void(const QString& path, const QByteArray& whole)> apply;
    // A readable file of bytes stays, which only the file's owner can judge; otherwise the
    // home files' reader finds the damage by itself.
    bool leavesBytes;

    static const QList<HomeDamage>& all();
    // Those the home files' reader finds by itself.
    static QList<HomeDamage> foundByTheReader();

    // Whether a pipe laid by a damage was opened to read: a read that opens one gets bytes and
    // an end at once (PipeInPlace), never a wait. The pipes go at the end of each test.
    static bool pipeOpened();
    static void releasePipes();

    // Clears the place of a file, whatever stands there.
    static void clear(const QString& path);
    // Lays a file of bytes at path, whatever stood there.
    static void lay(const QString& path, const QByteArray& bytes);
    // What stands at path, never opened, to compare what was kept aside with what was laid:
    // its kind, a link's target, a file's size and (unless it is large) a digest of its bytes.
    static QString placeOf(const QString& path);
    // Everything below `folder`, each with its place and modification time, in order: to show
    // that nothing there changed.
    static QStringList placesUnder(const QString& folder);
};
