#pragma once
#include <QString>
#include <functional>
#include "DelegatePtr.h"
#include "TextFieldDelegate.h"
#include "View.h"
#include "sendPassWordDelegate.h"

namespace kb { class PasswordTextField; }
namespace pf {
class Button;
class TextField;
class Timer;
} // namespace pf

// The pay confirmation alert (280 x 170): the pay password on the secure keyboard, the
// SMS check code with its "获取校验码" button and 60-second countdown, "取消" and "确定".
// It checks that a password (and, to confirm, a code) was entered and hands the decision
// to its delegate; the enciphered password for the service is Pwd(), derived for the
// server's time string and key whenever one of the two fields ends editing.
//
// Tags: the alert 10, password field 10, code field 5, SMS button 2, "取消" 0, "确定" 1.
class WalvexCustomAlertView : public pf::View, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kCountdown = 60;
    static constexpr int kCodeLength = 6;

    // `cancel` is what "取消" does (the alert itself does nothing on it); it runs only while
    // `target` lives.
    WalvexCustomAlertView(const QRectF& frame, QObject* target, std::function<void(pf::Button*)> cancel,
                          const QString& timeStr, const QString& publicKey, QWidget* parent = nullptr);
    ~WalvexCustomAlertView() override;

    pf::DelegatePtr<sendPassWordDelegate> delegate;

    kb::PasswordTextField* password() const { return password_; }
    pf::TextField* captcha() const { return captcha_; }
    pf::Button* capBtn() const { return capBtn_; }
    QString time() const { return time_; }
    void setTime(const QString& time);
    QString publickey() const { return publickey_; }
    QString Pwd() const { return pwd_; }
    int messageNum() const { return messageNum_; }
    bool messageBool() const { return messageBool_; }
    bool countdownRunning() const;

    // Starts the countdown (after the service accepted an SMS request).
    void fireTimer();
    // Stops the countdown and gives the button its title "获取校验码" again.
    void stopCountdown();
    // Re-derives Pwd from the password field for the alert's time string and key.
    void initTheKeyBoard(const QString& timeStr, const QString& publicKey);

    void textFieldDidBeginEditing(pf::TextField* field) override;
    void textFieldDidEndEditing(pf::TextField* field) override;
    bool textFieldShouldChangeCharacters(pf::TextField* field, int location, int length,
                                         const QString& replacement) override;

private:
    void buildUI(QObject* target, std::function<void(pf::Button*)> cancel);
    void getMessageCode();
    void tureBtnClick();
    void timerClick();
    bool passwordEntered();
    void endEditing();
    void mineAlertWithStr(const QString& message);

    kb::PasswordTextField* password_ = nullptr;
    pf::TextField* captcha_ = nullptr;
    pf::Button* capBtn_ = nullptr;
    pf::Timer* MessageTimer = nullptr;
    QString time_;
    QString publickey_;
    QString pwd_;
    int messageNum_ = kCountdown;
    bool messageBool_ = false;
};
