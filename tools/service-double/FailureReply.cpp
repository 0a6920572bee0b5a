/*
 * Turns each Failure kind into its display name and into the canned reply that reproduces it.
 */
#include "FailureReply.h"

namespace sd {

QList<Failure> allFailures() { return {Failure::EmptyBody, Failure::ErrorPage, Failure::Unreadable, Failure::NoAnswer}; }

const char* failureName(Failure failure) {
    switch (failure) {
    case Failure::EmptyBody: return "empty body";
    case Failure::ErrorPage: return "HTTP 500 page";
    case Failure::Unreadable: return "unreadable reply";
    case Failure::NoAnswer: return "no answer";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

Reply failureReply(Failure failure) {
    switch (failure) {
    case Failure::EmptyBody: return Reply::empty();
    case Failure::ErrorPage:
        return Reply::withStatus(500, "<html><head><title>500 Internal Server Error</title></head>"
                                      "<body><h1>Internal Server Error</h1></body></html>");
    // Two control bytes followed by an unclosed element make a body that is neither well-formed
    // XML nor a whole reply.
    case Failure::Unreadable: return Reply::xml("\x01\x02 <response><result>succ");
    case Failure::NoAnswer: return Reply::noAnswer();
    }
    return {};
}

// The word is spliced into the element unescaped.
Reply resultWord(const QByteArray& word) { return Reply::xml("<response><result>" + word + "</result></response>"); }

} // namespace sd
