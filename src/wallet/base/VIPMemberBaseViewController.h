#pragma once
#include <QRectF>
#include <optional>
#include "TextFieldDelegate.h"
#include "WalvexBaseViewController.h"

namespace pf {
class BarButtonItem;
class Button;
class Label;
class TextField;
}
class WalvexCodeCountdown;

// What the mall-member screens share: the background and back item, the form's labelled
// rows, the code countdown, the reply rules (an expired session back to the wallet login,
// a transport failure one notice) and the end of a successful binding: the new session,
// balance and account states into the entity, then the wallet pay screen.
class VIPMemberBaseViewController : public WalvexBaseViewController {
    Q_OBJECT
public:
    static constexpr const char* kBackground = "#E8F0F2";
    static constexpr const char* kNoteColor = "#636766";
    // Notes are of 13 points, smaller (down to 10) where a long one would be cut.
    static constexpr double kNotePoints = 13;
    static constexpr double kSmallestNotePoints = 10;
    static constexpr const char* kCodeSent = "校验码发送成功，请在1分钟内输入";
    static constexpr const char* kBadState = "登录状态异常";
    static constexpr const char* kCodeLength = "校验码为六位,请确认！";
    static constexpr const char* kPasswordRule = "请输入6-12位字母、数字、符号组合";
    static constexpr const char* kPhonePattern = "^((13[0-9])|(17[0-9])|(15[^4,\\D])|(18[0-9]))\\d{8}$";

    static bool isMallPhone(const QString& text);
    WalvexCodeCountdown* countdown() const { return countdown_; }

protected:
    explicit VIPMemberBaseViewController(const QString& title, QObject* parent = nullptr);

    void viewDidLoad() override;
    void resquestFail(const WalvexHttpError& error) override;

    // A grey note of the form, one line in the frame.
    pf::Label* note(const QRectF& frame, QWidget* parent, const QString& text);
    // One labelled row of the form panel: label at the left, `field` placed after it, a
    // hairline under the row. Returns the field's frame.
    void placeRow(QWidget* panel, int row, const QString& label, pf::TextField* field, double labelWidth);
    // The code button at the right of the code row, with its countdown.
    pf::Button* codeButton(QWidget* panel, int row);
    // Both fields' editing: the back item off while one edits, on again after.
    void watchEditing(pf::TextField* field);
    virtual void fieldDidEndEditing(pf::TextField* field) { Q_UNUSED(field); }
    // The binding reply "MCA00000": entity values, then the pay screen or "登录状态异常".
    void bindingSucceeded(const QJsonObject& reply);
    // The refusal notice: `message` ("MCA00002" goes back to the wallet login instead).
    void refuse(const std::optional<QJsonObject>& reply, const QString& message);

    // The keyboard's placement: the view lifted so that the edited field stays above it,
    // and back in place when the editing ends.
    void liftAbove(pf::TextField* field);
    void settleView();

    static constexpr double kRowHeight = 44;
    pf::BarButtonItem* back = nullptr;
    WalvexCodeCountdown* countdown_ = nullptr;
    std::optional<QRectF> restFrame_; // where the view rests while it is lifted
};
