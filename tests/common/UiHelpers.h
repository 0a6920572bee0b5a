#pragma once
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QWidget;

// Helpers for page tests: find views (by tag or object name, under a widget or the
// key window), touch them as a user would, read what they show. Failures to find or
// touch a view are reported as test failures with the reason.
namespace ui {

QWidget* window();
QWidget* find(int tag, QWidget* root = nullptr);
QWidget* find(const QString& name, QWidget* root = nullptr);
template <class T> T* find(int tag, QWidget* root = nullptr) { return qobject_cast<T*>(find(tag, root)); }
template <class T> T* find(const QString& name, QWidget* root = nullptr) { return qobject_cast<T*>(find(name, root)); }

bool tap(QWidget* view);
// By tag or name: of several views so named, the first one a user sees.
bool tap(int tag);
bool tap(const QString& name);
bool swipe(QWidget* view, int direction); // pf::SwipeGestureRecognizer::Direction
// Row ROW of the open picker as a finger reaches it: the wheel ("picker_wheel") turned until
// the row is in sight, then the row tapped. A row outside the wheel's sight is not touchable.
bool pickRow(int row);
// A mouse double click at the centre of the view's part in sight, the events in the order a desktop window
// delivers them: press, release, double-click, release.
bool doubleClick(QWidget* view);
// The same double click as a window delivers it when the first click changes the screen: the
// second press lands on whatever lies under the spot by then (what the first one uncovered).
bool doubleClickThrough(QWidget* view);
// Types at the end of the field's text, each character through its should-change hook.
bool type(QWidget* view, const QString& text);
bool type(int tag, const QString& text);
bool type(const QString& name, const QString& text);

// What the view shows ("" when it shows no text) and its frame in points.
QString text(const QWidget* view);
QString text(int tag);
QString text(const QString& name);
QRectF frame(const QWidget* view);
// One-line texts drawn cut short (with an ellipsis) in the view and the views in it that
// a user sees: "name: text" for each label and button title that does not fit.
QStringList cutTexts(QWidget* root);
// How many lines of text the view draws: bands of rows with ink, told apart by blank rows.
int drawnLines(QWidget* view);
QRectF frame(int tag);

// Alerts on screen, oldest first: "title|message|button,button".
QStringList alerts();
// Presses a button of the topmost alert.
bool pressAlert(int index);

} // namespace ui
