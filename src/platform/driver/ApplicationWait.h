#pragma once
#include <QString>
#include <functional>

namespace pf {

// The one wait of scripted runs and of tests: runs the application until it has done all it
// can before the next step acts, whatever the speed of the machine. It fires the timers due
// now on a manual clock and holds when the state it waits for is seen twice in a row, an
// event-loop round apart (what one step starts, a reply's handler sending the next request
// of a chain, shows in the next round):
//  - no outside party half way through its work (a service double in this process reading
//    a request or writing an answer);
//  - every transfer of the application, by `Transfers`:
//      End:   ended, but those an outside party keeps unanswered on purpose ("parked");
//      Leave: written to its connection (the network thread has no request left to send);
//             an answer may still come, or never;
//  - with nothing in flight, no loading cover (the progress HUD, a turning spinner) unless
//    a timer on the manual clock could still lift it.
class ApplicationWait {
public:
    enum class Transfers { End, Leave };

    // What an outside party in this process is doing.
    struct Outside {
        bool working = false; // half way through: it will go on by itself
        int parked = 0;       // transfers it keeps unanswered on purpose
    };
    using Probe = std::function<Outside()>;
    // Adds the probe of a party under a name, replacing one of that name; an empty probe
    // removes it.
    static void setProbe(const QString& name, Probe probe);

    // How many limits a whole wait may last while new requests keep starting.
    static constexpr int kChainLimits = 10;

    // False, with what was still under way in `why`, when the state has not come and no new
    // request started for limitMs (real time: a guard against a hang, far beyond what load can
    // cause; a long chain of requests, each new one started, is no hang), or when it has not
    // come within kChainLimits times limitMs (a page that keeps starting requests without end).
    // `extraBusy`, when given, is more work in flight that must end (End only).
    static bool run(Transfers transfers, qint64 limitMs, QString* why = nullptr,
                    const std::function<bool()>& extraBusy = {});

    // Test seam: the milliseconds of real time the guard counts (a steady clock unless set;
    // an empty function sets that back).
    static void setRealTimeForTesting(std::function<qint64()> milliseconds);

    // Runs the event loop until nothing is left to do right now.
    static void runUntilIdle();
};

} // namespace pf
