#pragma once
#include <functional>
#include "View.h"

// The notice for cards bound under the wallet website's older authentication: a white
// rounded panel, (screen width - 40) x 180 at the origin whatever frame it is given,
// advising to delete such a card by swiping it and bind it again. Its button "确定"
// calls the creator's action; the notice never removes itself.
class BankAlertView : public pf::View {
    Q_OBJECT
public:
    static constexpr const char* kMessage =
        "  您是网页端认证2.0绑定银行卡用户，为了快捷支付更安全，建议您选择需要删除的银行卡向左滑动进行删除，"
        "再进行重新绑定银行卡操作，或登录澜钱包网页端进行银行卡升级操作。";
    BankAlertView(const QRectF& frame, QObject* controller, std::function<void()> btnClick, QWidget* parent = nullptr);

private:
    void createUI(QObject* controller, std::function<void()> btnClick);
};
