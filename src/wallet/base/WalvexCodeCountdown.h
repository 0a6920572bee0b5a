#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

namespace pf {
class Button;
class Timer;
}

// The SMS-code countdown of a get-code button: a repeating one-second timer on the clock
// that counts 60 down in the button's title ("%dS重新获取") and gives the idle title back
// at the end. The account screens differ in when the button is disabled and in whether
// the idle title returns with the tick that reaches 0 or one tick later; `Style` holds
// those choices so that every screen counts with the same code.
class WalvexCodeCountdown : public QObject {
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;
    static constexpr const char* kIdleTitle = "获取校验码";

    struct Style {
        bool disableAtStart = false;  // the button is disabled as soon as the count starts
        bool disableWhileCounting = true; // each counting tick disables the button
        bool idleAfterZero = false;   // the idle title returns one tick after the count shows 0
    };

    WalvexCodeCountdown(pf::Button* button, Style style, QObject* owner);

    // Starts (or restarts) the count from 60.
    void start();
    // Stops the count: the button shows `title`, enabled, and the count is 60 again.
    void stop(const QString& title = QString::fromUtf8(kIdleTitle));
    bool isRunning() const;
    int count() const { return count_; }

private:
    void tick();
    void finish(const QString& title);

    QPointer<pf::Button> button_;
    Style style_;
    pf::Timer* timer_;
    int count_ = kSeconds;
};
