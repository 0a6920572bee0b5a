/*
 * Lays out three secure password fields and a submit button. On submit it ends editing and runs
 * check. A problem is shown as a toast; otherwise the change goes through MineVM with a spinner
 * shown. Success and failure go to the base form's handlers, and a session expiry hides the
 * spinner and ends the session.
 */
#include "ChangePwdVC.h"
#include "Button.h"
#include "Font.h"
#include "MineVM.h"
#include "QXSessionExpiry.h"
#include "QXTool.h"
#include "Screen.h"
#include "TextField.h"
#include "Toast.h"
#include "View.h"
#include "ViewFrame.h"

ChangePwdVC::ChangePwdVC(QObject* parent) : EnterpriseFormVC(parent) { setTitle(QStringLiteral("修改密码")); }

void ChangePwdVC::viewDidLoad() {
    const double W = pf::Screen::width();
    const struct { pf::TextField** field; const char* name; const char* placeholder; } fields[] = {
        {&oldTF_, "oldTF", "请输入原密码"}, {&changePwdTF1_, "changePwdTF1", "请输入新密码(6-16位字母、数字组合)"},
        {&changePwdTF2_, "changePwdTF2", "请再次输入新密码"}};
    // Rows are 44 tall on a 45 step, leaving a 1-point gap between them; after three rows y is
    // 150, so the button goes at 170.
    double y = 15;
    for (const auto& f : fields) {
        auto* row = new pf::View(QRectF(0, y, W, 44), view());
        pf::setBackgroundColor(row, Qt::white);
        auto* field = new pf::TextField(QRectF(15, 0, W - 30, 44), row);
        field->setObjectName(QLatin1String(f.name));
        field->setPlaceholder(QString::fromUtf8(f.placeholder));
        field->setSecureTextEntry(true);
        field->setFont(pf::systemFont(15));
        *f.field = field;
        y += 45;
    }
    addSubmitButton(y + 20, QStringLiteral("确认修改"), "changePassword")->onTouchUpInside(this, [this] { changePassword(); });
}

QString ChangePwdVC::check(const QString& oldPassword, const QString& newPassword, const QString& again) {
    if (!QXTool::toolValidatePassword(oldPassword)) return QString::fromUtf8(kBadOld);
    if (!QXTool::toolValidatePassword(newPassword)) return QString::fromUtf8(kBadNew);
    if (again != newPassword) return QString::fromUtf8(kMismatch);
    // A null string means no problem. changePassword tests isNull, so this return must stay null
    // rather than merely empty.
    return QString();
}

void ChangePwdVC::changePassword() {
    pf::endEditing(view());
    const QString problem = check(oldTF_->text(), changePwdTF1_->text(), changePwdTF2_->text());
    if (!problem.isNull()) {
        pf::Toast::show(problem);
        return;
    }
    showSpinner();
    MineVM::putChangePwd(
        oldTF_->text(), changePwdTF1_->text(), [this](const QString& m) { succeeded(m); },
        [this](const QString& m) { failed(m); },
        // No retry could work: the session ends the one way every page ends it.
        [this] {
            hideSpinner();
            QXSessionExpiry::expireFully(this);
        },
        this);
}
