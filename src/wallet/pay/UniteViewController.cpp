/*
 * Drives the unified pay screen. Its table holds the order header, a bank-card row and a balance
 * row, a collapsible section of bound quick-pay cards with an add row, and the commit row.
 * setSelection derives selectedMethod and chosenCardId from the choice code in selectedStr. The
 * chosen card is kept as a bound-card id, not a row, and rowOfCard checks whether it is still
 * listed after a reload or a delete. Card fetches and deletes come back through replies, and
 * CommitBtnClick either pushes the bank list or starts paying through getServicerTime.
 */
#include "UniteViewController.h"
#include "AcountPayTableViewCell.h"
#include "AlertView.h"
#include "BGView.h"
#include "BankAlertView.h"
#include "BtnTableViewCell.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "ParentFill.h"
#include "Screen.h"
#include "TableView.h"
#include "TopTableViewCell.h"
#include "UniteCommitTableViewCell.h"
#include "View.h"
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
#include "normalTableViewCell.h"
#include "selectedBankSectionView.h"

namespace {
// Section 2 holds the bound cards; rows in section 3 get the commit row's height.
constexpr int kCardSection = 2;
const QColor kOrderBackground(248, 248, 255);
} // namespace

UniteViewController::UniteViewController(QObject* parent) : WalvexPayStepViewController(parent) {
    setObjectName(QStringLiteral("UniteViewController"));
}

// Drops the BindCardSuccess observer added in viewDidLoad, whose callback captures this.
UniteViewController::~UniteViewController() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

void UniteViewController::viewDidLoad() {
    WalvexPayStepViewController::viewDidLoad();
    pf::setBackgroundColor(view(), WalvexLook::background());
    const QRectF b = pf::bounds(view());
    // The table is moved 20 up and made 20 taller, so its foot still meets the view's foot.
    uniteTableView = new pf::TableView(QRectF(0, -20, b.width(), b.height() + 20), pf::TableView::Style::Plain, view());
    // The page gets its room only once shown (the bar hides then): the table keeps
    // reaching the screen's foot, so its last row is not cut off.
    pf::ParentFill::pin(uniteTableView, -20);
    uniteTableView->setObjectName(QStringLiteral("uniteTableView"));
    uniteTableView->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    uniteTableView->setDataSource(this);
    uniteTableView->setDelegate(this);
    uniteTableView->reloadData();
    WalvexPayParts::backButton(view(), this, [this] { backBtnClick(); });
    // A successful binding fetches the card list again; because bindCardReply toggles the section,
    // an open list closes.
    pf::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("BindCardSuccess"),
                                                        [this](const pf::Notification&) { tapClick(); });
}

void UniteViewController::viewWillAppear(bool animated) {
    WalvexPayStepViewController::viewWillAppear(animated);
    // Asks for user info on each appearance, not only the first, so the balance is asked for again
    // after a pushed screen returns.
    requestUserInfo();
    if (auto* nav = pf::NavigationController::of(this)) nav->setNavigationBarHidden(true, animated);
}

void UniteViewController::backBtnClick() {
    // Leaving marks the wallet user as not logged in before the navigation controller dismisses
    // the screen.
    WalvexUserEntity::Instance().hadLogin = false;
    if (auto* nav = pf::NavigationController::of(this)) nav->dismissViewController(true);
}

// ---- table

int UniteViewController::numberOfRowsInSection(pf::TableView*, int section) {
    // Section 0 holds the header and a 0.5-high line row; section 1 holds the bank-card row (0)
    // and the balance row (1).
    if (section == 0 || section == 1) return 2;
    // Closed, the card section has no rows; open, it has one row per card plus the add row at the
    // end: 3 cards give 4 rows, with the add row at row 3.
    if (section == kCardSection) return sectionStatus ? int(dataArr.size()) + 1 : 0;
    return 1;
}

double UniteViewController::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) {
    // Row 0 is the 165-high order header; row 1 is a 0.5-high line.
    if (path.section == 0) return path.row == 0 ? TopTableViewCell::kHeight : 0.5;
    // Commit rows are 100 high and all other rows 50.
    return path.section == 3 ? UniteCommitTableViewCell::kHeight : 50;
}

double UniteViewController::heightForHeaderInSection(pf::TableView*, int section) {
    return section == kCardSection ? selectedBankSectionView::kHeight : 0;
}

QWidget* UniteViewController::viewForHeaderInSection(pf::TableView*, int section) {
    if (section != kCardSection) return nullptr;
    // A new header is built on each call; its tap refetches the cards and its button runs
    // sectionBtnClick.
    auto* header = new selectedBankSectionView(QRectF(0, 0, WalvexPayParts::screenWidth(), selectedBankSectionView::kHeight),
                                               this, [this] { tapClick(); },
                                               [this](pf::Button* b) { sectionBtnClick(b); }, kHeaderTag);
    // A header laid out again keeps showing the card chosen.
    const int chosen = rowOfCard(chosenCard_);
    // The card's tail number is shown only while a quick choice is active and its card is still in
    // the list.
    if (selectedStr == QLatin1String(kQuickCode) && chosen >= 0) {
        WalvexPayParts::fitText(header->tailBankNum,
                                QStringLiteral("尾号 ( %1 )").arg(WalvexPayParts::lastFour(dataArr[chosen].CRDNOLAST)),
                                pf::boldSystemFont(15));
        header->statusBtn->setEnabled(true);
        header->statusBtn->setSelected(true);
    }
    // selectedView always points to the newest header; resetHeader and sectionBtnClick change that
    // one.
    selectedView = header;
    return header;
}

pf::TableViewCell* UniteViewController::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& path) {
    using Style = pf::TableViewCell::Style;
    // qobject_cast yields null when a reused cell is of another type, and each branch then builds
    // a new cell.
    auto reuse = [table](const char* id) { return table->dequeueReusableCellWithIdentifier(QLatin1String(id)); };
    if (path.section == 0 && path.row == 0) {
        auto* top = qobject_cast<TopTableViewCell*>(reuse("top"));
        if (!top) top = new TopTableViewCell(Style::Default, QStringLiteral("top"));
        pf::setBackgroundColor(top, kOrderBackground);
        // The texts are set on every call, so a reused header shows the current order.
        top->setAmount(payMoneyNum + QStringLiteral("元"));
        top->setOrderNumber(oderNum);
        return top;
    }
    if (path.section == 0) {
        pf::TableViewCell* row = reuse("selected");
        // The line is drawn only when the row is first built; a reused row already has it.
        if (!row) {
            row = new pf::TableViewCell(Style::Default, QStringLiteral("selected"));
            row->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
            pf::setBackgroundColor(row, kOrderBackground);
            WalvexPayParts::rule(row->contentView(), QRectF(10, 0, WalvexPayParts::screenWidth(), 0.5));
        }
        return row;
    }
    if (path.section == 1 && path.row == 0) {
        auto* row = qobject_cast<normalTableViewCell*>(reuse("normal"));
        if (!row) {
            row = new normalTableViewCell(Style::Default, QStringLiteral("normal"), this,
                                          [this](pf::Button* b) { statusBtnClick(b); }, kBankCardTag);
            row->bankImageView->setImage(WalvexLook::image(QStringLiteral("bankPay@2x.png")));
            row->mainLabel->setText(QStringLiteral("银行卡支付  (无需绑定)"));
        }
        row->setObjectName(QStringLiteral("bankCardRow"));
        // The check state is set on every call, so a reused row matches the current choice.
        row->statusBtn->setSelected(selectedStr == QLatin1String(kBankCard));
        return row;
    }
    if (path.section == 1) {
        auto* row = qobject_cast<AcountPayTableViewCell*>(reuse("acount"));
        if (!row) {
            row = new AcountPayTableViewCell(Style::Default, QStringLiteral("acount"), this,
                                             [this](pf::Button* b) { statusBtnClick(b); }, kBalanceTag);
            row->bankImageView->setImage(WalvexLook::image(QStringLiteral("ResidualPay.png")));
        }
        // With no balance received yet, the row shows zero.
        row->tailBankNum->setText(WalvexMoney::yuan(balanceFen_.value_or(0)) + QStringLiteral("元"));
        row->AcountStatusBtn->setSelected(selectedStr == QLatin1String(kBalanceCode));
        return row;
    }
    // Rows below the card count are cards; the row equal to the count is the add row.
    if (path.section == kCardSection && path.row < dataArr.size()) {
        auto* row = qobject_cast<WalvexPayCardCell*>(reuse("DRE"));
        if (!row) row = new WalvexPayCardCell(Style::Default, QStringLiteral("DRE"));
        row->showQuickCard(dataArr[path.row]);
        // The delete action is set again on each reuse; commitDelete finds the row from the cell
        // itself.
        row->setDeleteAction(this, [this](WalvexPayCardCell* c) { commitDelete(c); });
        return row;
    }
    if (path.section == kCardSection) {
        pf::TableViewCell* row = reuse("add");
        if (!row) row = new BtnTableViewCell(Style::Default, QStringLiteral("add"), QStringLiteral("1"), QString());
        row->setObjectName(QStringLiteral("addCardRow"));
        return row;
    }
    auto* row = qobject_cast<UniteCommitTableViewCell*>(reuse("commit"));
    if (!row) row = new UniteCommitTableViewCell(Style::Default, QStringLiteral("commit"), this, [this] { CommitBtnClick(); });
    // The commit button stays disabled once the payment is settled.
    row->tureBtn->setEnabled(!isSettled());
    return row;
}

void UniteViewController::didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) {
    // Only the card section reacts; rows past the add row are ignored.
    if (path.section != kCardSection || path.row < 0 || path.row > dataArr.size()) return;
    // The add row opens the bank list without the order details.
    if (path.row == dataArr.size()) return pushBankList(QStringLiteral("添加银行卡"), false);
    // A card that needs rebinding goes to bindAlertBtnClick and is not chosen.
    if (dataArr[path.row].needsRebinding()) return bindAlertBtnClick();
    chooseCard(path.row);
}

// ---- choices

void UniteViewController::setSelection(const QString& code) {
    // The only place where selectedStr, selectedMethod and chosenCardId change together;
    // chosenCardId is set only for a quick choice.
    selectedStr = code;
    if (code == QLatin1String(kBalanceCode)) selectedMethod = QString::fromUtf8(kBalance);
    else if (code == QLatin1String(kQuickCode)) selectedMethod = QString::fromUtf8(kQuick);
    else selectedMethod.clear();
    chosenCardId = code == QLatin1String(kQuickCode) ? chosenCard_ : QString();
}

void UniteViewController::resetHeader() {
    if (!selectedView) return;
    // Unchecks and disables the header's button and blanks its tail number, leaving no card shown.
    selectedView->statusBtn->setSelected(false);
    selectedView->statusBtn->setEnabled(false);
    selectedView->tailBankNum->setText(QString());
}

void UniteViewController::markRowButton(int row, bool selected) {
    // Section 1 row 0 is the bank-card row and row 1 the balance row; a row the table does not
    // return is skipped.
    if (pf::TableViewCell* cell = uniteTableView->cellForRowAtIndexPath({1, row}))
        for (pf::Button* b : cell->contentView()->findChildren<pf::Button*>()) b->setSelected(selected);
}

void UniteViewController::statusBtnClick(pf::Button* button) {
    button->setSelected(!button->isSelected());
    const bool bankCard = pf::tag(button) == kBankCardTag;
    // Unchecking a row leaves no choice.
    if (!button->isSelected()) return setSelection(QString::fromLatin1(kNone));
    setSelection(QString::fromLatin1(bankCard ? kBankCard : kBalanceCode));
    resetHeader();
    // A bank-card choice unchecks the balance row (row 1) and a balance choice unchecks the
    // bank-card row (row 0); the header is cleared in both cases.
    markRowButton(bankCard ? 1 : 0, false);
}

void UniteViewController::sectionBtnClick(pf::Button* button) {
    button->setSelected(!button->isSelected());
    // A button that ends up selected changes nothing; deselecting disables it and clears the
    // choice and tail number.
    if (button->isSelected()) return;
    button->setEnabled(false);
    setSelection(QString::fromLatin1(kNone));
    if (selectedView) selectedView->tailBankNum->setText(QString());
}

void UniteViewController::chooseCard(int row) {
    // The card is kept by its bound id, so later list changes cannot make it point at a different
    // card.
    chosenCard_ = dataArr[row].BIND_CRD_ID;
    sectionStatus = false;
    setSelection(QString::fromLatin1(kQuickCode));
    // The section is closed and the table reloaded before the rows are unmarked.
    reloadCards(); // the new header shows the card
    markRowButton(0, false);
    markRowButton(1, false);
}

bool UniteViewController::confirmChoice() {
    // Passes for any choice but a quick one, and for a quick one whose card is still listed.
    if (selectedStr != QLatin1String(kQuickCode) || rowOfCard(chosenCard_) >= 0) return true;
    // The chosen card was deleted or left the list meanwhile.
    setSelection(QString::fromLatin1(kNone));
    resetHeader();
    toastResult(QString::fromUtf8(kChooseNotice));
    return false;
}

WalvexPayStepViewController::Outcome UniteViewController::outcomeOf(const QJsonObject& reply, bool) const {
    // Both pay replies name the order and serial number the same way on this screen.
    return WalvexPayStepViewController::outcomeOf(reply, false);
}

void UniteViewController::CommitBtnClick() {
    // Taps after settlement do nothing.
    if (isSettled()) return;
    // A bank-card choice pays on the bank list screen, which is given the order details.
    if (selectedStr == QLatin1String(kBankCard)) return pushBankList(QStringLiteral("银行卡支付"), true);
    if (selectedStr == QLatin1String(kBalanceCode)) {
        // A balance choice pays only if the balance covers the order; otherwise it shows the
        // low-balance notice.
        if (!balanceCoversOrder()) return toastResult(QString::fromUtf8(kLowBalance));
        return getServicerTime();
    }
    if (selectedStr == QLatin1String(kQuickCode)) {
        if (confirmChoice()) getServicerTime();
        return;
    }
    // No choice made: the customer is asked to choose one.
    toastResult(QString::fromUtf8(kChooseNotice));
}

void UniteViewController::pushBankList(const QString& title, bool withOrder) {
    pf::ViewController* list = WalvexScreens::make(QString::fromLatin1(WalvexPayScreenNames::kBankList));
    auto* nav = pf::NavigationController::of(this);
    // If the screen or the navigation controller is missing, any screen built is deleted and a
    // notice is shown.
    if (!list || !nav) {
        delete list;
        return toastResult(QString::fromUtf8(WalvexPayScreenNames::kUnavailable));
    }
    // The pushed screen gets its values as properties by name; only a payment gets the order
    // fields.
    list->setProperty("titleOfBank", title);
    if (withOrder) {
        list->setProperty("payMoneyNum", payMoneyNum);
        list->setProperty("oderNum", oderNum);
        list->setProperty("merOrdNo", merOrdNo);
    }
    nav->pushViewController(list, true);
}

// ---- old-binding notice

// ---- bound cards

void UniteViewController::tapClick() {
    // A failed request shows the network notice; otherwise the reply goes to bindCardReply.
    requestBoundCards([this](const std::optional<QJsonObject>& reply) { bindCardReply(reply); },
                      [this](const WalvexHttpError&) { toastResult(QString::fromUtf8(kNetworkNotice)); });
}

void UniteViewController::bindCardReply(const std::optional<QJsonObject>& reply) {
    if (!reply) return toastResult(QString::fromUtf8(kNetworkNotice));
    const QString repcd = field(*reply, "repcd");
    // An expired session is handled apart from the other errors, which show the server's message.
    if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) return showSessionExpired();
    if (repcd != QLatin1String(WalvexCatalogue::kSuccess)) return toastResult(field(*reply, "repmsg"));
    // The whole list is replaced from the reply's REC value.
    dataArr = QuickBankModel::listFrom(reply->value(QStringLiteral("REC")));
    // Each successful fetch toggles the section, so tapping the header opens the list and tapping
    // it again closes it.
    sectionStatus = !sectionStatus;
    // A quick choice is cleared because its card may not be in the new list.
    if (selectedStr == QLatin1String(kQuickCode)) setSelection(QString::fromLatin1(kNone));
    reloadCards();
    resetHeader();
}

int UniteViewController::rowOfCard(const QString& bindId) const { return QuickBankModel::rowOf(dataArr, bindId); }

void UniteViewController::reloadCards() { uniteTableView->reloadData(); }

void UniteViewController::commitDelete(WalvexPayCardCell* cell) {
    // The row is looked up from the cell, because a reused cell may stand for another row than it
    // did before.
    const auto path = uniteTableView->indexPathForCell(cell);
    if (!path || path->section != kCardSection || path->row >= dataArr.size()) return;
    // The card is kept by id, so changes to the list while the alert is open do not retarget the
    // delete.
    deleteCard_ = dataArr[path->row].BIND_CRD_ID;
    pf::AlertView::show(QStringLiteral("提示"), QString::fromUtf8(kDeleteQuestion),
                        {QStringLiteral("取消"), QStringLiteral("确定")}, this, [this](int index) {
                            // Cancel reloads to put the swiped row back.
                            if (index == 0) return reloadCards();
                            // A card no longer in the list is not sent for deletion.
                            if (rowOfCard(deleteCard_) < 0) return reloadCards();
                            // The code passed here is the one resquestSuccess checks through
                            // codeType() to hand the reply to deleteReply.
                            requestServer(WalvexBuildJsonString::delCardWithCardID(deleteCard_, session()),
                                          WalvexCatalogue::kDeleteCard, WalvexCatalogue::kCodeDeleteCard);
                        });
}

void UniteViewController::deleteReply(const QJsonObject& reply) {
    // A failed delete leaves the list as it is.
    if (field(reply, "repcd") != QLatin1String(WalvexCatalogue::kSuccess)) return;
    // The row is found again by id, since the list may have changed since the alert.
    const int row = rowOfCard(deleteCard_);
    if (row < 0) return;
    dataArr.removeAt(row);
    // A deleted chosen card is no choice any more.
    if (deleteCard_ == chosenCard_ && selectedStr == QLatin1String(kQuickCode)) {
        setSelection(QString::fromLatin1(kNone));
        resetHeader();
    }
    deleteCard_.clear();
    // The table is reloaded only after the row is removed and the choice cleared.
    reloadCards();
}

// ---- replies

void UniteViewController::userInfoReply(const QJsonObject& reply) {
    if (field(reply, "repcd") != QLatin1String(WalvexCatalogue::kSuccess)) return;
    takeBalance(reply);
    // The balance row is section 1 row 1; its amount label is found by tag, and once that label is
    // set the method returns.
    if (auto* row = uniteTableView->cellForRowAtIndexPath({1, 1})) {
        if (auto* amount = qobject_cast<pf::Label*>(pf::viewWithTag(row->contentView(), AcountPayTableViewCell::kAmountTag))) {
            amount->setText(WalvexMoney::yuan(balanceFen_.value_or(0)) + QStringLiteral("元"));
            return;
        }
    }
    WalvexUserEntity::Instance().takeUserInfo(reply);
}

void UniteViewController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    // Pay-step replies are handled first; the rest are sent on by the request code.
    if (handlePayStepReply(reply)) return;
    if (!reply) return toastResult(QString::fromUtf8(kNetworkNotice));
    if (codeType() == WalvexCatalogue::kCodeOrder) userInfoReply(*reply);
    else if (codeType() == WalvexCatalogue::kCodeDeleteCard) deleteReply(*reply);
}

void UniteViewController::resquestFail(const WalvexHttpError& error) {
    // Failures reach the pay step only when failureIsTold() says so.
    if (failureIsTold()) handlePayStepFailure(error);
}
