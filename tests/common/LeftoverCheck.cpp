/*
 * Runs as a googletest listener around each test. At the start it takes the process state. At the
 * end it frees leftover windows and stray pages with a failure for each, then reports and puts
 * back any state that changed.
 */
#include "LeftoverCheck.h"
#include <QApplication>
#include <QPointer>
#include <QSet>
#include "ViewController.h"
#include "Window.h"

namespace {

QString describe(const QObject* o) {
    const QString name = o->objectName();
    return QString::fromLatin1(o->metaObject()->className()) + (name.isEmpty() ? QString() : " \"" + name + "\"");
}

// The pages whose views are off every window: a page on no window that nothing frees.
QList<QPointer<pf::ViewController>> strayPages() {
    QSet<pf::ViewController*> seen;
    QList<QPointer<pf::ViewController>> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        pf::ViewController* page = pf::ViewController::controllerOf(w);
        // Windows are reported and freed on their own in OnTestEnd.
        if (!page || qobject_cast<pf::Window*>(w)) continue;
        // The outermost page holding it: freeing that one frees the rest.
        while (auto* up = qobject_cast<pf::ViewController*>(page->parent())) page = up;
        if (!seen.contains(page)) {
            seen.insert(page);
            out.append(page);
        }
    }
    return out;
}

} // namespace

void LeftoverCheck::OnTestStart(const ::testing::TestInfo&) { before_ = ProcessState::now(); }

void LeftoverCheck::OnTestEnd(const ::testing::TestInfo&) {
    // Objects already handed to deleteLater() go first, so they are not counted as left behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (pf::Window* w : pf::Window::allWindows()) {
        ADD_FAILURE() << "a window outlived its test: " << describe(w).toStdString();
        delete w;
    }
    for (const QPointer<pf::ViewController>& page : strayPages()) {
        // A page freed along with one deleted before it reads as null here.
        if (!page) continue;
        ADD_FAILURE() << "a page outlived its test: " << describe(page).toStdString();
        delete page.data();
    }
    // Deleting them may queue further deferred deletes; these run before the state is compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList changed = before_.changedSince();
    for (const QString& change : changed) ADD_FAILURE() << "the test left " << change.toStdString();
    if (!changed.isEmpty()) before_.restore();
}
