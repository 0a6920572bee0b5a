/*
 * Holds the phone's version text in one process-wide value, which a null string resets to the
 * default, and reads its leading decimal number.
 */
#include "Device.h"
#include <QRegularExpression>

namespace pf {

namespace {
const QString kDefaultVersion = QStringLiteral("9.0");
QString& version() {
    static QString v = kDefaultVersion;
    return v;
}
} // namespace

QString Device::systemVersion() { return version(); }

void Device::setSystemVersion(const QString& v) { version() = v.isNull() ? kDefaultVersion : v; }

double Device::systemVersionNumber() {
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const auto m = leading.match(version());
    // "10.3.1" matches "10.3", giving 10.3; text without a leading number gives 0.
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

} // namespace pf
