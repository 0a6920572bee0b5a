/*
 * Resolves localisable keys through two tables: overrides set in code or loaded from a file, then
 * a built-in table parsed lazily from the resource file on first use. A key found in neither table
 * comes back unchanged. parse() reads the quoted key = value format with comments and escapes, and
 * format() writes a table back in that format.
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
    // The table is emplaced before the file is opened, so a missing or unreadable file leaves an
    // empty table that is not read again until reloadBuiltIn().
    if (!t.builtIn) {
        t.builtIn.emplace();
        QFile f(Paths::pathForResource("Localizable.strings"));
        if (f.open(QIODevice::ReadOnly)) *t.builtIn = Strings::parse(QString::fromUtf8(f.readAll()));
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
        // Only \n and \t are translated; any other escaped character is kept literally, so \"
        // gives a quote. A backslash at the very end is copied as is.
        if (c == '\\' && i + 1 < text.size()) {
            QChar n = text[i + 1];
            if (n == 'n') out += '\n';
            else if (n == 't') out += '\t';
            else out += n;
            i += 2;
            continue;
        }
        out += c;
        ++i;
    }
    return false;
}

void skipSpaceAndComments(const QString& text, int& i) {
    while (i < text.size()) {
        if (text[i].isSpace()) { ++i; continue; }
        if (text.mid(i, 2) == "//") { while (i < text.size() && text[i] != '\n') ++i; continue; }
        if (text.mid(i, 2) == "/*") {
            int end = text.indexOf("*/", i + 2);
            // An unclosed block comment swallows the rest of the text.
            i = end < 0 ? int(text.size()) : end + 2;
            continue;
        }
        break;
    }
}
}

QHash<QString, QString> Strings::parse(const QString& text, bool* ok) {
    QHash<QString, QString> table;
    bool good = true;
    int i = 0;
    for (;;) {
        skipSpaceAndComments(text, i);
        if (i >= text.size()) break;
        QString key, value;
        // Parsing stops at the first malformed entry; the entries read before it are still
        // returned, with ok set to false.
        if (text[i] != '"' || !readQuoted(text, i, key)) { good = false; break; }
        skipSpaceAndComments(text, i);
        if (i >= text.size() || text[i] != '=') { good = false; break; }
        ++i;
        skipSpaceAndComments(text, i);
        if (i >= text.size() || text[i] != '"' || !readQuoted(text, i, value)) { good = false; break; }
        skipSpaceAndComments(text, i);
        // The semicolon is optional.
        if (i < text.size() && text[i] == ';') ++i;
        // A later duplicate key replaces the earlier value.
        table.insert(key, value);
    }
    if (ok) *ok = good;
    return table;
}

QString Strings::format(const QHash<QString, QString>& table) {
    auto esc = [](QString s) {
        // Backslashes are escaped first; escaping quotes first would double the backslashes just
        // added.
        return s.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n");
    };
    QStringList keys = table.keys();
    // Keys are sorted so the same table always gives the same text.
    keys.sort();
    QString out;
    for (const auto& k : keys) out += "\"" + esc(k) + "\" = \"" + esc(table.value(k)) + "\";\n";
    return out;
}

QString Strings::localized(const QString& key) {
    auto& t = tables();
    if (auto it = t.overrides.constFind(key); it != t.overrides.constEnd()) return *it;
    const auto& b = builtIn();
    if (auto it = b.constFind(key); it != b.constEnd()) return *it;
    return key;
}

bool Strings::contains(const QString& key) {
    return tables().overrides.contains(key) || builtIn().contains(key);
}

bool Strings::loadOverrideFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bool ok = false;
    auto table = parse(QString::fromUtf8(f.readAll()), &ok);
    // A file that fails to parse leaves the current overrides in place.
    if (!ok) return false;
    tables().overrides = table;
    return true;
}

void Strings::setOverride(const QString& key, const QString& value) { tables().overrides.insert(key, value); }
void Strings::clearOverrides() { tables().overrides.clear(); }
// The next lookup reads the resource file again.
void Strings::reloadBuiltIn() { tables().builtIn.reset(); }

} // namespace pf
