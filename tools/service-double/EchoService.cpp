/*
 * Registers diagnostic routes that send a request back as JSON, answer with a chosen HTTP status,
 * answer with an empty body, or never answer.
 */
#include "EchoService.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sd {

namespace {
Reply echo(const Request& r) {
    QJsonArray headers;
    // Each header becomes a [name, value] pair in its original order, repeats included; the name
    // is read as Latin-1 and the value as UTF-8.
    for (const auto& h : r.headers) headers.append(QJsonArray{QString::fromLatin1(h.first), QString::fromUtf8(h.second)});
    const QJsonObject o{{"method", QString::fromLatin1(r.method)}, {"path", r.path}, {"query", r.query},
                        {"headers", headers}, {"body", QString::fromUtf8(r.body)}};
    return Reply::json(QJsonDocument(o).toJson(QJsonDocument::Compact));
}
}

void installEchoService(ServiceDouble& service) {
    service.route("*", "/echo/*", echo);
    service.route("*", "/echo/status/{code}", [](const Request& r) {
        // A code that is not a number becomes 0 through toInt.
        const int code = r.params.value("code").toInt();
        return Reply::withStatus(code, "<html><body>status " + QByteArray::number(code) + "</body></html>");
    });
    service.route("*", "/echo/empty", [](const Request&) { return Reply::empty(); });
    service.route("*", "/echo/silent", [](const Request&) { return Reply::noAnswer(); });
}

} // namespace sd
