/*
 * Builds the enterprise service page: a table of service items fed from dataSource_, a white strip
 * with the customer manager's number and a call button, and a column of wide buttons that push or
 * present other pages. loadView makes the grey full-screen root first; viewDidLoad then places
 * every child at fixed offsets from the top of that root and reloads the table only after
 * dataSource_ is filled. The page is its table's data source and delegate, so the table asks it
 * for row count, cells and heights.
 */
#include "ServiceVC.h"
#include "Button.h"
#include "CallView.h"
#include "Color.h"
#include "Font.h"
#include "Image.h"
#include "Label.h"
#include "Layer.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PowerCutVC.h"
#include "EnterprisePush.h"
#include "FaultListVC.h"
#include "FaultVC.h"
#include "QXNetPoint2ViewController.h"
#include "Screen.h"
#include "ServiceCell.h"
#include "TableView.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
// Makes a white button with rounded corners, a green 15-point title and the given object name, as
// a child of parent, and returns it so the caller can attach its tap handler.
pf::Button* wideButton(QWidget* parent, const QRectF& frame, const QString& title, const char* name) {
    auto* button = new pf::Button(frame, parent);
    button->setObjectName(QLatin1String(name));
    button->setTitle(title);
    button->setTitleColor(pf::Color::colorWithHexString("#4b9877"));
    button->setFont(pf::systemFont(15));
    pf::setBackgroundColor(button, Qt::white);
    pf::Layer::of(button)->setCornerRadius(5);
    return button;
}
} // namespace

ServiceVC::ServiceVC(QObject* parent) : pf::ViewController(parent) {}

void ServiceVC::loadView() {
    auto* root = new pf::View(pf::Screen::bounds());
    pf::setBackgroundColor(root, pf::Color::colorWithHexString("#f5f5f5"));
    setView(root);
}

void ServiceVC::viewDidLoad() {
    const double W = pf::Screen::width();
    // Each pair is an image name and a title; numberOfRowsInSection returns this list's size, so
    // it must be filled before the reload at the end.
    dataSource_ = {{"gaoya_icon", "高压新装"}, {"zengrong_icon", "增容"}, {"biangeng_icon", "变更"}, {"zengzhi_icon", "增值税"}};
    // Four rows of 50 fill the 200 points exactly: the table spans y 10 to 210, and the manager
    // strip below starts at 222.
    tableView_ = new pf::TableView(QRectF(0, 10, W, 200), pf::TableView::Style::Plain, view());
    tableView_->setObjectName(QStringLiteral("serviceTable"));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);

    auto* manager = new pf::View(QRectF(0, 222, W, 50), view());
    pf::setBackgroundColor(manager, Qt::white);
    auto* caption = new pf::Label(QRectF(15, 0, 90, 50), manager);
    caption->setText(QStringLiteral("客户经理电话"));
    caption->setFont(pf::systemFont(15));
    // The label ends at W - 60, just before the call button at W - 55; with W = 375 the label
    // spans 110 to 315 and the button 320 to 360.
    telLabel_ = new pf::Label(QRectF(110, 0, W - 170, 50), manager);
    telLabel_->setObjectName(QStringLiteral("telLabel"));
    telLabel_->setFont(pf::boldSystemFont(15));
    telLabel_->setTextColor(pf::Color::colorWithHexString("#4b9877"));
    telLabel_->setText(CallView::managerTel());
    auto* callButton = new pf::Button(QRectF(W - 55, 7, 40, 36), manager);
    callButton->setObjectName(QStringLiteral("call"));
    callButton->setImage(pf::Image::named(QStringLiteral("kehujingli_call")));
    callButton->onTouchUpInside(this, [this] { call(); });

    // The wide buttons are 44 high and 10 apart: rows at 290, 344 and 398.
    wideButton(view(), QRectF(15, 290, W - 30, 44), QStringLiteral("营业网点查询"), "netPointBtn")
        ->onTouchUpInside(this, [this] { netPointBtnClicked(); });
    wideButton(view(), QRectF(15, 344, W - 30, 44), QString::fromUtf8(PowerCutVC::kTitle), "powerCutBtn")
        ->onTouchUpInside(this, [this] { powerCutBtnClicked(); });
    // The fault form and the list of reports hang from the service page too.
    wideButton(view(), QRectF(15, 398, (W - 40) / 2, 44), QStringLiteral("故障报修"), "faultBtn")
        ->onTouchUpInside(this, [this] { EnterprisePush::push(this, new FaultVC, QStringLiteral("故障报修")); });
    // Two half-width buttons share the last row with a 10-point gap: with W = 375 each is 167.5
    // wide, the first spans 15 to 182.5, the second 192.5 to 360.
    wideButton(view(), QRectF(25 + (W - 40) / 2, 398, (W - 40) / 2, 44), QString::fromUtf8(FaultListVC::kTitle),
               "faultListBtn")
        ->onTouchUpInside(this, [this] { EnterprisePush::push(this, new FaultListVC); });
    // Runs after dataSource_ and the data source link are set, so the table builds its four rows
    // from the filled list.
    tableView_->reloadData();
}

pf::TableViewCell* ServiceVC::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    // Dequeuing returns null when no cell can be reused, and a new one is made then; the cast
    // relies on every cell under this identifier being a ServiceCell.
    auto* cell = static_cast<ServiceCell*>(table->dequeueReusableCellWithIdentifier(ServiceCell::kReuseIdentifier));
    if (!cell) cell = new ServiceCell;
    cell->setObjectName(QStringLiteral("serviceRow%1").arg(indexPath.row));
    // value() gives a pair of empty texts for a row outside the list instead of failing.
    const auto& [image, title] = dataSource_.value(indexPath.row);
    cell->show(image, title);
    return cell;
}

void ServiceVC::didSelectRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    // The items open nothing; a tap only clears its highlight.
    table->deselectRowAtIndexPath(indexPath);
}

// Shows the shared manager card that callView returns.
void ServiceVC::call() { CallView::callView()->show(); }

void ServiceVC::netPointBtnClicked() {
    auto* map = new QXNetPoint2ViewController;
    // The flag is set before the map is presented, so the map has it from its first appearance.
    map->setIsQiyePush(true);
    presentViewController(map, true);
}

// Pushes the power-cut page through the same helper as the fault pages.
void ServiceVC::powerCutBtnClicked() { EnterprisePush::push(this, new PowerCutVC); }
