#pragma once
#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QMouseEvent;
class QWidget;

// Makes a mouse drag on a browser scroll its page, as a finger would on a phone, rather
// than select text: a press is held back until the pointer moves more than a finger's
// slack (then every move scrolls the page by as much) or lifts (then the press and the
// lift go through as a single click, however soon the next tap comes). It watches the browser's drawing widget, which the
// engine makes and replaces as pages come, and dies with the browser.
class QXWebEngineDragScroll : public QObject {
    Q_OBJECT
public:
    static constexpr double kSlack = 10;
    // The browser's wheel step: pixels per line of a wheel notch.
    static constexpr double kPixelsPerLine = 20;

    explicit QXWebEngineDragScroll(QWidget* browser);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* child);
    bool mouse(QWidget* target, QMouseEvent* event);
    void pass(QWidget* target, QEvent::Type type, const QPointF& at);
    void scroll(QWidget* target, const QPointF& by, const QPointF& at);

    enum class State { Idle, Pressed, Dragging };
    QWidget* browser_;
    State state_ = State::Idle;
    QPointF start_, last_;
    QPointF angleLeft_;
    quint64 stamp_ = 0;
    bool passing_ = false;
};
