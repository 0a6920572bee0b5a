/*
 * Parses and writes the quoted key = value table format and answers lookups from two tables.
 * Lookups check the overrides first, then the built-in table read lazily from the resource file,
 * and finally fall back to the key itself. Parsing is a hand-written scanner: skipSpaceAndComments
 * and readEntry advance a shared index, and malformed turns that index into a line number for the
 * error text.
 */
#include "Strings.h"
#include "Paths.h"
#include <QFile>
#include <optional>

namespace pf {

namespace {
struct Tables {
    std::optional<QHash<QString, QString>> builtIn;
    QHash<QString, QString> overrides;
};
Tables& tables() { static Tables t; return t; }

const QHash<QString, QString>& builtIn() {
    auto& t = tables();
    if (!t.builtIn) {
        // The table is created before the file is read, so a missing or unreadable file leaves an
        // empty table. That empty table is not retried until reloadBuiltIn is called; a file that
        // cannot be opened leaves ok true and logs nothing.
        t.builtIn.emplace();
        QFile f(Paths::pathForResource("Localizable.strings"));
        bool ok = true;
        QString where;
        if (f.open(QIODevice::ReadOnly)) *t.builtIn = Strings::parse(QString::fromUtf8(f.readAll()), &ok, &where);
        if (!ok) qWarning("built-in strings table %s:%s", qPrintable(f.fileName()), qPrintable(where));
    }
    return *t.builtIn;
}

// Reads a quoted text starting at text[i] == '"'; returns false on a missing end quote.
bool readQuoted(const QString& text, int& i, QString& out) {
    ++i;
    out.clear();
    while (i < text.size()) {
        QChar c = text[i];
        if (c == '"') { ++i; return true; }
        if (c == '\\' && i + 1 < text.size()) {
            QChar n = text[i + 1];
            if (n == 'n') out += '\n';
            else if (n == 't') out += '\t';
            else if (n == 'r') out += '\r';
            else out += n;
            i += 2;
            continue;
        }
        out += c;
        ++i;
    }
    return false;
}

// Skips blanks and comments; false (with i at its start) on a comment that never ends.
bool skipSpaceAndComments(const QString& text, int& i) {
    while (i < text.size()) {
        if (text[i].isSpace()) { ++i; continue; }
        // A line comment stops at the newline, which the next pass skips as a blank.
        if (text.mid(i, 2) == "//") { while (i < text.size() && text[i] != '\n') ++i; continue; }
        if (text.mid(i, 2) == "/*") {
            int end = text.indexOf("*/", i + 2);
            if (end < 0) return false;
            i = end + 2;
            continue;
        }
        break;
    }
    return true;
}

// What is wrong at text[i]; false always.
bool malformed(const QString& text, int i, const QString& what, QString* error) {
    // The line is one more than the count of newlines before i: an error after two newlines reads
    // "3: expected '='".
    if (error) *error = QStringLiteral("%1: %2").arg(text.left(i).count('\n') + 1).arg(what);
    return false;
}

// Reads one  "key" = "value"  entry (the ';' is optional) at text[i].
bool readEntry(const QString& text, int& i, QString& key, QString& value, QString* error) {
    const int keyAt = i;
    if (text[i] != '"') return malformed(text, i, QStringLiteral("expected a quoted key"), error);
    // Quote errors are reported at the start of the text, not where the input ended.
    if (!readQuoted(text, i, key)) return malformed(text, keyAt, QStringLiteral("missing closing quote"), error);
    if (!skipSpaceAndComments(text, i)) return malformed(text, i, QStringLiteral("unclosed comment"), error);
    if (i >= text.size() || text[i] != '=') return malformed(text, i, QStringLiteral("expected '='"), error);
    ++i;
    if (!skipSpaceAndComments(text, i)) return malformed(text, i, QStringLiteral("unclosed comment"), error);
    const int valueAt = i;
    if (i >= text.size() || text[i] != '"') return malformed(text, i, QStringLiteral("expected a quoted value"), error);
    if (!readQuoted(text, i, value)) return malformed(text, valueAt, QStringLiteral("missing closing quote"), error);
    if (!skipSpaceAndComments(text, i)) return malformed(text, i, QStringLiteral("unclosed comment"), error);
    if (i < text.size() && text[i] == ';') ++i;
    return true;
}
}

QHash<QString, QString> Strings::parse(const QString& text, bool* ok, QString* error) {
    QHash<QString, QString> table;
    bool good = true;
    int i = 0;
    for (;;) {
        if (!skipSpaceAndComments(text, i)) { good = malformed(text, i, QStringLiteral("unclosed comment"), error); break; }
        if (i >= text.size()) break;
        QString key, value;
        // On an error the entries read before it stay in the returned table. ok is false, so
        // loadOverrideFile discards them.
        if (!readEntry(text, i, key, value, error)) { good = false; break; }
        // For a duplicate key, the later entry replaces the earlier one.
        table.insert(key, value);
    }
    if (ok) *ok = good;
    return table;
}

QString Strings::format(const QHash<QString, QString>& table) {
    auto esc = [](QString s) {
        // Backslashes are doubled first so that the escapes added next are not doubled again. Tabs
        // and carriage returns are written raw, which parse reads back unchanged inside quotes.
        // Sorting the keys makes the output the same for equal tables.
        return s.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n");
    };
    QStringList keys = table.keys();
    keys.sort();
    QString out;
    for (const auto& k : keys) out += "\"" + esc(k) + "\" = \"" + esc(table.value(k)) + "\";\n";
    return out;
}

QString Strings::localized(const QString& key) {
    auto& t = tables();
    // An override wins over the built-in entry, and a key found in neither table comes back as
    // itself.
    if (auto it = t.overrides.constFind(key); it != t.overrides.constEnd()) return *it;
    const auto& b = builtIn();
    if (auto it = b.constFind(key); it != b.constEnd()) return *it;
    return key;
}

bool Strings::contains(const QString& key) {
    return tables().overrides.contains(key) || builtIn().contains(key);
}

QString Strings::valueOrEmpty(const QString& key) { return contains(key) ? localized(key) : QString(); }

bool Strings::loadOverrideFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = path + ": " + f.errorString();
        return false;
    }
    bool ok = false;
    QString where;
    auto table = parse(QString::fromUtf8(f.readAll()), &ok, &where);
    if (!ok) {
        const QString why = path + ":" + where;
        qWarning("strings table %s", qPrintable(why));
        if (error) *error = why;
        return false;
    }
    // The whole override table is replaced only after a clean parse; setOverride instead adds to
    // it.
    tables().overrides = table;
    return true;
}

void Strings::setOverride(const QString& key, const QString& value) { tables().overrides.insert(key, value); }
void Strings::clearOverrides() { tables().overrides.clear(); }
// Emptying the optional makes the next lookup read the resource file again.
void Strings::reloadBuiltIn() { tables().builtIn.reset(); }

} // namespace pf
