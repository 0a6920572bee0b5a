/*
 * Keeps one process-wide map from entry name to opener and runs the opener on request. addView
 * wraps a view factory in a page factory through a host page, and addPage wraps a page factory in
 * an opener that makes the page the window's root, so every entry ends up as an opener in the same
 * map. open checks the name first, then the window, and only then calls the opener, which reports
 * its own failure through why.
 */
#include "ViewGallery.h"
#include <QMap>
#include <QWidget>
#include "View.h"
#include "ViewController.h"
#include "Window.h"

namespace pf {

namespace {

// A function-local static, so the map exists on first use. QMap keeps keys sorted, so names()
// lists entries in name order.
QMap<QString, ViewGallery::Opener>& entries() {
    static QMap<QString, ViewGallery::Opener> all;
    return all;
}

// A plain white page that hosts one gallery view.
class GalleryHostPage : public ViewController {
public:
    explicit GalleryHostPage(ViewGallery::ViewFactory make) : make_(std::move(make)) {}
    void viewDidLoad() override {
        setBackgroundColor(view(), Qt::white);
        // The factory may return null, which leaves the page blank; otherwise the view is
        // re-parented to the page's view, whatever parent the factory gave it.
        if (QWidget* shown = make_(view())) {
            shown->setParent(view());
            shown->show();
        }
    }

private:
    ViewGallery::ViewFactory make_;
};

} // namespace

void ViewGallery::addPage(const QString& name, PageFactory make) {
    addOpener(name, [make](Window* window, QString* why) {
        ViewController* page = make();
        if (!page) {
            if (why) *why = QStringLiteral("the gallery entry made no page");
            return false;
        }
        // A page that already has a parent keeps it.
        if (!page->parent()) page->setParent(window); // the page goes with the window that shows it
        window->setRootViewController(page);
        return true;
    });
}

void ViewGallery::addView(const QString& name, ViewFactory make) {
    addPage(name, [make] { return new GalleryHostPage(make); });
}

// QMap::insert replaces an entry of the same name.
void ViewGallery::addOpener(const QString& name, Opener open) { entries().insert(name, std::move(open)); }

bool ViewGallery::contains(const QString& name) { return entries().contains(name); }

QStringList ViewGallery::names() { return entries().keys(); }

bool ViewGallery::open(const QString& name, Window* window, QString* why) {
    const auto entry = entries().constFind(name);
    if (entry == entries().constEnd()) {
        if (why) *why = QStringLiteral("no gallery entry '%1'").arg(name);
        return false;
    }
    if (!window) {
        if (why) *why = QStringLiteral("no window");
        return false;
    }
    return (*entry)(window, why);
}

void ViewGallery::clear() { entries().clear(); }

} // namespace pf
