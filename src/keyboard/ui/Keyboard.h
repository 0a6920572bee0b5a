#pragma once
#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <vector>
#include "KeyboardControl.h"
#include "KeyboardDelegate.h"
#include "TouchEntry.h"

class QLabel;

namespace kb {

// The drawn keyboard a secure password field shows in place of the system one.
// It paints every key itself, tracks the fingers itself and hands each character
// to its delegate already masked for the position it will take, so the plain
// characters never pass through the platform's text input. Six layouts (see
// KeyboardLayout), an optional shuffled layout, a balloon over a pressed
// character key, and on the number pads an optional tip bar with a dot per
// typed character. Geometry is in design units times s = screen width / 320.
class Keyboard : public QWidget, public KeyboardControl {
    Q_OBJECT
public:
    // One finger's report: where it is now and where it was at its last report
    // (entries are matched by that earlier point).
    struct Finger {
        QPointF location;
        QPointF previousLocation;
    };

    // Null when the main screen is wider than tall: no keyboard there.
    static Keyboard* create(bool random, int type, KeyboardDelegate* delegate);
    ~Keyboard() override;

    KeyboardDelegate* delegate() const { return delegate_; }
    void setDelegate(KeyboardDelegate* delegate) { delegate_ = delegate; }

    // KeyboardControl.
    QWidget* view() override { return this; }
    bool randomKeyboard() const override { return random_; }
    void setRandomKeyboard(bool random) override;
    int keyboardType() const override { return type_; }
    void setKeyboardType(int type) override;
    void redraw() override { refresh(); }

    // Points per design unit.
    static double scale();
    // The key under a point of the view (100 for none).
    int find(const QPointF& point) const;
    bool isHighLighted(int key) const;
    // Where the key is drawn, in the view's points.
    QRectF keyFrame(int key) const;
    // The balloon over the pressed key, if one shows.
    QWidget* popup() const { return popup_; }
    const std::vector<TouchEntry>& touches() const { return touches_; }

    // The platform's touch handlers (mouse and touch events arrive here).
    void touchesBegan(const QList<Finger>& fingers);
    void touchesMoved(const QList<Finger>& fingers);
    void touchesEnded(const QList<Finger>& fingers);
    void touchesCancelled(const QList<Finger>& fingers);

    // Commits a key: the character, or the key's action.
    void validation(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Keyboard(bool random, int type, KeyboardDelegate* delegate);
    // Swaps the view in its field so the field's window takes the new size.
    void replaceKeyboardType();
    void sendCharacter(int key);
    void hideField();
    void refresh();
    void removePopup();
    void addPopupToKey(int key);
    double keyShift() const;
    std::vector<TouchEntry>::iterator entryAt(const QPointF& point);

    void drawKeys(class QPainter& p) const;
    void drawCharacters(QPainter& p) const;
    void drawPadCaptions(QPainter& p) const;

    bool random_ = false;
    int type_ = 0;
    KeyboardDelegate* delegate_ = nullptr; // not owned: the model owns this view
    QPointer<QWidget> popup_;
    std::vector<TouchEntry> touches_;
    QPointF mouseLast_;
    QHash<int, QPointF> fingers_; // last reported place of each finger on the screen, by id
};

} // namespace kb
