#pragma once
#include <QColor>
#include <QList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include "AppTestSupport.h"
#include "ServiceDouble.h"

class LoginViewController;
class RootViewController;

// Artwork for a test: plain images of one colour per skin under the given base names,
// in a resource folder of their own while the object lives.
class SkinArt {
public:
    static const QColor kBlue;
    static const QColor kGreen;
    explicit SkinArt(const QStringList& baseNames);
    ~SkinArt();
    // The colour an image shows (invalid for no image).
    static QColor colourOf(const QPixmap& image);

private:
    QTemporaryDir dir_;
    QString saved_;
};

// The shell with its real tab pages and the real login page in the hub, against the
// service double (weather, site); every hub call is recorded with its parameters.
class ShellTest : public AppPagesTest {
protected:
    struct Call {
        QString identifier;
        QVariant params;
        QString transition; // "push fromLeft 0.4", "none", ...
    };

    void SetUp() override;
    void TearDown() override;

    // Shows the shell for a session key (null: none) as a signed-in user, the guest
    // marker or nobody; the account shown in the menu is 13800138000.
    RootViewController* showShell(const QString& sessionKey = QStringLiteral("sk-0001"));
    static RootViewController* shell();
    static QWidget* tabArea();
    static QWidget* menu();
    // The kept login page with its view built (not shown).
    static LoginViewController* loginPage();
    // Selects a tab as a user's tap on the bar does.
    static bool tapTab(int index);
    // Identifiers the hub was asked for since the last clear.
    QStringList identifiers() const;

    // The tab page on top of tab `index` (its tab selected first).
    template <class Page> static Page* tabPage(int index) {
        return qobject_cast<Page*>(selectTab(index));
    }
    static pf::ViewController* selectTab(int index);

    QList<Call> calls;
    std::unique_ptr<sd::ServiceDouble> service;
};
