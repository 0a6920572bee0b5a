/*
 * Builds the mixed pay screen as one table section of six rows: the order amount, the balance, a
 * zero-height amount row, the debit and credit kind rows whose card lists open in place, and the
 * commit row. Each appearance asks for the user info, and an order-code reply then requests the
 * bound cards, whose reply refills both lists. The balance flag, the two kind flags, their tails
 * and `chosen_` are changed only by `onAccountClick`, `onKindClick`, `chooseBank` and the delete
 * reply, and each of these then calls `syncMethod` or reloads. Deleting shows a modal overlay,
 * sends a request, clears that kind and asks for the cards again. The commit row hands off to the
 * pay step once `confirmChoice` accepts.
 */
#include "WalvexMixPayViewController.h"
#include "AlertView.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "NavigationController.h"
#include "TableView.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexAccountPayCell.h"
#include "WalvexAddView.h"
#include "WalvexBankCellView.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexLogoLoader.h"
#include "WalvexLook.h"
#include "WalvexMoney.h"
#include "WalvexOrderMoneyCell.h"
#include "WalvexPayParts.h"
#include "WalvexPayScreenNames.h"
#include "WalvexQuickCreditPayViewCell.h"
#include "WalvexQuickDebitPayViewCell.h"
#include "WalvexQuickPayMoneyCell.h"
#include "WalvexScreens.h"
#include "WalvexSurePayCell.h"
#include "WalvexUserEntity.h"
#include "creditModel.h"
#include "debitModel.h"

WalvexMixPayViewController::WalvexMixPayViewController(QObject* parent) : WalvexPayStepViewController(parent) {
    setObjectName(QStringLiteral("WalvexMixPayViewController"));
    setTitle(QStringLiteral("支付平台"));
}

void WalvexMixPayViewController::viewDidLoad() {
    WalvexPayStepViewController::viewDidLoad();
    pf::setBackgroundColor(view(), WalvexLook::background());
    // The amount is copied once, at load, from the pay step's `payMoneyNum`. Row 0 shows it with
    // the yuan suffix.
    money = payMoneyNum;
    const QRectF b = pf::bounds(view());
    mixPaytableView = new pf::TableView(QRectF(0, 0, b.width(), b.height()), pf::TableView::Style::Plain, view());
    mixPaytableView->setObjectName(QStringLiteral("mixPaytableView"));
    mixPaytableView->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    mixPaytableView->setDataSource(this);
    mixPaytableView->setDelegate(this);
    mixPaytableView->reloadData();
    // This button floats over the table and pushes the card pay screen through `superBtnClick`.
    auto* add = new pf::Button(QRectF(100, 40, 30, 30), view(), pf::Button::Type::System);
    add->setObjectName(QStringLiteral("superBtn"));
    add->setTitle(QStringLiteral("⊕"));
    add->setTitleColor(Qt::white);
    add->onTouchUpInside(this, [this] { superBtnClick(); });
}

void WalvexMixPayViewController::viewWillAppear(bool animated) {
    WalvexPayStepViewController::viewWillAppear(animated);
    // Hiding the bar here is paired with showing it again in `viewWillDisappear`.
    if (auto* nav = pf::NavigationController::of(this)) nav->setNavigationBarHidden(true, animated);
    // The request runs on every appearance, so coming back from the add-card screen refreshes both
    // card lists through the reply chain in `resquestSuccess`.
    requestUserInfo();
}

void WalvexMixPayViewController::viewWillDisappear(bool animated) {
    WalvexPayStepViewController::viewWillDisappear(animated);
    if (auto* nav = pf::NavigationController::of(this)) nav->setNavigationBarHidden(false, animated);
}

void WalvexMixPayViewController::superBtnClick() {
    if (auto* nav = pf::NavigationController::of(this))
        if (pf::ViewController* screen = WalvexScreens::make(QStringLiteral("WalvexMainPayViewController")))
            nav->pushViewController(screen, true);
}

// ---- table

double WalvexMixPayViewController::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) {
    // Only the kind row named by `cellNum` takes `heightOfCell`. `cellNum` starts at 100, so no
    // row matches until a kind row is toggled. For example, an open debit list with 3 cards gives
    // 50 * 3 + 100 = 250.
    if (path.row == 0) return 160;
    if (path.row == cellNum) return heightOfCell;
    // Row 2 has height 0, so the amount row is never seen.
    return path.row == 2 ? 0 : 50;
}

pf::TableViewCell* WalvexMixPayViewController::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& path) {
    using Style = pf::TableViewCell::Style;
    auto reuse = [table](const char* id) { return table->dequeueReusableCellWithIdentifier(QLatin1String(id)); };
    switch (path.row) {
    case 0: {
        auto* row = qobject_cast<WalvexOrderMoneyCell*>(reuse("OrderMoneyCell"));
        if (!row) row = new WalvexOrderMoneyCell(Style::Default, QStringLiteral("OrderMoneyCell"));
        row->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
        row->orderMoney->setFont(pf::boldSystemFont(25));
        row->orderMoney->setTextColor(Qt::red);
        row->orderMoney->setText(money + QStringLiteral("元"));
        row->orderID->setText(oderNum);
        return row;
    }
    case 1: {
        auto* row = qobject_cast<WalvexAccountPayCell*>(reuse("AccountPayCell"));
        if (!row) {
            row = new WalvexAccountPayCell(Style::Default, QStringLiteral("AccountPayCell"));
            row->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
            // Handlers are wired only when a cell is created, so a reused cell never gains a
            // second handler.
            row->btnSelect->onTouchUpInside(this, [this] { onAccountClick(); });
        }
        // The balance reads as zero until `takeBalance` has stored one from the order reply.
        row->AccountPay->setText(WalvexMoney::yuan(balanceFen_.value_or(0)));
        row->btnSelect->setSelected(isClick);
        return row;
    }
    case 2: {
        auto* row = qobject_cast<WalvexQuickPayMoneyCell*>(reuse("QuickPayMoneyCell"));
        if (!row) row = new WalvexQuickPayMoneyCell(Style::Default, QStringLiteral("QuickPayMoneyCell"));
        row->QuickPay->hide();
        row->QuickMoney->hide();
        row->QuickMoney->setText(amountText_);
        return row;
    }
    case kDebitRow:
    case kCreditRow: {
        const bool debit = path.row == kDebitRow;
        // Both concrete cells share the kind-cell base, so the rest of this case works on either
        // one.
        WalvexQuickKindPayViewCell* row = qobject_cast<WalvexQuickKindPayViewCell*>(reuse(debit ? "QuickDebitCell" : "QuickCreditPayCell"));
        if (!row) {
            if (debit) row = new WalvexQuickDebitPayViewCell(Style::Default, QStringLiteral("QuickDebitCell"));
            else row = new WalvexQuickCreditPayViewCell(Style::Default, QStringLiteral("QuickCreditPayCell"));
            row->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
            const int r = path.row;
            // The row is captured at creation. This stays correct because each reuse identifier
            // belongs to one kind row only.
            row->btnSelect->onTouchUpInside(this, [this, r] { onKindClick(r); });
        }
        if (auto* d = qobject_cast<WalvexQuickDebitPayViewCell*>(row)) {
            d->debitPay->setText(QStringLiteral("储蓄卡支付"));
            d->debitNum->setText(debitTail_);
        }
        if (auto* c = qobject_cast<WalvexQuickCreditPayViewCell*>(row)) {
            c->creditPay->setText(QStringLiteral("信用卡支付"));
            c->creditNum->setText(creditTail_);
        }
        row->btnSelect->setSelected(debit ? debitClick : creditClick);
        row->arrowImageView->setImage(WalvexLook::image(isListOpen(path.row) ? QStringLiteral("pull_up_btn@2x.png")
                                                                             : QStringLiteral("pull_down_btn@2x.png")));
        // The card lines are rebuilt each time the row is configured, so they always match the
        // current list.
        fillCardLines(row, path.row);
        return row;
    }
    default: {
        auto* row = qobject_cast<WalvexSurePayCell*>(reuse("SurePayCell"));
        if (!row) row = new WalvexSurePayCell(Style::Default, QStringLiteral("SurePayCell"));
        row->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
        row->surePay->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        return row;
    }
    }
}

void WalvexMixPayViewController::fillCardLines(WalvexQuickKindPayViewCell* cell, int row) {
    const QList<WalvexCardRecord>& list = cards(row);
    const double w = WalvexPayParts::screenWidth();
    // The list area starts below the 50-point header and holds 50 points per card plus 50 for the
    // add line. Two cards give a height of 150, which fits the 200 that `toggleList` sets (50
    // header + 150).
    pf::setFrame(cell->bankView, QRectF(0, 50, w, 50.0 * list.size() + 50));
    // Lines left from an earlier use of the cell are scheduled for deletion, so a reused cell does
    // not pile up old lines.
    for (QWidget* old : cell->bankView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
    for (int i = 0; i < list.size(); ++i) {
        const WalvexCardRecord& card = list[i];
        // The delete button lies behind the line, which slides aside to uncover it.
        auto* del = new pf::Button(QRectF(w - 60, 50.0 * i, 60, 50), cell->bankView, pf::Button::Type::System);
        del->setObjectName(QStringLiteral("deleButton"));
        pf::setBackgroundColor(del, Qt::red);
        del->setTitle(QStringLiteral("删除"));
        del->setTitleColor(Qt::white);
        del->setFont(pf::boldSystemFont(15));
        // Deletion is captured by binding id rather than by index, so the request names the card
        // that was drawn.
        const QString id = card.BIND_CRD_ID;
        del->onTouchUpInside(this, [this, row, id] { deleButton(row, id); });
        del->show();
        auto* line = new WalvexBankCellView(QRectF(0, 50.0 * i, w, 50), cell->bankView);
        line->bankName->setText(card.BNKNM);
        WalvexLogoLoader::setBankLogo(line->bankLogo, card.BNKNO);
        line->cardNo->setText(QStringLiteral("(%1)").arg(WalvexPayParts::lastFour(card.CRDNOLAST)));
        // Choosing captures only the index; `chooseBank` checks it against the current list.
        line->clickBtn->onTouchUpInside(this, [this, row, i] { chooseBank(row, i); });
        line->show();
    }
    // The add line sits directly after the last card, at y = 50 * count.
    auto* add = new WalvexAddView(QRectF(0, 50.0 * list.size(), w, 50), cell->bankView);
    add->text->setTitle(row == kDebitRow ? QStringLiteral("+ 添加储蓄卡") : QStringLiteral("+ 添加信用卡"));
    add->text->onTouchUpInside(this, [this, row] { goToAddCard(row); });
    add->show();
}

void WalvexMixPayViewController::didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) {
    // A tap on a kind row only opens or closes its list. Every row other than the commit row stops
    // here.
    if (path.row == kDebitRow || path.row == kCreditRow) return toggleList(path.row);
    if (path.row != kSureRow) return;
    if (!isClick && !debitClick && !creditClick) {
        pf::AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("请先选择支付方式"), {QStringLiteral("确定")});
        return;
    }
    if (confirmationAlert() || isSettled()) return; // one alert at a time
    // The pay step starts only when `confirmChoice` accepts the current choice.
    if (confirmChoice()) getServicerTime();
}

void WalvexMixPayViewController::toggleList(int row) {
    bool& open = row == kDebitRow ? isDebitOpen : isCreditOpen;
    if (open) {
        // Closing collapses the toggled row back to a single 50-point header.
        heightOfCell = 50;
        open = false;
    } else {
        // Opening one list closes the other, so at most one list is open. The height is 50 per
        // card plus 100 for the header and the add line.
        isDebitOpen = row == kDebitRow;
        isCreditOpen = row == kCreditRow;
        heightOfCell = 50.0 * cards(row).size() + 100;
    }
    // `cellNum` now names the toggled row, so the other kind row falls back to 50.
    cellNum = row;
    mixPaytableView->reloadData();
}

// ---- choices

void WalvexMixPayViewController::syncMethod() {
    // The balance takes precedence over a card flag when the method is chosen.
    if (isClick) selectedMethod = QString::fromUtf8(kBalance);
    else if (debitClick || creditClick) selectedMethod = QString::fromUtf8(kQuick);
    else selectedMethod.clear();
    // `chosenCardId` follows `chosen_` and is empty when no card is chosen.
    chosenCardId = chosen_.BIND_CRD_ID;
}

QString WalvexMixPayViewController::cardAmount() const {
    // No red pockets or vouchers reach this screen: the card pays the whole order.
    return WalvexMoney::yuan(orderFen());
}

void WalvexMixPayViewController::setAmountLabel(const QString& text) { amountText_ = text; }

void WalvexMixPayViewController::onAccountClick() {
    // Both checks run before the flag flips, so turning the balance off is refused in the same
    // cases as turning it on.
    if (WalvexUserEntity::Instance().PAY_ACC_STS != QLatin1String("1")) return toastResult(QString::fromUtf8(kAccountState));
    if (!balanceCoversOrder()) return toastResult(QString::fromUtf8(kLowBalance));
    isClick = !isClick;
    if (!isClick && (debitClick || creditClick)) setAmountLabel(cardAmount());
    // With a card flag set, both kinds, the amount label and `chosen_` are all cleared, so the
    // balance and a card are never chosen together.
    if (debitClick || creditClick) {
        clearKind(kDebitRow);
        clearKind(kCreditRow);
        setAmountLabel(QString());
        chosen_ = WalvexCardRecord();
    }
    syncMethod();
    mixPaytableView->reloadData();
}

void WalvexMixPayViewController::clearKind(int row) {
    (row == kDebitRow ? debitClick : creditClick) = false;
    (row == kDebitRow ? debitTail_ : creditTail_).clear();
}

void WalvexMixPayViewController::onKindClick(int row) {
    // This button can only clear its own kind. A card is chosen through `chooseBank`.
    if (row == kDebitRow ? debitClick : creditClick) {
        clearKind(row);
        setAmountLabel(QString());
    }
    // `chosen_` is emptied in every case. If the other kind's flag is left set, `confirmChoice`
    // refuses until a card is picked again.
    chosen_ = WalvexCardRecord();
    syncMethod();
    mixPaytableView->reloadData();
}

void WalvexMixPayViewController::chooseBank(int row, int position) {
    const QList<WalvexCardRecord>& list = cards(row);
    // A stale index from a list that has since shrunk is ignored.
    if (position < 0 || position >= list.size()) return;
    (row == kDebitRow ? isDebitOpen : isCreditOpen) = false;
    heightOfCell = 50;
    chosen_ = list[position];
    // A chosen balance is turned off through its own toggle, which runs the account-state and
    // balance checks first.
    if (isClick) onAccountClick();
    setAmountLabel(cardAmount());
    // The tail shown on the kind row is these last four digits in parentheses.
    crdNum = WalvexPayParts::lastFour(chosen_.CRDNOLAST);
    // The other kind is cleared, so only one card flag is ever set.
    clearKind(row == kDebitRow ? kCreditRow : kDebitRow);
    (row == kDebitRow ? debitClick : creditClick) = true;
    (row == kDebitRow ? debitTail_ : creditTail_) = QStringLiteral("(%1)").arg(crdNum);
    syncMethod();
    mixPaytableView->reloadData();
}

bool WalvexMixPayViewController::confirmChoice() {
    if (isClick) return true;
    // The chosen record, looked up again: emptied by a row button or gone from the lists.
    const QString id = chosen_.BIND_CRD_ID;
    const auto has = [&id](const QList<WalvexCardRecord>& list) { return WalvexCardRecord::rowOf(list, id) >= 0; };
    // The card must still be in its own kind's list. A card removed by a later `cardsReply` makes
    // this fail and shows the choose notice.
    if (!id.isEmpty() && ((debitClick && has(debitArr)) || (creditClick && has(creditArr)))) {
        chosenCardId = id;
        return true;
    }
    toastResult(QString::fromUtf8(kChooseNotice));
    return false;
}

QString WalvexMixPayViewController::codeUseType(bool quick) const { return quick ? QStringLiteral("3") : QStringLiteral("2"); }

WalvexPayStepViewController::Outcome WalvexMixPayViewController::outcomeOf(const QJsonObject& reply, bool quick) const {
    // The reply's message is carried only in the non-quick outcome.
    return {oderNum, merOrdNo, quick ? QString() : field(reply, "repmsg")};
}

void WalvexMixPayViewController::goToAddCard(int row) {
    auto* nav = pf::NavigationController::of(this);
    pf::ViewController* add = WalvexScreens::make(QStringLiteral("WalvexBankController"));
    // If either the screen or the navigation controller is missing, the made screen is deleted
    // (deleting null does nothing) and a notice is shown.
    if (!add || !nav) {
        delete add;
        return toastResult(QString::fromUtf8(WalvexPayScreenNames::kUnavailable));
    }
    // The pushed screen learns the card kind through this property.
    add->setProperty("bankName", row == kCreditRow ? QStringLiteral("信用卡") : QStringLiteral("储蓄卡"));
    nav->pushViewController(add, true);
}

// ---- deleting

void WalvexMixPayViewController::deleButton(int row, const QString& cardId) {
    // The row and binding id are kept for the reply, which clears that kind.
    deleteRow_ = row;
    deleteCard_ = cardId;
    // Any earlier overlay is removed first, so only one delete prompt exists.
    removeDeleteAlert();
    // The overlay covers the whole view and dims it at alpha 178, blocking the table beneath.
    DeleteBgView = new pf::View(pf::bounds(view()), view());
    DeleteBgView->setObjectName(QStringLiteral("DeleteBgView"));
    pf::setBackgroundColor(DeleteBgView, QColor(0, 0, 0, 178));
    auto* box = new pf::View(QRectF(0, 0, 200, 100), DeleteBgView);
    box->setObjectName(QStringLiteral("DeleteAlert"));
    pf::setBackgroundColor(box, Qt::white);
    pf::Layer::of(box)->setCornerRadius(5);
    pf::Layer::of(box)->setMasksToBounds(true);
    pf::setCenter(box, pf::bounds(DeleteBgView).center());
    auto* title = WalvexPayParts::label(box, QRectF(0, -2.5, 200, 25), pf::systemFont(15), Qt::gray, Qt::AlignHCenter);
    title->setText(QStringLiteral("提示"));
    auto* message = WalvexPayParts::label(box, QRectF(0, 35, 200, 20), pf::boldSystemFont(15), Qt::gray, Qt::AlignHCenter);
    message->setText(QStringLiteral("您确定要删除银行卡吗？"));
    const QStringList titles{QStringLiteral("取消"), QStringLiteral("确定")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new pf::Button(QRectF(100.0 * i, 60, 100, 40), box, pf::Button::Type::System);
        b->setObjectName(i == 0 ? QStringLiteral("deleteCancel") : QStringLiteral("deleteConfirm"));
        pf::setTag(b, i == 0 ? -80 : -79);
        b->setTitle(titles[i]);
        // Only the second button (index 1) confirms the deletion.
        b->onTouchUpInside(this, [this, i] { deleteBtnClick(i == 1); });
    }
    DeleteBgView->show();
    // The overlay is raised above the table and the add button created at load.
    DeleteBgView->raise();
}

void WalvexMixPayViewController::removeDeleteAlert() {
    // `DeleteBgView` is a `QPointer`, so a repeat call or an already-destroyed overlay ends here.
    if (!DeleteBgView) return;
    DeleteBgView->hide();
    DeleteBgView->deleteLater();
    // Deletion is deferred; nulling the pointer makes later calls no-ops straight away.
    DeleteBgView = nullptr;
}

void WalvexMixPayViewController::deleteBtnClick(bool confirmed) {
    removeDeleteAlert();
    // The overlay is removed whether the user cancels or confirms. Nothing is sent without
    // confirmation or a stored id.
    if (!confirmed || deleteCard_.isEmpty()) return;
    // The reply comes back under `kCodeDeleteCard` and is handled in `resquestSuccess`.
    requestServer(WalvexBuildJsonString::delCardWithCardID(deleteCard_, session()), WalvexCatalogue::kDeleteCard,
                  WalvexCatalogue::kCodeDeleteCard);
}

// ---- requests and replies

void WalvexMixPayViewController::cardsReply(const QJsonObject& reply) {
    const QJsonValue rec = reply.value(QStringLiteral("REC"));
    // Both lists are emptied and then rebuilt by each model from the same `REC` value.
    debitArr.clear();
    creditArr.clear();
    for (const auto& card : debitModel::listFrom(rec)) debitArr << card;
    for (const auto& card : creditModel::listFrom(rec)) creditArr << card;
    // The open row's height follows the new count. For example, an open debit list that drops from
    // 3 cards to 2 goes from 250 to 200.
    if (cellNum == kDebitRow) heightOfCell = isDebitOpen ? 50.0 * debitArr.size() + 100 : 50;
    else if (cellNum == kCreditRow) heightOfCell = isCreditOpen ? 50.0 * creditArr.size() + 100 : 50;
    mixPaytableView->reloadData();
}

void WalvexMixPayViewController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    // The pay step's own replies are handled there first and stop here.
    if (handlePayStepReply(reply)) return;
    const int code = codeType();
    // A missing reply gives the network notice.
    if (!reply) return toastResult(QString::fromUtf8(kNetworkNotice));
    const QString repcd = field(*reply, "repcd");
    // An expired session gets its own screen; any other non-success code shows the server's
    // message.
    if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) return showSessionExpired();
    if (repcd != QLatin1String(WalvexCatalogue::kSuccess)) return toastResult(field(*reply, "repmsg"));
    if (code == WalvexCatalogue::kCodeOrder) {
        // The order reply starts the card request and stores the balance, then reloads to show it.
        requestBoundCards();
        takeBalance(*reply);
        mixPaytableView->reloadData();
    } else if (code == WalvexCatalogue::kCodeMallCode) {
        cardsReply(*reply);
    } else if (code == WalvexCatalogue::kCodeDeleteCard) {
        // The deleted card's kind is no choice any more; the lists are asked again.
        clearKind(deleteRow_);
        // `chosen_` is left as it is; `confirmChoice` still refuses through the cleared flag.
        deleteCard_.clear();
        syncMethod();
        requestBoundCards();
    }
}

void WalvexMixPayViewController::resquestFail(const WalvexHttpError& error) {
    // The overlay is removed and the failure passed on only when `failureIsTold()` holds.
    if (!failureIsTold()) return;
    removeDeleteAlert();
    handlePayStepFailure(error);
}
