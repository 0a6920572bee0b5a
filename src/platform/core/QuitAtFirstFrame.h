#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace pf {

// For the start-up benchmark (bench/startup.py): installed on a window, ends the run at
// the window's first frame. The frame is finished before the event loop returns (painting
// goes on after this filter), and nothing left for after the first frame runs. Header
// only: the benchmark's empty window uses it without linking the platform library.
class QuitAtFirstFrame : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) QCoreApplication::quit();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace pf
