/*
 * Implements the shared two-password step. viewDidLoad lays out the rule, two secure rows and the
 * button. submit() checks the entries and sends the query-data request. The reply handler gives
 * the service's key to the first field and passes the sealed envelope to the subclass. Replies and
 * failures under any other request code go to stepReply and stepFailure, so subclasses can send
 * their own requests through the same base without handling the key request.
 */
#include "WalvexPasswordStepViewController.h"
#include "Button.h"
#include "NavigationItem.h"
#include "PasswordTextField.h"
#include "Screen.h"
#include "View.h"
#include "WalvexAccountLook.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"

WalvexPasswordStepViewController::WalvexPasswordStepViewController(Texts texts, QObject* parent)
    : WalvexBaseViewController(parent), texts_(std::move(texts)) {
    setTitle(texts_.title);
}

void WalvexPasswordStepViewController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    pf::setBackgroundColor(view(), texts_.background);
    setLeftItemToBack();
    const double width = pf::Screen::bounds().width();
    WalvexAccountLook::ruleLabel(QRectF(10, 10, width - 20, 20), view(), texts_.rule);
    firstPW = WalvexAccountLook::passwordRow(40, view(), texts_.firstPlaceholder, texts_.firstName);
    secondPW = WalvexAccountLook::passwordRow(91, view(), texts_.secondPlaceholder, texts_.secondName);
    // Both fields accept only the account look's password pattern and get the keyboard toolbar,
    // whose button is handled by toolBarBtnClick().
    for (kb::PasswordTextField* field : {firstPW, secondPW}) {
        field->setAccepts(QString::fromLatin1(WalvexAccountLook::kPasswordPattern));
        setToolBarWithTargetTextField(field);
    }
    auto* button = WalvexAccountLook::accentButton(QRectF(10, 161, width - 20, 40), view(), texts_.button,
                                                   texts_.buttonName);
    button->onTouchUpInside(this, [this] { submit(); });
}

void WalvexPasswordStepViewController::toolBarBtnClick() {
    for (kb::PasswordTextField* field : {firstPW, secondPW})
        if (field && field->isFirstResponder()) field->resignFirstResponder();
}

void WalvexPasswordStepViewController::submit() {
    // The checks run in order: both entries present, then the first field's rule, where any
    // verify() result but 0 fails, then equal measure values. The first failure shows its notice
    // and nothing is sent.
    if (firstPW->text().isEmpty() || secondPW->text().isEmpty()) return toastResult(texts_.emptyNotice);
    if (firstPW->verify() != 0) return toastResult(texts_.invalidNotice);
    if (firstPW->getMeasureValue() != secondPW->getMeasureValue()) return toastResult(QString::fromUtf8(kMismatch));
    pf::endEditing(view());
    requestServer(WalvexBuildJsonString::getServicerTimeJsonString(), WalvexCatalogue::kQueryData,
                  WalvexCatalogue::kCodeQueryData);
}

void WalvexPasswordStepViewController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    // Replies to the subclass's own requests go straight to stepReply.
    if (codeType() != WalvexCatalogue::kCodeQueryData) return stepReply(reply);
    // An expired session is only a refusal here: the key request needs none.
    if (!reply || reply->value(QStringLiteral("repcd")).toString() != QLatin1String(WalvexCatalogue::kSuccess))
        return toastResult(reply ? reply->value(QStringLiteral("repmsg")).toString() : QString());
    // The key has to be set before getValue() seals the first field's entry against the reply's
    // SYS_DATA. An empty envelope stops the step with a notice.
    firstPW->setApplicationPlatformModulus(reply->value(QStringLiteral("PUB_KEY")).toString());
    const QString envelope = firstPW->getValue(reply->value(QStringLiteral("SYS_DATA")).toString());
    if (envelope.isEmpty()) return toastResult(QString::fromUtf8(kNoEnvelope));
    passwordSealed(envelope);
}

void WalvexPasswordStepViewController::resquestFail(const WalvexHttpError& error) {
    if (codeType() != WalvexCatalogue::kCodeQueryData) return stepFailure(error);
    // When keyFailureNotice is empty, a transport failure of the key request shows nothing.
    if (!texts_.keyFailureNotice.isEmpty()) toastResult(texts_.keyFailureNotice);
}
