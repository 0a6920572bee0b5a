/*
 * Runs the pay-method chooser as its own table data source and delegate. viewDidLoad reads the
 * amount and order number from the user entity, then createUI builds a five-row table and the back
 * button. Rows 2 and 3 carry the two ways to pay, and both a row tap and a mark tap go through
 * choose. choose toggles selectedStatus and re-marks the rows the table currently holds. The
 * confirm row reads selectedStatus and pushes the next screen by name, or shows a toast when
 * nothing is chosen.
 */
#include "nonassociationMainViewController.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationController.h"
#include "ParentFill.h"
#include "TableView.h"
#include "TopTableViewCell.h"
#include "TureBtnTableViewCell.h"
#include "ViewFrame.h"
#include "WalvexLook.h"
#include "WalvexMoney.h"
#include "WalvexPayParts.h"
#include "WalvexPayScreenNames.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"
#include "normalTableViewCell.h"

namespace {
// Table rows: 0 order summary, 1 hairline, 2 bank card, 3 wallet, 4 confirm button.
constexpr int kBankRow = 2;
constexpr int kWalletRow = 3;
const QColor kRowBackground(248, 248, 255);
} // namespace

nonassociationMainViewController::nonassociationMainViewController(QObject* parent) : WalvexBaseViewController(parent) {
    setObjectName(QStringLiteral("nonassociationMainViewController"));
}

void nonassociationMainViewController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    pf::setBackgroundColor(view(), WalvexLook::background());
    const WalvexUserEntity& entity = WalvexUserEntity::Instance();
    // The amount and order number are read once, before createUI, so the first reloadData already
    // shows them.
    payMoneyNum = WalvexMoney::yuanFromFen(entity.PAYAMOUNT);
    oderNum = entity.ordNo;
    createUI();
}

void nonassociationMainViewController::viewWillAppear(bool animated) {
    WalvexBaseViewController::viewWillAppear(animated);
    // This runs on every appearance, so coming back from a pushed screen hides the bar again.
    if (auto* nav = pf::NavigationController::of(this)) nav->setNavigationBarHidden(true, animated);
}

void nonassociationMainViewController::createUI() {
    const QRectF b = pf::bounds(view());
    tableView_ = new pf::TableView(QRectF(0, -20, b.width(), b.height() + 20), pf::TableView::Style::Plain, view());
    // The page gets its room only once shown (the bar hides then): the table keeps
    // reaching the screen's foot, so its last row is not cut off.
    pf::ParentFill::pin(tableView_, -20);
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->reloadData();

    WalvexPayParts::backButton(view(), this, [this] { backBtnClick(); });
}

// Row 0 takes the summary cell's own height, row 1 is a half-point rule and row 4 is the 100-high
// confirm area; rows 2 and 3 fall to the default 50.
double nonassociationMainViewController::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) {
    switch (path.row) {
    case 0: return TopTableViewCell::kHeight;
    case 1: return 0.5;
    case 4: return 100;
    default: return 50;
    }
}

pf::TableViewCell* nonassociationMainViewController::cellForRowAtIndexPath(pf::TableView* table,
                                                                          const pf::IndexPath& path) {
    using Style = pf::TableViewCell::Style;
    // Each row has its own reuse id, so a dequeued cell was built for the same row; ids.value
    // gives an empty id for a row outside 0 to 4.
    static const QStringList ids{"top", "selected", "normal", "normalSecond", "BTN"};
    const QString id = ids.value(path.row);
    pf::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(id);
    auto mark = [this](pf::Button* b) { statusBtnClick(b); };
    if (path.row == 0) {
        auto* top = qobject_cast<TopTableViewCell*>(cell);
        // A missing or foreign dequeued cell is replaced. The amount and order number are set on
        // every call, with "元" appended to the amount.
        if (!top) cell = top = new TopTableViewCell(Style::Default, id);
        top->setAmount(payMoneyNum + QStringLiteral("元"));
        top->setOrderNumber(oderNum);
    } else if (path.row == 1) {
        // The rule is added only when the cell is created, because a dequeued row-1 cell already
        // has it.
        if (!cell) {
            cell = new pf::TableViewCell(Style::Default, id);
            cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
            WalvexPayParts::rule(cell->contentView(), QRectF(10, 0, pf::width(view()), 0.5));
        }
    } else if (path.row == kBankRow || path.row == kWalletRow) {
        const bool bank = path.row == kBankRow;
        auto* row = qobject_cast<normalTableViewCell*>(cell);
        // The mark tag is fixed when the cell is created. Bank and wallet use different reuse ids,
        // so a reused cell keeps the right tag.
        if (!row) cell = row = new normalTableViewCell(Style::Default, id, this, mark, bank ? kBankMarkTag : kWalletMarkTag);
        row->setObjectName(bank ? QStringLiteral("bankPayRow") : QStringLiteral("walletPayRow"));
        row->bankImageView->setImage(WalvexLook::image(bank ? QStringLiteral("bankPay.png") : QStringLiteral("electricityPay.png")));
        row->mainLabel->setText(bank ? QStringLiteral("银行卡支付  (无需绑定)") : QStringLiteral("澜钱包支付  (余额、快捷支付)"));
        // This is the row's own tag, separate from the mark tags -1 and -2.
        pf::setTag(row, bank ? -4 : -3);
        // The mark is re-synced from selectedStatus on each call, so a rebuilt row shows the
        // current choice.
        row->statusBtn->setSelected(selectedStatus == QString::fromUtf8(bank ? kBankCard : kWallet));
    } else if (!cell) {
        // The confirm cell is built once and then reused untouched.
        cell = new TureBtnTableViewCell(Style::Default, id, this, [this] { tureBtnClick(); });
    }
    pf::setBackgroundColor(cell, kRowBackground);
    return cell;
}

void nonassociationMainViewController::didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) {
    if (path.row == kBankRow || path.row == kWalletRow) choose(path.row);
}

void nonassociationMainViewController::statusBtnClick(pf::Button* mark) {
    // Any tag other than kBankMarkTag counts as the wallet.
    choose(pf::tag(mark) == kBankMarkTag ? kBankRow : kWalletRow);
}

void nonassociationMainViewController::choose(int row) {
    const QString way = QString::fromUtf8(row == kBankRow ? kBankCard : kWallet);
    // With selectedStatus "银行卡", choosing row 2 empties it, while choosing row 3 sets it to "澜钱包".
    selectedStatus = selectedStatus == way ? QString() : way;
    showMarks();
}

void nonassociationMainViewController::showMarks() {
    // Only rows the table hands back are updated; any other row gets its mark from
    // cellForRowAtIndexPath when it is built.
    for (int row : {kBankRow, kWalletRow})
        if (auto* cell = qobject_cast<normalTableViewCell*>(tableView_->cellForRowAtIndexPath({0, row})))
            cell->statusBtn->setSelected(selectedStatus == QString::fromUtf8(row == kBankRow ? kBankCard : kWallet));
}

void nonassociationMainViewController::tureBtnClick() {
    // An empty selectedStatus matches neither way and falls through to the toast.
    if (selectedStatus == QString::fromUtf8(kBankCard)) return push(WalvexPayScreenNames::kBankList);
    if (selectedStatus == QString::fromUtf8(kWallet))
        return push(WalvexUserEntity::Instance().hadLogin ? WalvexPayScreenNames::kPayMain : WalvexPayScreenNames::kLogin);
    toastResult(QString::fromUtf8(kChooseNotice));
}

void nonassociationMainViewController::push(const char* className) {
    pf::ViewController* screen = WalvexScreens::make(QString::fromLatin1(className));
    auto* nav = pf::NavigationController::of(this);
    // A screen that was made but has no navigation controller to push it is deleted; delete on
    // null does nothing.
    if (!screen || !nav) {
        delete screen;
        return toastResult(QString::fromUtf8(WalvexPayScreenNames::kUnavailable));
    }
    // Only the bank list receives the title and the amount, as dynamic properties set before the
    // push.
    if (qstrcmp(className, WalvexPayScreenNames::kBankList) == 0) {
        screen->setProperty("titleOfBank", QStringLiteral("银行卡支付"));
        screen->setProperty("payMoneyNum", payMoneyNum);
    }
    nav->pushViewController(screen, true);
}

void nonassociationMainViewController::backBtnClick() {
    // Clearing hadLogin means the next wallet choice, in a later run, goes to the login screen.
    WalvexUserEntity::Instance().hadLogin = false;
    if (auto* nav = pf::NavigationController::of(this)) nav->dismissViewController(true);
}
