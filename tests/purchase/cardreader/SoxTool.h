#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// sox and soxi as independent checks of the sound images.
class SoxTool {
public:
    static bool available();
    // Runs the program; its stdout, or a null array when it fails.
    static QByteArray run(const QString& program, const QStringList& args);
    // One value of soxi ("-r" rate, "-c" channels, "-b" bits, "-s" samples).
    static QString info(const QString& file, const QString& option);
    // A field of `sox FILE -n stats` ("Min level", "Max level").
    static double stat(const QString& file, const QString& field);
    // The fixture file of the test folder.
    static QString fixture(const QString& name);
    static QByteArray readFile(const QString& path);
    static bool writeFile(const QString& path, const QByteArray& bytes);
};
