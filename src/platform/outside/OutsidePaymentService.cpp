/*
 * Stands in for outside payment services inside the process. Each pay call presents a page over
 * the key window with one choice per result code, and the result map of the chosen entry goes to
 * the caller's handler. The order or request text is kept so tests can read it back. A returned
 * URL's query items become a result map of the same kind.
 */
#include "OutsidePaymentService.h"
#include <QUrlQuery>
#include "OutsideStandInPage.h"
#include "Window.h"

namespace pf {

namespace {
QString& lastPluginRequest() {
    static QString text;
    return text;
}

ViewController* topPage() {
    Window* w = Window::keyWindow();
    if (!w) return nullptr;
    ViewController* page = w->topViewController();
    while (page && page->presentedViewController()) page = page->presentedViewController();
    return page;
}

OutsideStandInPage::Choice choice(const QString& code, const QString& label, const QVariantMap& result) {
    return {code, label, result};
}
} // namespace

OutsidePaymentService& OutsidePaymentService::defaultService() {
    static OutsidePaymentService service;
    return service;
}

const QStringList& OutsidePaymentService::resultStatuses() {
    static const QStringList codes{"9000", "8000", "4000", "6001", "6002"};
    return codes;
}

void OutsidePaymentService::payOrder(const QString& orderString, const QString& scheme, Handler handler) {
    lastOrder_ = orderString;
    lastScheme_ = scheme;
    // Labels pair with resultStatuses() by index, so both lists must keep the same length and
    // order. Choice i carries code i as its resultStatus.
    static const QStringList labels{"支付成功", "正在处理中", "支付失败", "用户中途取消", "网络连接出错"};
    QList<OutsideStandInPage::Choice> choices;
    for (int i = 0; i < resultStatuses().size(); ++i) {
        const QString code = resultStatuses().at(i);
        choices << choice(code, code + QStringLiteral(" ") + labels.at(i), {{QStringLiteral("resultStatus"), code}});
    }
    ViewController* presenter = topPage();
    // With no page to present on, the handler gets "6002" at once, the last listed status, so the
    // caller still hears back.
    if (!presenter) {
        if (handler) handler({{QStringLiteral("resultStatus"), QStringLiteral("6002")}});
        return;
    }
    presenter->presentViewController(
        new OutsideStandInPage(QStringLiteral("收银台"), orderString, choices, std::move(handler)), false);
}

void OutsidePaymentService::processOrderWithPaymentResult(const QUrl& url, const Handler& standby) {
    const QUrlQuery query(url);
    QVariantMap result;
    // Values come percent-decoded, and a repeated key keeps its last value because insert
    // replaces.
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) result.insert(item.first, item.second);
    if (standby) standby(result);
}

void BankCardPayPlugin::startPay(const QString& requestXml, int serverType, ViewController* presenter,
                                 Finished finished) {
    lastPluginRequest() = requestXml;
    Q_UNUSED(serverType);
    const QList<OutsideStandInPage::Choice> choices{
        choice(QStringLiteral("0000"), QStringLiteral("支付成功"),
               {{QStringLiteral("respCode"), QStringLiteral("0000")}, {QStringLiteral("respDesc"), QString()}}),
        choice(QStringLiteral("1001"), QStringLiteral("支付失败"),
               {{QStringLiteral("respCode"), QStringLiteral("1001")},
                {QStringLiteral("respDesc"), QStringLiteral("交易失败")}}),
        choice(QStringLiteral("9999"), QStringLiteral("取消"),
               {{QStringLiteral("respCode"), QStringLiteral("9999")},
                {QStringLiteral("respDesc"), QStringLiteral("用户取消支付")}}),
    };
    // Falls back to the top page. When there is none, it returns without ever calling finished,
    // unlike payOrder.
    if (!presenter) presenter = topPage();
    if (!presenter) return;
    presenter->presentViewController(
        new OutsideStandInPage(QStringLiteral("银联在线支付"), requestXml, choices, std::move(finished)), true);
}

QString BankCardPayPlugin::lastRequest() { return lastPluginRequest(); }

} // namespace pf
