#pragma once
#include <QPointer>
#include <QStringList>
#include "QxTest.h"
#include "ServiceDouble.h"
#include "WalletService.h"
#include "WalvexBaseViewController.h"

namespace pf {
class ImageView;
class ViewController;
class Window;
} // namespace pf

// A stand-in for the wallet login: "standInLogin" signs the demo account in against the
// double and, as the real login does on success, keeps the session in the entity, sets
// hadLogin and pushes the wallet pay screen by name.
class WalvexPayCardCell;

class StandInLogin : public WalvexBaseViewController {
    Q_OBJECT
public:
    bool isWalletLoginScreen() const override { return true; }

protected:
    void viewDidLoad() override;
};

// A stand-in for the bank list: records the values it was given.
class StandInBankList : public WalvexBaseViewController {
    Q_OBJECT
};

// The wallet double on loopback, the module's screens and stand-ins added, a host page on
// a window, and every "payStatus" the host hears.
class PayTest : public QxTest {
public:
    // Signs the demo account in at the double and keeps its session in the entity, as the
    // wallet login does; the session, empty when it failed.
    static QString signInDemo();
    // One request of the test's own, answered before it returns (nothing: no readable answer).
    static std::optional<QJsonObject> ask(const WalvexParams& params, const QString& path);
    // Waits until the image view shows bank `bankNo`'s logo as the logo host serves it (and
    // as it is kept in the documents folder).
    static bool waitForBankLogo(pf::ImageView* view, const QString& bankNo);

protected:
    void SetUp() override;
    void TearDown() override;

    // Hands an order of `fen` to the module under `flag` and lets the order step finish.
    void makeOrder(const QString& flag = QStringLiteral("ldt"), qint64 fen = 1234);
    // Runs until no wallet request is in flight.
    void settle();
    // The module's navigation container, its top page and that page's view.
    pf::ViewController* module() const;
    pf::ViewController* top() const;
    QWidget* topView() const;
    QString topClass() const;
    // The card rows shown on the top page, top to bottom.
    QList<WalvexPayCardCell*> cardRows() const;
    // Taps / types into the view of that name on the top page.
    bool tapOnTop(const QString& name);
    bool typeOnTop(const QString& name, const QString& text);
    // What the view of that name on the top page shows.
    QString textOnTop(const QString& name) const;
    // Presses the topmost alert's button and settles.
    void press(int index);
    // chooser -> wallet -> confirm -> stand-in login -> pay screen.
    void reachPayScreen(qint64 fen = 1234);
    // On the pay screen: opens the card list and chooses card `row`.
    void chooseCard(int row);
    // Confirms the chosen method and waits for the confirmation alert.
    void openConfirmation();
    // Types the pay password and, when `askCode`, asks for the SMS code (the notice is closed).
    void enterPassword(const QString& password = QString::fromLatin1(sd::WalletService::kDemoPayPassword),
                       bool askCode = true);
    void confirmWithCode(const QString& code = QString::fromLatin1(sd::WalletService::kSmsCode));

    sd::ServiceDouble service;
    sd::WalletService* wallet = nullptr;
    pf::Window* window = nullptr;
    QPointer<pf::ViewController> host;
    QStringList payStatus;
    bool expectNoRepeatedPayment = true;
    static PayTest* current;
};
