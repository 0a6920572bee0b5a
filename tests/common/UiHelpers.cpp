/*
 * Finds views under the key window by tag or name and drives them as a user would. Taps, swipes
 * and typing go through pf::Touch, and double clicks are built from raw mouse events. A failure to
 * find or touch a view becomes a gtest failure carrying the reason, and the call returns false
 * instead of stopping the test. The reading helpers return shown text, frames, one-line texts that
 * overflow their room, the number of ink bands a view draws, and the alerts on screen.
 */
#include "UiHelpers.h"
#include <QPointer>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <QFontMetricsF>
#include "AlertView.h"
#include "Button.h"
#include "Label.h"
#include "ScrollView.h"
#include "Touch.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"

namespace ui {

namespace {
QWidget* rootOr(QWidget* root) { return root ? root : window(); }

// Reports a missing view as a test failure but still returns null, so the caller's own call runs
// on and fails.
QWidget* found(QWidget* v, const QString& what) {
    if (!v) ADD_FAILURE() << "no view " << what.toStdString();
    return v;
}

// What a finger reaches by that name: the first such view a user sees.
QWidget* reachable(const QString& tagOrName) { return pf::findShownView(window(), tagOrName); }

// Turns a pf::Touch result into a gtest failure that carries its error text, keeping the result
// for the caller.
bool touched(bool ok, const QString& error) {
    if (!ok) ADD_FAILURE() << error.toStdString();
    return ok;
}
}

QWidget* window() { return pf::Window::keyWindow(); }

QWidget* find(int tag, QWidget* root) { return pf::viewWithTag(rootOr(root), tag); }
QWidget* find(const QString& name, QWidget* root) { return pf::viewWithName(rootOr(root), name); }

bool tap(QWidget* view) {
    QString error;
    return touched(pf::Touch::tap(view, &error), error);
}
// Tap and type by tag or name search only views a user sees. The text and frame lookups below use
// find, which also returns hidden views.
bool tap(int tag) { return tap(found(reachable(QString::number(tag)), QString::number(tag))); }
bool tap(const QString& name) { return tap(found(reachable(name), name)); }

bool swipe(QWidget* view, int direction) {
    QString error;
    return touched(pf::Touch::swipe(view, pf::SwipeGestureRecognizer::Direction(direction), &error), error);
}

bool pickRow(int row) {
    auto* wheel = find<pf::ScrollView>(QStringLiteral("picker_wheel"));
    QWidget* r = find(QStringLiteral("picker_row_%1").arg(row));
    if (!wheel || !r) return touched(false, QStringLiteral("no picker row %1").arg(row));
    // Scrolls so the row's top lies inSight below the wheel's top, centring it. A 200-high wheel
    // and a 40-high row give inSight 80, so a row at y 300 asks for offset 220. The offset is
    // clamped to 0..maximumOffset, so the wheel never turns past its ends.
    const double inSight = (pf::height(wheel) - pf::height(r)) / 2;
    wheel->setContentOffset(QPointF(0, qBound(0.0, pf::y(r) - inSight, wheel->maximumOffset().y())));
    return tap(r);
}

namespace {
// The clicks of a double click at `at` of the window; the widget hit is looked up anew for
// each event when `lookUpEach`, else the first one gets them all.
void clickTwice(QWidget* win, QPoint at, bool lookUpEach) {
    // Shared across calls, so the stamps keep rising from one double click to the next.
    static quint64 timestamp = 1u << 30; // apart from the finger's own stamps
    QPointer<QWidget> hit;
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // A release always goes to the widget that took the event before it, as a mouse grab
        // would. With lookUpEach, only the press and the double-click look up the spot again. A
        // QPointer becomes null if an earlier event deleted its widget, which forces a fresh
        // lookup.
        if (!hit || (lookUpEach && type != QEvent::MouseButtonRelease)) {
            hit = win->childAt(at);
            // When no child lies under the point, the window itself takes the event.
            if (!hit) hit = win;
        }
        // Press and double-click carry the left button as held; a release carries no button.
        const bool down = type != QEvent::MouseButtonRelease;
        const QPointF local = hit->mapFrom(win, QPointF(at));
        QMouseEvent e(type, local, QPointF(at), hit->mapToGlobal(local), Qt::LeftButton,
                      down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        e.setTimestamp(++timestamp);
        QApplication::sendEvent(hit, &e);
    }
}

bool doubleClickAt(QWidget* view, bool lookUpEach) {
    // At the centre of what is in sight of a view wider than the window.
    const QRect seen = view ? view->visibleRegion().boundingRect() : QRect();
    // Aims at the centre of the visible part. When nothing of the view is visible, it falls back
    // to the centre of the view's whole rect.
    const QPoint centre = seen.isEmpty() ? (view ? view->rect().center() : QPoint()) : seen.center();
    const QString why = pf::Touch::whyUntouchableAt(view, centre);
    // When pf::Touch gives a reason the spot cannot be touched, no event is sent and that reason
    // becomes the failure.
    if (!why.isEmpty()) return touched(false, why);
    QWidget* win = view->window();
    clickTwice(win, view->mapTo(win, centre), lookUpEach);
    return true;
}
} // namespace

bool doubleClick(QWidget* view) { return doubleClickAt(view, false); }

bool doubleClickThrough(QWidget* view) { return doubleClickAt(view, true); }

bool type(QWidget* view, const QString& text) {
    QString error;
    return touched(pf::Touch::type(view, text, &error), error);
}
bool type(int tag, const QString& t) { return type(found(reachable(QString::number(tag)), QString::number(tag)), t); }
bool type(const QString& name, const QString& t) { return type(found(reachable(name), name), t); }

QString text(const QWidget* view) { return view ? pf::displayedText(view).value_or(QString()) : QString(); }
QString text(int tag) { return text(found(find(tag), QString::number(tag))); }
QString text(const QString& name) { return text(found(find(name), name)); }

QRectF frame(const QWidget* view) { return pf::frame(view); }
QRectF frame(int tag) { return pf::frame(found(find(tag), QString::number(tag))); }

QStringList cutTexts(QWidget* root) {
    QStringList out;
    if (!root) return out;
    auto cut = [&out](const QWidget* v, const QString& text, const QFont& font, double room) {
        // Half a point of slack keeps rounding from counting as a cut. A text 100.3 wide fits a
        // room of 100, while a text 100.6 wide is reported.
        if (!text.isEmpty() && pf::isShown(v) && QFontMetricsF(font).horizontalAdvance(text) > room + 0.5)
            out << v->objectName() + QStringLiteral(": ") + text;
    };
    for (const pf::Label* l : root->findChildren<pf::Label*>())
        if (l->numberOfLines() == 1) cut(l, l->text(), l->font(), l->width());
    for (const pf::Button* b : root->findChildren<pf::Button*>()) {
        const QRectF r = b->contentRectForBounds(b->rect());
        // The image's width is capped at the content width. The title's room beside it is whatever
        // is left after the image and the title's left and right insets.
        const double image = b->currentImage().isNull() ? 0 : std::min(r.width(), b->currentImage().deviceIndependentSize().width());
        const double beside = r.width() - image - b->titleEdgeInsets().left() - b->titleEdgeInsets().right();
        // A button that lays its title elsewhere (a tab button, under its image) gives it its own room.
        cut(b, b->currentTitle(), b->font(), std::max(beside, b->titleRect().width()));
    }
    return out;
}

int drawnLines(QWidget* view) {
    if (!view) return 0;
    // Drawn alone on white: the ink is whatever is not the background.
    QImage image(view->size() * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        // A row counts as ink when any pixel in it is darker than gray 160.
        for (int x = 0; x < image.width() && !ink; ++x) ink = qGray(image.pixel(x, y)) < 160;
        // A band is counted on each change from a blank row to an ink row. Ink in rows 10 to 25
        // and 31 to 45 gives 2 bands, while lines with no blank row between them merge into one
        // band.
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    return bands;
}

QStringList alerts() {
    QStringList out;
    for (auto* a : pf::AlertView::visibleAlerts())
        out << a->title() + "|" + a->message() + "|" + a->buttons().join(",");
    return out;
}

bool pressAlert(int index) {
    auto* a = pf::AlertView::topmost();
    if (!a) { ADD_FAILURE() << "no alert on screen"; return false; }
    // The index is checked against the alert's buttons before press is called, so a bad index only
    // fails the test.
    if (index < 0 || index >= a->buttons().size()) {
        ADD_FAILURE() << "the alert has no button " << index;
        return false;
    }
    a->press(index);
    return true;
}

} // namespace ui
