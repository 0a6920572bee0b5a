/*
 * Drives the wallet screens' requests and gives them their shared look. send() shows the shared
 * loading overlay and posts the parameters. Through a shared flag it releases the overlay exactly
 * once, whichever comes first of reply, failure or the request's deletion; it then merges the
 * reply and calls the given handler. The coded requestServer() wraps those handlers so codeType_
 * holds the request's own code while resquestSuccess or resquestFail runs. Payments take the
 * WalvexPayment route and come back through deliverPayment and deliverPaymentFailure. Around this
 * sit the reply check with its session-expired alert and pop to login, the back item, the keyboard
 * toolbar and offset, and the bar's look.
 */
#include "WalvexBaseViewController.h"
#include <QJsonDocument>
#include <QLoggingCategory>
#include <algorithm>
#include <memory>
#include "AlertView.h"
#include "BarButtonItem.h"
#include "Button.h"
#include "Font.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "Screen.h"
#include "TextField.h"
#include "ViewFrame.h"
#include "View.h"
#include "WalvexAddress.h"
#include "WalvexCatalogue.h"
#include "WalvexLoadingView.h"
#include "WalvexLook.h"
#include "WalvexPayment.h"

Q_LOGGING_CATEGORY(qxWallet, "qx.wallet")

WalvexBaseViewController::WalvexBaseViewController(QObject* parent) : pf::ViewController(parent) {}

// Copies "data" first and then inserts each header member, so a key present in both takes the
// header's value: data {"repcd":"A","x":1} with header {"repcd":"B"} gives {"repcd":"B","x":1}.
std::optional<QJsonObject> WalvexBaseViewController::getOldDict(const QJsonObject& reply) {
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // A reply that has a header but no object "data" yields nothing, so its repcd is lost too;
    // judgeReply then treats it as no reply.
    if (!data.isObject()) return std::nullopt;
    QJsonObject merged = data.toObject();
    const QJsonObject header = reply.value(QStringLiteral("header")).toObject();
    for (auto it = header.begin(); it != header.end(); ++it) merged.insert(it.key(), it.value());
    return merged;
}

std::optional<QJsonObject> WalvexBaseViewController::mergedReply(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error); // refuses malformed UTF-8 too
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return getOldDict(doc.object());
}

void WalvexBaseViewController::requestServer(const WalvexParams& params, const QString& path, int code) {
    codeType_ = code;
    send(params, path, code,
         [this, code](const std::optional<QJsonObject>& reply) {
             // Set again on arrival because a later request may have overwritten it. Send code 1,
             // then code 2, and codeType_ is 2; when the first reply comes, codeType_ becomes 1
             // before resquestSuccess runs. Setting it at send time as well makes codeType()
             // report the last code sent outside any handler.
             codeType_ = code;
             resquestSuccess(reply);
         },
         [this, code](const WalvexHttpError& error) {
             codeType_ = code;
             resquestFail(error);
         },
         this);
}

void WalvexBaseViewController::requestServer(const WalvexParams& params, const QString& path, ReplyHandler success,
                                             FailureHandler failure) {
    // Code 0 goes only to send. Neither handler touches codeType_, so it keeps whatever the last
    // coded request left there.
    send(params, path, 0, std::move(success), std::move(failure), this);
}

bool WalvexBaseViewController::requestPayment(const WalvexParams& params, const QString& path, int code) {
    if (!WalvexPayment::instance().send(this, params, path, code)) return false;
    codeType_ = code;
    return true;
}

bool WalvexBaseViewController::isPaying() const { return WalvexPayment::instance().inFlight(); }

pf::NavigationController* WalvexBaseViewController::navigation() const { return pf::NavigationController::of(this); }

void WalvexBaseViewController::deliverPayment(int code, const std::optional<QJsonObject>& reply) {
    codeType_ = code;
    resquestSuccess(reply);
}

void WalvexBaseViewController::deliverPaymentFailure(int code, const WalvexHttpError& error) {
    codeType_ = code;
    resquestFail(error);
}

void WalvexBaseViewController::send(const WalvexParams& params, const QString& path, int code, ReplyHandler success,
                                    FailureHandler failure, QObject* owner) {
    WalvexLoadingView::shareLoadingView()->show();
    // The overlay is released once per request: before its handler, or when the request
    // dies with this screen unanswered.
    auto released = std::make_shared<bool>(false);
    auto release = [released] {
        // std::exchange returns the old flag. The first call sets it and closes the overlay; any
        // later call returns at once, for example the destroyed signal after a reply has already
        // released.
        if (std::exchange(*released, true)) return;
        WalvexLoadingView::shareLoadingView()->close();
    };
    // Created with the screen as its owner. When the request is destroyed unanswered, its
    // destroyed signal is what runs release.
    auto* post = new WalvexHttpPostRequest(owner);
    connect(post, &QObject::destroyed, post, release);
    post->postDownloadFromUrl(
        WalvexAddress::requestUrl(path), params,
        [release, success, path, code](WalvexHttpPostRequest* request) {
            // Released before the handler runs, so a handler that sends the next request shows the
            // overlay after this close rather than before it.
            release();
            const auto reply = mergedReply(request->downloadData());
            // Only what identifies the exchange: replies carry sessions, names and card numbers.
            qCDebug(qxWallet).noquote() << "dict:" << path << code
                                        << (reply ? reply->value(QStringLiteral("repcd")).toString()
                                                  : QStringLiteral("(unreadable)"));
            // An unreadable body still reaches the handler, as an empty optional; only a missing
            // handler drops it.
            if (success) success(reply);
        },
        [release, failure](const WalvexHttpError& error) {
            release();
            if (failure) failure(error);
        });
}

void WalvexBaseViewController::toastResult(const QString& text) {
    pf::AlertView::show(text, QString(), {QStringLiteral("确定")}, this);
}

bool WalvexBaseViewController::judgeReply(const std::optional<QJsonObject>& reply) {
    // No reply, or a reply without repcd, gives an empty code, which falls to the notice branch
    // with an empty title.
    const QString repcd = reply ? reply->value(QStringLiteral("repcd")).toString() : QString();
    if (repcd == QLatin1String(WalvexCatalogue::kSuccess)) return true;
    if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) showSessionExpired();
    else toastResult(reply ? reply->value(QStringLiteral("repmsg")).toString() : QString());
    return false;
}

void WalvexBaseViewController::showSessionExpired() {
    pf::AlertView::show(QString::fromUtf8(kExpiredTitle), QString::fromUtf8(kExpiredMessage), {QStringLiteral("确定")},
                        this, [this](int) { popToLoginScreen(); });
}

void WalvexBaseViewController::popToLoginScreen() {
    auto* nav = pf::NavigationController::of(this);
    if (!nav) return;
    const QList<pf::ViewController*> stack = nav->viewControllers();
    const auto login = std::find_if(stack.begin(), stack.end(), [](pf::ViewController* page) {
        auto* wallet = qobject_cast<WalvexBaseViewController*>(page);
        return wallet && wallet->isWalletLoginScreen();
    });
    if (login == stack.end()) return;
    // Pops one screen at a time and animates only the pop that uncovers the login screen, the
    // lowest one since find_if scans from the root. For [Home, Login, A, B, C] it pops C and B
    // without animation, then A animated. A refused pop ends the loop.
    while (nav->topViewController() != *login && nav->viewControllers().size() > 1) {
        const bool last = nav->viewControllers().value(nav->viewControllers().size() - 2) == *login;
        if (!nav->popViewController(last)) break;
    }
}

void WalvexBaseViewController::setLeftItemToBack() {
    pf::NavigationItem* item = pf::NavigationItem::of(this);
    item->setHidesBackButton(true);
    // Drawn as the application's bars draw theirs, in a corner a finger can hit, in place of
    // the bundle's small arrow; white as the bar's title.
    auto* back = pf::BarButtonItem::backItem(Qt::white, [this] { backPop(); }, this);
    back->customView()->setObjectName(QStringLiteral("walletBack"));
    item->setLeftBarButtonItem(back);
}

void WalvexBaseViewController::backPop() {
    if (auto* nav = pf::NavigationController::of(this)) nav->popViewController(true);
}

void WalvexBaseViewController::showNavigationBar(bool animated) {
    if (auto* nav = pf::NavigationController::of(this)) nav->setNavigationBarHidden(false, animated);
}

void WalvexBaseViewController::setToolBarWithTargetTextField(pf::TextField* field) {
    if (!field) return;
    const double width = pf::Screen::bounds().width();
    auto* bar = new pf::View(QRectF(0, 0, width, kKeyboardToolbarHeight));
    bar->setObjectName(QStringLiteral("keyboardToolbar"));
    pf::setBackgroundColor(bar, QColor(247, 247, 247));
    auto* done = new pf::Button(QRectF(width - 60, 0, 60, kKeyboardToolbarHeight), bar);
    done->setObjectName(QStringLiteral("keyboardToolbarDone"));
    done->setTitle(QStringLiteral("完成"));
    done->setTitleColor(QColor(0, 122, 255));
    done->setFont(pf::boldSystemFont(17));
    connect(done, &pf::Button::clicked, this, [this] { toolBarBtnClick(); });
    field->setInputAccessoryView(bar);
}

std::optional<double> WalvexBaseViewController::keyboardOffset(const pf::TextField* field, double restY) {
    // Worked case: a field 40 high whose top is at y 150 in the view gives 216 - (150 + 64 + 40) =
    // -38. A field whose top is at y 100 gives 12, which is positive, so nothing is returned.
    const double top = pf::convertPoint(QPointF(0, 0), field, view()).y();
    const double offset = kKeyboardHeight - (top + kNavigationBarHeight + pf::height(field));
    if (offset > 0) return std::nullopt;
    const QWidget* window = view()->window();
    const double lifted = restY - pf::y(view());
    const double bottom = pf::convertPoint(QPointF(0, pf::height(field)), field, window).y() + lifted;
    // lifted adds back how far the view now sits above its rest, so the field's bottom is judged
    // where it would be at rest. With a window 568 high the limit is 568 - 216 - 40 = 312: a
    // resting bottom at 300 stays clear and gets nothing, while one at 400 gets the offset.
    if (bottom <= pf::height(window) - kKeyboardHeight - kKeyboardToolbarHeight) return std::nullopt;
    return offset;
}

void WalvexBaseViewController::toolBarBtnClick() {
    // Forms keep their fields in rows and panels: every field of the screen is looked at.
    for (pf::TextField* field : view()->findChildren<pf::TextField*>()) {
        if (field->isFirstResponder()) {
            field->resignFirstResponder();
            return;
        }
    }
}

void WalvexBaseViewController::viewDidLoad() {
    pf::setBackgroundColor(view(), WalvexLook::background());
    // The bar's title colour, font and background are set only when the screen sits in a
    // navigation controller; the view's background is set either way.
    if (auto* nav = pf::NavigationController::of(this)) {
        nav->navigationBar()->setTitleTextAttributes(Qt::white, pf::boldSystemFont(17));
        nav->navigationBar()->setBackgroundImage(WalvexLook::image(QStringLiteral("nav_bg.png")));
    }
}
