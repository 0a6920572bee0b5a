#pragma once
#include <QString>
#include <QStringList>

namespace sd {

class ServiceDouble;

// Switches requests of a running double into a failure from a line of text, for runs that
// cannot reach the double's API (the screen tour): "METHOD PATH KIND [TIMES]", PATH a route
// pattern, KIND one of
//   close   the connection closes without an answer
//   silent  the connection stays open and nothing comes
//   lose    the service acts and keeps its state, then its answer never comes
//   drop    the service acts and keeps its state, then the connection closes without the
//           answer (a loss the client sees at once)
// for the next TIMES such requests (every one when left out).
class FaultSwitch {
public:
    // Whether the line was understood (and applied); otherwise *error says why.
    static bool apply(ServiceDouble& service, const QString& line, QString* error);
    // The kinds it takes, and the same with what each does, for a command line's help.
    static QStringList kinds();
    static QString kindsHelp();
};

} // namespace sd
