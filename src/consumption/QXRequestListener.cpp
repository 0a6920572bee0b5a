/*
 * Forwards each delegate call to its matching handler and skips any handler left unset.
 */
#include "QXRequestListener.h"

void QXRequestListener::BeginRequest() {
    if (began) began();
}

void QXRequestListener::SuccessRequest(const QByteArray& data) {
    if (succeeded) succeeded(data);
}

void QXRequestListener::FailedRequest(const QString& error) {
    if (failedWith) failedWith(error);
}
