/*
 * Keeps the list code and region code last asked for, and for each list that did not arrive the
 * region it was asked with, so the list can be asked for again with the same region; a later
 * success of that code removes it from the failed ones.
 */
#include "QXListLoads.h"
#include "QXBusiAcceptDAO.h"
#include "QXLoadRetry.h"

void QXListLoads::request(const QString& code, const QString& regionCode) {
    last_ = {code, regionCode};
    send_(code, regionCode);
}

bool QXListLoads::arrived(const QString& code, const std::optional<QXBusiReply>& reply) {
    if (!reply || reply->result != QLatin1String("succeed")) return false;
    return code == QLatin1String("all") ? reply->cert_type_code.has_value() : reply->addr.has_value();
}

void QXListLoads::failed(QObject* context, std::function<void(const QString& code)> cancel) {
    // Nothing has been asked for yet while the code is empty, so there is nothing to offer again.
    // The retry looks up the region in failed_ when it runs, so a later failure of the same code
    // with another region is the one asked again.
    const auto [code, region] = last_;
    if (code.isEmpty()) return;
    failed_.insert(code, region);
    QXLoadRetry::offer(context, [this, code] { request(code, failed_.value(code)); },
                       [cancel = std::move(cancel), code] {
                           if (cancel) cancel(code);
                       });
}

bool QXListLoads::offerAgain(QObject* context, const QString& code) {
    if (!failed_.contains(code)) return false;
    QXLoadRetry::offer(context, [this, code] { request(code, failed_.value(code)); });
    return true;
}
