/*
 * Gives googletest a readable form of Qt values to print when a comparison of them fails.
 */
#pragma once
#include <QRectF>
#include <QStringList>
#include <ostream>

// Readable Qt values in test failure messages (include where a test compares them).
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// An empty list prints as {""}, like a list holding one empty string.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "{\"" << l.join("\", \"").toStdString() << "\"}"; }
inline void PrintTo(const QPointF& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QSizeF& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }
inline void PrintTo(const QRectF& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
// Integer rectangles share the QRectF form.
inline void PrintTo(const QRect& r, std::ostream* os) { PrintTo(QRectF(r), os); }

