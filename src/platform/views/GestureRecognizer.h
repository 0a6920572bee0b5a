#pragma once
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace pf {

// Base of the gestures attachable to any view (a child object of that view). Touches
// anywhere inside the view (its children included) reach its recognizers; a
// recognized gesture calls the action. Touches come from the mouse (through one
// application-wide filter) or from Touch's synthetic touches.
class GestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    using Action = std::function<void(GestureRecognizer*)>;

    GestureRecognizer(QWidget* view, Action action);
    ~GestureRecognizer() override;

    QWidget* view() const { return view_; }
    State state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Where the touch is now, in `view`'s points (the recognizer's view when null).
    QPointF locationInView(const QWidget* view = nullptr) const;

    // The recognizers attached to `view` itself.
    static QList<GestureRecognizer*> recognizersOf(const QWidget* view);

    // The touch stream, positions in window points; `hit` is the view touched.
    void touchesBegan(const QPointF& windowPos, QWidget* hit);
    void touchesMoved(const QPointF& windowPos);
    void touchesEnded(const QPointF& windowPos);
    void touchesCancelled();

protected:
    virtual void began(const QPointF&) {}
    virtual void moved(const QPointF&) {}
    virtual void ended(const QPointF&) {}
    virtual void cancelled() {}
    // Moves the state; Began, Changed and Ended call the action.
    void setState(State state);
    QPointF startPos() const { return start_; }
    QPointF currentPos() const { return current_; }
    QWidget* hitView() const { return hit_; }

private:
    QWidget* view_;
    Action action_;
    State state_ = State::Possible;
    bool enabled_ = true;
    QPointF start_, current_;
    QPointer<QWidget> hit_;
};

} // namespace pf
