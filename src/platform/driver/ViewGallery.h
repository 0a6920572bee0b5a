#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace pf {

class ViewController;
class Window;

// Named entries that scripts, tests and the screen tour open with the driver's
// `gallery NAME`: views and screens that no page of the running application opens
// (yet), each with the demo state it needs. The application itself has no control
// that opens the gallery.
//
// Each part of the application adds its own entries where it registers its pages:
//
//   pf::ViewGallery::addPage("wallet-login", [] { return makeDemoWalletLogin(); });
//   pf::ViewGallery::addView("balance-panel", [](QWidget* host) { return new BalancePanel(host); });
class ViewGallery {
public:
    using PageFactory = std::function<ViewController*()>;
    using ViewFactory = std::function<QWidget*(QWidget* host)>;
    using Opener = std::function<bool(Window* window, QString* why)>;

    // The page is made the window's root page (no transition).
    static void addPage(const QString& name, PageFactory make);
    // The view is shown on a plain white page, at the frame the factory gave it.
    static void addView(const QString& name, ViewFactory make);
    // Anything else: the opener sets the window up itself.
    static void addOpener(const QString& name, Opener open);

    static bool contains(const QString& name);
    static QStringList names();
    // Opens the entry on the window; false with the reason when there is no such entry
    // or it could not be opened.
    static bool open(const QString& name, Window* window, QString* why = nullptr);
    // Forgets every entry (tests).
    static void clear();
};

} // namespace pf
