/*
 * Gives every enterprise page a light grey root view with the customer bar across its top. It
 * keeps the bar and the page in step with the session's chosen customer. shownConsNo_ records the
 * customer number the page last showed. A pick in this page's bar, or a different number found
 * when the page reappears, refreshes the bar and calls customerChanged.
 */
#include "BaseViewController.h"
#include "BaseTopView.h"
#include "Color.h"
#include "Layer.h"
#include "QXUserDefault.h"
#include "Screen.h"
#include "TableView.h"
#include "View.h"
#include "ViewFrame.h"

BaseViewController::BaseViewController(QObject* parent) : pf::ViewController(parent) {}

void BaseViewController::loadView() {
    auto* root = new pf::View(pf::Screen::bounds());
    pf::setBackgroundColor(root, pf::Color::colorWithHexString("#f5f5f5"));
    setView(root);
}

void BaseViewController::viewDidLoad() {
    topView_ = BaseTopView::topView();
    pf::addSubview(view(), topView_);
    pf::setFrame(topView_, QRectF(0, 0, pf::width(view()), BaseTopView::kHeight));
    // The bar has stored the chosen row as the session's customer before this runs.
    topView_->setRowHandler([this](int) { followChosenCustomer(); });
    showChosenCustomer();
}

void BaseViewController::viewWillAppear(bool animated) {
    pf::ViewController::viewWillAppear(animated);
    // Comparing numbers rather than indexes means a customer picked on another page is followed
    // here, and reappearing with the same customer triggers nothing.
    if (QXUserDefault::sharedQXUserDefault().selectedConsNo() != shownConsNo_) followChosenCustomer();
}

void BaseViewController::followChosenCustomer() {
    showChosenCustomer();
    customerChanged();
}

void BaseViewController::showChosenCustomer() {
    const QXUserDefault& session = QXUserDefault::sharedQXUserDefault();
    // The number is recorded even when no model is found and the bar keeps its old text, so
    // viewWillAppear does not react to that same number again.
    shownConsNo_ = session.selectedConsNo();
    const auto chosen = session.selectedConsModel();
    if (chosen && topView_) topView_->setModel(*chosen);
}

void BaseViewController::setupTableView(pf::TableView* table) {
    pf::Layer::of(table)->setBorderColor(pf::Color::colorWithHexString("e6e6e6"));
    pf::Layer::of(table)->setBorderWidth(1);
    pf::Layer::of(table)->setCornerRadius(10);
    pf::Layer::of(table)->setMasksToBounds(true);
}
