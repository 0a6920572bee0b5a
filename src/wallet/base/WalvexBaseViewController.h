#pragma once
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include "ViewController.h"

namespace pf {
class NavigationController;
class TextField;
}
#include "WalvexHttpPostRequest.h"

// Base of every wallet screen: the request driver, the notice alert, the module's
// navigation-bar look with its back button.
//
// Driver: requestServer() posts the parameters of one request (from a builder of
// WalvexBuildJsonString) to "<base>/<path>.dom" under the shared loading overlay, and later
// hands the merged reply to resquestSuccess() or the transport failure to resquestFail() —
// exactly one of them, once, after the overlay was released. Each request carries its own
// code: codeType() holds that request's code while its handler runs, so overlapping
// requests of one screen are never read under each other's code.
//
//   void LoginScreen::resquestSuccess(const std::optional<QJsonObject>& reply) {
//       const QString repcd = reply ? reply->value("repcd").toString() : QString();
//       if (repcd == WalvexCatalogue::kSessionExpired) return showSessionExpired();
//       if (repcd != WalvexCatalogue::kSuccess) return toastResult(reply ? reply->value("repmsg").toString() : "");
//       switch (codeType()) { case WalvexCatalogue::kCodeQueryData: ...; case WalvexCatalogue::kCodeLogin: ...; }
//   }
//
// Requests die with the screen: a screen deleted while its request runs hears nothing, and
// its share of the overlay is released. A payment (requestPayment) is the exception: once
// sent it belongs to WalvexPayment, which shows its answer even when the screen has gone.
class WalvexBaseViewController : public pf::ViewController {
    Q_OBJECT
public:
    // The keyboard the forms make room for, the bar with "完成" on top of it, and the
    // navigation bar the forms' figures count with.
    static constexpr double kKeyboardHeight = 216;
    static constexpr double kKeyboardToolbarHeight = 40;
    static constexpr double kNavigationBarHeight = 64;
    using ReplyHandler = std::function<void(const std::optional<QJsonObject>& reply)>;
    using FailureHandler = std::function<void(const WalvexHttpError& error)>;

    static constexpr const char* kExpiredTitle = "警告";
    static constexpr const char* kExpiredMessage = "操作超时,请重新登录";
    static constexpr const char* kNetworkNotice = "请检查您当前网络";
    static constexpr int kExpiredAlertTag = 2000;

    explicit WalvexBaseViewController(QObject* parent = nullptr);

    // Sends one request under `code`.
    void requestServer(const WalvexParams& params, const QString& path, int code);
    // The same request with its own handlers in place of resquestSuccess/resquestFail (a
    // missing handler drops what it would get); codeType() is left as it is.
    void requestServer(const WalvexParams& params, const QString& path, ReplyHandler success,
                       FailureHandler failure);

    // A payment: sent like requestServer(params, path, code) through the payment in flight
    // (WalvexPayment), which owns it: its answer comes to resquestSuccess/resquestFail while
    // the screen exists, and is shown by WalvexPayment once the screen has gone. One at a
    // time in the whole module: while one runs, another is refused (false).
    bool requestPayment(const WalvexParams& params, const QString& path, int code);
    bool isPaying() const;
    // The navigation stack the screen is in.
    pf::NavigationController* navigation() const;

    // The code of the request whose reply or failure is being handled (or, outside a
    // handler, of the last one handled or sent); 0 before any.
    int codeType() const { return codeType_; }

    // The reply's "data" object with every member of its "header" added (the header wins);
    // nothing when "data" is missing or not an object.
    static std::optional<QJsonObject> getOldDict(const QJsonObject& reply);
    // Reads a reply body (UTF-8 JSON object) and merges it; nothing when it does not read.
    static std::optional<QJsonObject> mergedReply(const QByteArray& body);

    // A modal notice: `text` as the title, no message, the one button "确定".
    void toastResult(const QString& text);

    // The reply convention of the wallet screens: true for "MCA00000"; for "MCA00002" the
    // time-out alert (then back to the wallet login screen); for any other code, or no
    // reply, its "repmsg" as a notice. Requests that treat "MCA00002" like any other code
    // test for kSuccess themselves.
    bool judgeReply(const std::optional<QJsonObject>& reply);
    // "警告" / "操作超时,请重新登录" / "确定"; once dismissed, popToLoginScreen().
    void showSessionExpired();
    // Pops, animated, back to the lowest wallet login screen of this screen's navigation
    // stack; nothing when the stack holds none.
    void popToLoginScreen();
    // The wallet login screen answers true; the time-out returns to it.
    virtual bool isWalletLoginScreen() const { return false; }

    QString resultStr;

protected:
    virtual void resquestSuccess(const std::optional<QJsonObject>& reply) { Q_UNUSED(reply); }
    virtual void resquestFail(const WalvexHttpError& error) { Q_UNUSED(error); }

    // The back button of the module in place of the standard one; it calls backPop().
    void setLeftItemToBack();
    // Pops one screen, animated.
    virtual void backPop();
    // Shows the navigation bar, with its title, back item and right item: the pay-method
    // chooser and the pay screens hide it while they are shown.
    void showNavigationBar(bool animated);

    // A bar 40 high and as wide as the screen with the button "完成" at its right, shown at
    // the bottom of this screen's view (where the keyboard meets it) while `field` edits;
    // the button calls toolBarBtnClick().
    void setToolBarWithTargetTextField(pf::TextField* field);
    // Ends the editing of the field of the screen that edits, wherever in the screen's view
    // it lies.
    virtual void toolBarBtnClick();
    // How a form makes room for the keyboard while `field` edits, the view resting at
    // `restY` (its top in its parent): the offset 216 - (top of the field in the view + 64 +
    // its height), zero or less, which each form applies in its own way; nothing when the
    // offset is positive, or when the keyboard with its toolbar leaves the field clear on
    // this screen (the form stays, its rows and notes all in sight).
    std::optional<double> keyboardOffset(const pf::TextField* field, double restY);

    void viewDidLoad() override;

private:
    friend class WalvexPayment;
    static void send(const WalvexParams& params, const QString& path, int code, ReplyHandler success,
                     FailureHandler failure, QObject* owner);
    // The answer of a payment this screen sent, handed over by WalvexPayment.
    void deliverPayment(int code, const std::optional<QJsonObject>& reply);
    void deliverPaymentFailure(int code, const WalvexHttpError& error);
    int codeType_ = 0;
};
