#pragma once
#include <QHash>
#include <QString>

namespace pf {

// The localisable strings table: a lookup with the literal itself as key that
// returns the literal when the table has no entry. The built-in table is the
// resource file "Localizable.strings"; a deployment or a test may lay another
// file over it (service base addresses, keys and signature words live here).
// File format: one  "key" = "value";  a line, // and /* */ comments, \" \\ \n escapes.
class Strings {
public:
    static QString localized(const QString& key);
    static bool contains(const QString& key);
    // Replaces the overrides with the entries of a file; false when it cannot be read.
    static bool loadOverrideFile(const QString& path);
    static void setOverride(const QString& key, const QString& value);
    static void clearOverrides();
    // Reloads the built-in table (from the resource directory).
    static void reloadBuiltIn();
    static QHash<QString, QString> parse(const QString& text, bool* ok = nullptr);
    static QString format(const QHash<QString, QString>& table);
};

// Shorthand used throughout the application.
inline QString QXLocalizedString(const QString& key) { return Strings::localized(key); }

} // namespace pf
