#pragma once
#include <QHash>
#include <QString>

namespace pf {

// The localisable strings table: a lookup with the literal itself as key that
// returns the literal when the table has no entry. The built-in table is the
// resource file "Localizable.strings"; a deployment or a test may lay another
// file over it (service base addresses, keys and signature words live here).
// File format: one  "key" = "value";  a line, // and /* */ comments, \" \\ \n \t \r escapes.
class Strings {
public:
    static QString localized(const QString& key);
    static bool contains(const QString& key);
    // The entry's value, null when the table has none: for deployment values, where a
    // missing entry must not read as its key.
    static QString valueOrEmpty(const QString& key);
    // Replaces the overrides with the entries of a file; false when it cannot be read or
    // is malformed (then nothing of it applies; `error` says "FILE:LINE: what").
    static bool loadOverrideFile(const QString& path, QString* error = nullptr);
    static void setOverride(const QString& key, const QString& value);
    static void clearOverrides();
    // Reloads the built-in table (from the resource directory).
    static void reloadBuiltIn();
    // `error` gets "LINE: what" for a malformed text.
    static QHash<QString, QString> parse(const QString& text, bool* ok = nullptr, QString* error = nullptr);
    static QString format(const QHash<QString, QString>& table);
};

// Shorthand used throughout the application.
inline QString QXLocalizedString(const QString& key) { return Strings::localized(key); }

} // namespace pf
