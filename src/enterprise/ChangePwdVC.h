#pragma once
#include "EnterpriseFormVC.h"

namespace pf {
class TextField;
}

// The account's password change: current password, new password twice, checked in that
// order before anything is sent.
class ChangePwdVC : public EnterpriseFormVC {
    Q_OBJECT
public:
    static constexpr const char* kBadOld = "原密码输入格式不正确！请重新输入!";
    static constexpr const char* kBadNew = "新密码输入格式不正确！请重新输入!";
    static constexpr const char* kMismatch = "确认密码与新密码不一致,请再次确认密码!";

    explicit ChangePwdVC(QObject* parent = nullptr);

    pf::TextField* oldTF() const { return oldTF_; }
    pf::TextField* changePwdTF1() const { return changePwdTF1_; }
    pf::TextField* changePwdTF2() const { return changePwdTF2_; }
    void changePassword();
    // The first failing check's message, or nothing when all pass.
    static QString check(const QString& oldPassword, const QString& newPassword, const QString& again);

protected:
    void viewDidLoad() override;

private:
    pf::TextField* oldTF_ = nullptr;
    pf::TextField* changePwdTF1_ = nullptr;
    pf::TextField* changePwdTF2_ = nullptr;
};
