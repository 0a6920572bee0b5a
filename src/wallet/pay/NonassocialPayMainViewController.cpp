/*
 * Drives the unified pay screen in one table: section 0 holds the order summary and the balance
 * row, the card section holds bound quick-pay cards plus an add-card row (shown only while
 * sectionBool is set), and the commit row comes last. selectedMethod, chosenCardId and
 * SelectedOfRow hold the choice; chooseCard, cellBtnClick, sectionBtnClick and deleteReply keep
 * them consistent. CommitBtnClick starts payment through getServicerTime. Replies return through
 * resquestSuccess and are routed by codeType().
 */
#include "NonassocialPayMainViewController.h"
#include "AlertView.h"
#include "BGView.h"
#include "BankAlertView.h"
#include "Button.h"
#include "CommitComTableViewCell.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "OthersTableViewCell.h"
#include "Screen.h"
#include "TableView.h"
#include "TopTableViewCell.h"
#include "BtnTableViewCell.h"
#include "ViewFrame.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexLook.h"
#include "WalvexMoney.h"
#include "WalvexPayCardCell.h"
#include "WalvexPayParts.h"
#include "WalvexPayScreenNames.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"
#include "WalxevSectionView.h"
#include "nonassociationMainViewController.h"

namespace {
// Section 0 is the summary; every other section than these two is treated as the commit row.
constexpr int kCardSection = 1;
} // namespace

NonassocialPayMainViewController::NonassocialPayMainViewController(QObject* parent)
    : WalvexPayStepViewController(parent) {
    setObjectName(QStringLiteral("NonassocialPayMainViewController"));
}

// Removes the BindCardSuccess observer added in viewDidLoad, whose handler captures this.
NonassocialPayMainViewController::~NonassocialPayMainViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void NonassocialPayMainViewController::viewDidLoad() {
    WalvexPayStepViewController::viewDidLoad();
    // -1 means no card row is chosen; each handler that drops the card choice writes it back.
    SelectedOfRow = -1;
    const QRectF b = pf::bounds(view());
    // The table starts 20 points above the view and is 15 points taller, so it ends 5 points above
    // the view's bottom.
    uniteTableView = new pf::TableView(QRectF(0, -20, b.width(), b.height() + 15), pf::TableView::Style::Plain, view());
    uniteTableView->setObjectName(QStringLiteral("uniteTableView"));
    uniteTableView->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    uniteTableView->setDataSource(this);
    uniteTableView->setDelegate(this);
    uniteTableView->reloadData();
    // A card bound elsewhere triggers a fresh card request, which toggles the card section just as
    // a header tap does.
    pf::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("BindCardSuccess"),
                                                        [this](const pf::Notification&) { sectionTapClick(); });
}

void NonassocialPayMainViewController::viewWillAppear(bool animated) {
    WalvexPayStepViewController::viewWillAppear(animated);
    // The balance is requested again each time the screen appears.
    requestUserInfo();
    if (auto* nav = pf::NavigationController::of(this)) nav->setNavigationBarHidden(true, animated);
}

void NonassocialPayMainViewController::viewWillDisappear(bool animated) {
    WalvexPayStepViewController::viewWillDisappear(animated);
    if (auto* nav = pf::NavigationController::of(this)) nav->setNavigationBarHidden(false, animated);
}

// ---- table

int NonassocialPayMainViewController::numberOfRowsInSection(pf::TableView*, int section) {
    if (section == 0) return 2;
    // While open, the section shows the cards plus one add-card row, so with no cards it still
    // shows the add row.
    if (section == kCardSection) return sectionBool ? int(dataArr.size()) + 1 : 0;
    return 1;
}

double NonassocialPayMainViewController::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) {
    if (path.section == 0) return path.row == 0 ? TopTableViewCell::kHeight : 50;
    return path.section == kCardSection ? 50 : 100;
}

double NonassocialPayMainViewController::heightForHeaderInSection(pf::TableView*, int section) {
    return section == kCardSection ? WalxevSectionView::kHeight : 0;
}

QWidget* NonassocialPayMainViewController::viewForHeaderInSection(pf::TableView*, int section) {
    if (section != kCardSection) return nullptr;
    // Each call builds a new header and replaces sectionView; its choice button and tap lead to
    // sectionBtnClick and sectionTapClick.
    auto* header = new WalxevSectionView(QRectF(), [this](pf::Button* b) { sectionBtnClick(b); },
                                         [this] { sectionTapClick(); }, this);
    // A header built again keeps showing the card chosen.
    const int chosen = SelectedOfRow;
    // The bounds check keeps a stale SelectedOfRow from indexing into a changed list.
    if (selectedMethod == QString::fromUtf8(kQuick) && chosen >= 0 && chosen < dataArr.size()) {
        WalvexPayParts::fitText(header->bankTailNumberLabel,
                                QStringLiteral("尾号 ( %1 )").arg(WalvexPayParts::lastFour(dataArr[chosen].CRDNOLAST)),
                                pf::systemFont(15));
        header->fontSelectedBtn->setEnabled(true);
        header->fontSelectedBtn->setSelected(true);
    }
    sectionView = header;
    return header;
}

pf::TableViewCell* NonassocialPayMainViewController::cellForRowAtIndexPath(pf::TableView* table,
                                                                          const pf::IndexPath& path) {
    using Style = pf::TableViewCell::Style;
    if (path.section == 0 && path.row == 0) {
        auto* top = qobject_cast<TopTableViewCell*>(table->dequeueReusableCellWithIdentifier(QStringLiteral("main")));
        if (!top) top = new TopTableViewCell(Style::Default, QStringLiteral("main"));
        top->setAmount(payMoneyNum + QStringLiteral("元"));
        top->setOrderNumber(oderNum);
        return top;
    }
    if (path.section == 0) {
        auto* row = qobject_cast<OthersTableViewCell*>(table->dequeueReusableCellWithIdentifier(QStringLiteral("minor")));
        // A reused cell keeps the handler it was built with; the balance button leads to
        // cellBtnClick.
        if (!row) row = new OthersTableViewCell(Style::Default, QStringLiteral("minor"), [this](pf::Button* b) { cellBtnClick(b); }, this);
        row->setObjectName(QStringLiteral("balanceRow"));
        row->logoImageView->setImage(WalvexLook::image(QStringLiteral("ResidualPay.png")));
        row->middleLabel->setText(QStringLiteral("账户余额:"));
        // Until a user-info reply brings a balance, the row is given 0 fen.
        row->tailLabel->setText(WalvexMoney::yuan(balanceFen_.value_or(0)) + QStringLiteral("元"));
        row->selectedBtn->setSelected(balanceSelected_);
        return row;
    }
    if (path.section == kCardSection && path.row < dataArr.size()) {
        auto* row = qobject_cast<WalvexPayCardCell*>(table->dequeueReusableCellWithIdentifier(QStringLiteral("DRE")));
        if (!row) row = new WalvexPayCardCell(Style::Default, QStringLiteral("DRE"));
        row->showQuickCard(dataArr[path.row]);
        // The delete action is set on every reuse, so it names the cell now showing this card.
        row->setDeleteAction(this, [this](WalvexPayCardCell* c) { commitDelete(c); });
        return row;
    }
    if (path.section == kCardSection) {
        auto* row = table->dequeueReusableCellWithIdentifier(QStringLiteral("add"));
        // An empty bank text gives the quick-card add text.
        if (!row) row = new BtnTableViewCell(Style::Default, QStringLiteral("add"), QStringLiteral("1"), QString());
        row->setObjectName(QStringLiteral("addCardRow"));
        return row;
    }
    auto* row = qobject_cast<CommitComTableViewCell*>(table->dequeueReusableCellWithIdentifier(QStringLiteral("commit")));
    if (!row)
        row = new CommitComTableViewCell(Style::Default, QStringLiteral("commit"), this, [this] { CommitBtnClick(); },
                                         [this] { otherBtnClick(); });
    // A rebuilt commit row stays disabled once settled; commitRow_ lets paymentSettled disable it
    // without a reload.
    row->tureBtn->setEnabled(!isSettled());
    commitRow_ = row;
    return row;
}

void NonassocialPayMainViewController::didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) {
    if (path.section != kCardSection) return;
    // The row after the last card is the add-card row. It opens the bank list titled for adding a
    // card; if the page cannot be made or there is no navigation controller, the made page is
    // deleted and a notice shown.
    if (path.row == dataArr.size()) {
        pf::ViewController* list = WalvexScreens::make(QString::fromLatin1(WalvexPayScreenNames::kBankList));
        auto* nav = pf::NavigationController::of(this);
        if (!list || !nav) {
            delete list;
            return toastResult(QString::fromUtf8(WalvexPayScreenNames::kUnavailable));
        }
        list->setProperty("titleOfBank", QStringLiteral("添加银行卡"));
        return nav->pushViewController(list, true);
    }
    if (path.row < 0 || path.row > dataArr.size()) return;
    // A card needing rebinding cannot be chosen; the rebinding notice appears instead.
    if (dataArr[path.row].needsRebinding()) return bindAlertBtnClick();
    chooseCard(path.row);
}

void NonassocialPayMainViewController::chooseCard(int row) {
    // Choosing a card closes the card section and drops the balance choice; the reload rebuilds
    // the header, which reads SelectedOfRow to show the last four digits.
    sectionBool = false;
    SelectedOfRow = row;
    chosenCardId = dataArr[row].BIND_CRD_ID;
    selectedMethod = QString::fromUtf8(kQuick);
    setBalanceSelected(false);
    reloadCards(); // the new header shows the card
}

void NonassocialPayMainViewController::reloadCards() { uniteTableView->reloadData(); }

void NonassocialPayMainViewController::setBalanceSelected(bool selected) {
    balanceSelected_ = selected;
    // Only a row the table hands back is updated; a row built later reads balanceSelected_
    // instead.
    if (auto* row = qobject_cast<OthersTableViewCell*>(uniteTableView->cellForRowAtIndexPath({0, 1})))
        row->selectedBtn->setSelected(selected);
}

// header is null until the card section's header has been built once.
void NonassocialPayMainViewController::clearQuickChoice(WalxevSectionView* header) {
    if (!header) return;
    header->fontSelectedBtn->setSelected(false);
    header->fontSelectedBtn->setEnabled(false);
    header->bankTailNumberLabel->setText(QString());
}

// Only switching the header button off changes state, by dropping the quick choice; switching it
// on only marks the button.
void NonassocialPayMainViewController::sectionBtnClick(pf::Button* button) {
    button->setSelected(!button->isSelected());
    if (button->isSelected()) return;
    selectedMethod.clear();
    chosenCardId.clear();
    SelectedOfRow = -1;
    clearQuickChoice(sectionView);
}

void NonassocialPayMainViewController::cellBtnClick(pf::Button* button) {
    // The balance can only be chosen when it covers the order; otherwise a notice is shown and
    // nothing changes.
    if (!balanceCoversOrder()) return toastResult(QString::fromUtf8(kLowBalance));
    // Choosing the balance drops any card choice; deselecting it only clears selectedMethod.
    const bool selected = !button->isSelected();
    setBalanceSelected(selected);
    if (!selected) {
        selectedMethod.clear();
        return;
    }
    selectedMethod = QString::fromUtf8(kBalance);
    chosenCardId.clear();
    SelectedOfRow = -1;
    clearQuickChoice(sectionView);
}

void NonassocialPayMainViewController::CommitBtnClick() {
    if (isSettled()) return;
    // Both methods first fetch the server time; with no method chosen, a notice asks for one.
    if (selectedMethod == QString::fromUtf8(kBalance) || selectedMethod == QString::fromUtf8(kQuick)) return getServicerTime();
    toastResult(QString::fromUtf8(kChooseNotice));
}

void NonassocialPayMainViewController::paymentSettled() {
    if (commitRow_) commitRow_->tureBtn->setEnabled(false);
}

// Pops one page at a time down to the first chooser page found from the bottom of the stack. Only
// the pop that uncovers it is animated, and a failed pop ends the loop. Without such a page
// nothing happens.
void NonassocialPayMainViewController::otherBtnClick() {
    auto* nav = pf::NavigationController::of(this);
    if (!nav) return;
    const QList<pf::ViewController*> stack = nav->viewControllers();
    const auto chooser = std::find_if(stack.begin(), stack.end(), [](pf::ViewController* page) {
        return qobject_cast<nonassociationMainViewController*>(page) != nullptr;
    });
    if (chooser == stack.end()) return;
    while (nav->topViewController() != *chooser && nav->viewControllers().size() > 1) {
        // last is true when the chooser sits directly under the top page.
        const bool last = nav->viewControllers().value(nav->viewControllers().size() - 2) == *chooser;
        if (!nav->popViewController(last)) break;
    }
}

// ---- old-binding notice

// ---- requests

void NonassocialPayMainViewController::sectionTapClick() {
    // Success goes to bindCardReply; failure shows the network notice.
    requestBoundCards([this](const std::optional<QJsonObject>& reply) { bindCardReply(reply); },
                      [this](const WalvexHttpError&) { toastResult(QString::fromUtf8(kNetworkNotice)); });
}

void NonassocialPayMainViewController::bindCardReply(const std::optional<QJsonObject>& reply) {
    // Any other code is ignored, leaving the list and the section as they were.
    if (!reply || field(*reply, "repcd") != QLatin1String(WalvexCatalogue::kSuccess)) return;
    dataArr = QuickBankModel::listFrom(reply->value(QStringLiteral("REC")));
    // Each successful reply toggles the section, so taps alternately refresh-and-open and close
    // it. The choice is cleared because the row numbers may have changed.
    sectionBool = !sectionBool;
    selectedMethod.clear();
    chosenCardId.clear();
    SelectedOfRow = -1;
    reloadCards();
}

void NonassocialPayMainViewController::commitDelete(WalvexPayCardCell* cell) {
    const auto path = uniteTableView->indexPathForCell(cell);
    // indexPathForCell gives no path for a cell that is not in the table; only card rows can be
    // deleted.
    if (!path || path->section != kCardSection || path->row >= dataArr.size()) return;
    deleteRow_ = path->row;
    // deleteRow_ carries the row across the alert: cancel reloads the cards, and confirm sends the
    // delete.
    pf::AlertView::show(QStringLiteral("提示"), QString::fromUtf8(kDeleteQuestion),
                        {QStringLiteral("取消"), QStringLiteral("确定")}, this, [this](int index) {
                            if (index == 0) return reloadCards();
                            delDebitCard(deleteRow_);
                        });
}

void NonassocialPayMainViewController::delDebitCard(int row) {
    if (row < 0 || row >= dataArr.size()) return;
    // The reply returns through resquestSuccess under kCodeDeleteCard.
    requestServer(WalvexBuildJsonString::delCardWithCardID(dataArr[row].BIND_CRD_ID, session()),
                  WalvexCatalogue::kDeleteCard, WalvexCatalogue::kCodeDeleteCard);
}

void NonassocialPayMainViewController::deleteReply(const QJsonObject& reply) {
    if (field(reply, "repcd") != QLatin1String(WalvexCatalogue::kSuccess)) return;
    if (deleteRow_ < 0 || deleteRow_ >= dataArr.size()) return;
    // deleteRow_ is set back to -1 once its card is removed.
    const QString gone = dataArr.takeAt(deleteRow_).BIND_CRD_ID;
    deleteRow_ = -1;
    // The chosen card keeps its identity; a deleted chosen card is no choice any more.
    if (gone == chosenCardId) {
        chosenCardId.clear();
        selectedMethod.clear();
        SelectedOfRow = -1;
    } else if (!chosenCardId.isEmpty()) {
        // Example: with cards A, B, C and C chosen at row 2, deleting A makes rowOf find C at row
        // 1.
        SelectedOfRow = QuickBankModel::rowOf(dataArr, chosenCardId);
    }
    reloadCards();
}

void NonassocialPayMainViewController::userInfoReply(const QJsonObject& reply) {
    // A failure code shows the service's own message.
    if (field(reply, "repcd") != QLatin1String(WalvexCatalogue::kSuccess)) return toastResult(field(reply, "repmsg"));
    takeBalance(reply);
    WalvexUserEntity& entity = WalvexUserEntity::Instance();
    if (auto* row = qobject_cast<OthersTableViewCell*>(uniteTableView->cellForRowAtIndexPath({0, 1}))) {
        row->tailLabel->setText(entity.drwBal + QStringLiteral("元"));
        return;
    }
    entity.takeUserInfo(reply);
}

void NonassocialPayMainViewController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    // Payment-step replies are handled first; only other replies reach the routing below.
    if (handlePayStepReply(reply)) return;
    if (!reply) return toastResult(QString::fromUtf8(kNetworkNotice));
    // A reply under kCodeOrder is handled as user info.
    if (codeType() == WalvexCatalogue::kCodeOrder) userInfoReply(*reply);
    else if (codeType() == WalvexCatalogue::kCodeDeleteCard) deleteReply(*reply);
}

void NonassocialPayMainViewController::resquestFail(const WalvexHttpError& error) {
    // A failure is passed on only when failureIsTold() agrees; otherwise it is dropped.
    if (failureIsTold()) handlePayStepFailure(error);
}
