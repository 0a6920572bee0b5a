#pragma once
#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <functional>

namespace qxmap {

// One GET to a map service. `done` runs once on the main thread: ok with the body for an
// HTTP 2xx answer, not ok for anything else (transport failure, other status, time-out on
// the platform clock). Nothing runs when `context` is destroyed first; the transfer dies
// with it.
class MapRequest {
public:
    using Done = std::function<void(bool ok, const QByteArray& body)>;
    static void get(const QUrl& url, QObject* context, Done done, double timeoutSeconds = kTimeout);
    static constexpr double kTimeout = 20;
};

} // namespace qxmap
