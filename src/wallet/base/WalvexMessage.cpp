/*
 * Keeps text members in insertion order with a linear key search, and writes them as indented JSON
 * using a hand-written string escaper.
 */
#include "WalvexMessage.h"

int WalvexMessage::indexOf(const QString& key) const {
    // Keys are unique because set() replaces an existing member rather than appending, so the
    // first match is the only one.
    for (int i = 0; i < members_.size(); ++i)
        if (members_[i].first == key) return i;
    return -1;
}

void WalvexMessage::set(const QString& key, const QString& value) {
    const int i = indexOf(key);
    if (i >= 0) members_[i].second = value;
    else members_.append({key, value});
}

void WalvexMessage::remove(const QString& key) {
    const int i = indexOf(key);
    if (i >= 0) members_.removeAt(i);
}

QString WalvexMessage::value(const QString& key) const {
    const int i = indexOf(key);
    return i >= 0 ? members_[i].second : QString();
}

QStringList WalvexMessage::keys() const {
    QStringList keys;
    for (const auto& m : members_) keys << m.first;
    return keys;
}

void WalvexMessage::writeJsonString(QByteArray& out, const QString& text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void WalvexMessage::writeJson(QByteArray& out, int indent) const {
    if (members_.isEmpty()) {
        out += "{}";
        return;
    }
    // Members sit four blanks deeper than the closing brace. With indent 4, each member line
    // starts with 8 blanks and the closing brace with 4. The opening brace gets no indent because
    // the caller has already placed it.
    const QByteArray inner(indent + 4, ' ');
    out += "{\n";
    for (int i = 0; i < members_.size(); ++i) {
        out += inner;
        writeJsonString(out, members_[i].first);
        out += ": ";
        writeJsonString(out, members_[i].second);
        // A comma follows every member but the last, as JSON requires.
        out += i + 1 < members_.size() ? ",\n" : "\n";
    }
    out += QByteArray(indent, ' ');
    out += '}';
}
