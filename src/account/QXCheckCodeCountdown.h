#pragma once
#include <QObject>
#include <QPointer>

namespace pf {
class Button;
class Timer;
} // namespace pf

// The 60-second wait before a new SMS check code may be asked for. The get-code button
// counts the seconds left in its tag and shows them in its title; it is disabled until
// the count reaches 0.
//
// The countdown is a child of its page: its timer dies with the page, so a late tick
// never reaches a page that is gone. It goes on while its page is off the screen (the hub
// keeps the page), so leaving and coming back never allows an early second SMS.
class QXCheckCodeCountdown : public QObject {
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;

    QXCheckCodeCountdown(pf::Button* button, QObject* page);

    // Disables the button and starts counting down from 60, one tick a second.
    void start();
    // Stops counting and gives the button back (title "获取验证码", enabled).
    void stop();
    bool isRunning() const;

    static QString idleTitle();

private:
    void CheckCodeWaiting();

    QPointer<pf::Button> button_;
    pf::Timer* timer_;
};
