/*
 * Shows the registration agreement held by the content manager. viewDidLoad creates the manager
 * with this page as its request delegate, builds the header and a read-only text view below it,
 * and fills the text from storage. A text shorter than kShortestAgreement starts a fetch.
 * BeginRequest covers the view with the waiting overlay, and both outcomes remove it, refilling
 * the text on success and warning on failure.
 */
#include "QXAgreementViewController.h"
#include "Button.h"
#include "Font.h"
#include "QXAccountHeader.h"
#include "QXAccountNavigation.h"
#include "QXAccountViews.h"
#include "QXContetnManageDAO.h"
#include "QXWaitingOverlay.h"
#include "Screen.h"
#include "TextView.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
constexpr double kTextX = 10, kTextY = 72;
}

QXAgreementViewController::QXAgreementViewController(QObject* parent) : pf::ViewController(parent) {}

QXAgreementViewController::~QXAgreementViewController() = default;

void QXAgreementViewController::viewDidLoad() {
    dao_ = new QXContetnManageDAO(this);
    // The delegate is set before the fetch further down, so that fetch's callbacks reach this
    // page.
    dao_->setDelegate(this);

    QWidget* root = view();
    pf::setBackgroundColor(root, Qt::white);
    header_ = std::make_unique<QXAccountHeader>(
        root, QXAccountHeader::Names{"view_header", "lb_header_title", "img_headerback", "btn_header_return"},
        QStringLiteral("用户服务协议"));
    header_->back()->onTouchUpInside(this, [this] { returnToMain(); });

    const double w = pf::Screen::width(), h = pf::Screen::height();
    txtAgreement_ = new pf::TextView(QRectF(kTextX, kTextY, w - 2 * kTextX, h - 72));
    txtAgreement_->setObjectName(QStringLiteral("txtAgreement"));
    txtAgreement_->setEditable(false);
    txtAgreement_->setFont(pf::systemFont(14));
    txtAgreement_->setTextColor(QColor(0x33, 0x33, 0x33));
    pf::addSubview(root, txtAgreement_);

    txtAgreement_->setText(dao_->getAgreement());
    // An empty store gives length 0 and a fetch; a stored text of 10 characters or more is shown
    // as it is.
    if (txtAgreement_->text().size() < kShortestAgreement)
        dao_->RequestContent({QStringLiteral("agreement")}, {QStringLiteral("0")});
}

// The skin is applied again on each appearance, so a skin changed while the page was away shows
// here.
void QXAgreementViewController::viewDidAppear(bool) { header_->applySkin(); }

void QXAgreementViewController::returnToMain() {
    QXAccountNavigation::show(QStringLiteral("id_QXRegViewController"), QXAccountNavigation::From::Right, this);
}

void QXAgreementViewController::BeginRequest() {
    QXWaitingOverlay::show(view(), {.borderWidth = 2, .cornerRadius = 6, .masksToBounds = true});
}

void QXAgreementViewController::ViewDidFinishLoad() { QXWaitingOverlay::hide(view()); }

void QXAgreementViewController::SuccessRequest(const QByteArray&) {
    ViewDidFinishLoad();
    // The reply data is not used; the text is read back from the manager.
    txtAgreement_->setText(dao_->getAgreement());
}

void QXAgreementViewController::FailedRequest(const QString&) {
    ViewDidFinishLoad();
    QXAccountViews::alert(QStringLiteral("提示信息"), QStringLiteral("未获取到注册协议，请返回重试！"));
}
