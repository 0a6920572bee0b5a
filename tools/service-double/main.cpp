/*
 * Runs the service double as its own process. It parses the options, fixes the clock if asked,
 * listens, installs the demo services, then applies the check code and the fault lines. Only then
 * does it write the strings table and print the address. Bad option values exit with 2, and
 * failures to listen or to write the file exit with 1.
 */
#include <QCoreApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QTextStream>
#include "AccountService.h"
#include "FaultSwitch.h"
#include "ServiceDouble.h"

// Standalone double of the utility's services, for scripts/run and end-to-end tests.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({"port", "Port to listen on (0 = any free port).", "N", "0"});
    p.addOption({"strings-out", "Write the strings table pointing at this double to FILE.", "FILE"});
    p.addOption({"fault",
                 "Switch requests into a failure: \"METHOD PATH KIND [TIMES]\", KIND " + sd::FaultSwitch::kindsHelp() +
                     ", for TIMES requests (default: every one). May be given again.",
                 "LINE"});
    p.addOption({"check-code", "Send CODE as every SMS check code (registration, binding) instead of a random one, "
                               "for scripts that cannot read the message.", "CODE"});
    p.addOption({"clock",
                 "Stand the services' clock at TIME, yyyy-MM-ddTHH:mm:ss local time, instead of the system time: "
                 "the records they make (applications, fault reports, orders, payments, card writings) are dated "
                 "there, the days and months of their figures end there and the demo's bills and payments count "
                 "back from there, so that runs of a script show the same "
                 "times (the screen tour starts its doubles at its application's start time).",
                 "TIME"});
    p.process(app);
    // The static clock is set before the double is built and the demo installed.
    if (p.isSet("clock")) {
        // A value without the date and time separated by T fails this parse and exits with 2
        // before anything listens.
        const QDateTime at = QDateTime::fromString(p.value("clock"), Qt::ISODate);
        if (!at.isValid()) {
            QTextStream(stderr) << "service-double: --clock " << p.value("clock")
                                << " is no time of the form yyyy-MM-ddTHH:mm:ss\n";
            return 2;
        }
        sd::ServiceDouble::setClock([at] { return at; });
    }

    sd::ServiceDouble service;
    // Port 0 lets the system pick a free port; toUInt returns 0 for a non-number, so a value like
    // "abc" also means any free port.
    if (!service.listen(quint16(p.value("port").toUInt()))) {
        QTextStream(stderr) << "service-double: cannot listen on port " << p.value("port") << "\n";
        return 1;
    }
    sd::installDemo(service);
    // This lookup depends on installDemo having created an AccountService child, so it must follow
    // that call.
    if (p.isSet("check-code")) service.findChild<sd::AccountService*>()->setFixedCheckCode(p.value("check-code"));
    for (const QString& line : p.values("fault")) {
        QString error;
        // Lines are applied in the order given, and the first one that fails stops the program
        // with the error text it reported.
        if (!sd::FaultSwitch::apply(service, line, &error)) {
            QTextStream(stderr) << "service-double: " << error << "\n";
            return 2;
        }
    }
    // Written after listen so the table carries the real base URL, including the port the system
    // chose when 0 was asked for.
    if (p.isSet("strings-out") && !service.writeStringsFile(p.value("strings-out"))) {
        QTextStream(stderr) << "service-double: cannot write " << p.value("strings-out") << "\n";
        return 1;
    }
    QTextStream(stdout) << "service-double listening on " << service.baseUrl() << Qt::endl;
    return app.exec();
}
