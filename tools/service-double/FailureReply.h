#pragma once
#include <QByteArray>
#include <QList>
#include "ServiceDouble.h"

namespace sd {

// The ways a service call fails short of its own failure words: what a test switches a
// route into to see that the customer is still answered.
enum class Failure {
    EmptyBody,  // 200 with no body
    ErrorPage,  // HTTP 500 with the server's HTML error page
    Unreadable, // 200 with a body that is no reply of the service
    NoAnswer,   // the connection stays open and nothing comes
};

// Every kind, in the order above.
QList<Failure> allFailures();
const char* failureName(Failure failure);
Reply failureReply(Failure failure);
// A reply of the personal REST service carrying only the result word ("systemerror", ...).
Reply resultWord(const QByteArray& word);

} // namespace sd
