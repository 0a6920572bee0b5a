/*
 * Drives the mixed pay screen as a four-section table: order and balance, debit cards, credit
 * cards and the commit row. The two card sections share one code path through kind(), which hands
 * out pointers to that section's list, open flag, tail text, header and sign. Choices are kept as
 * PaySign/selectedMethod plus the chosen card's BIND_CRD_ID and section, looked up again on use.
 * The base pay step does the request plumbing; replies arrive in resquestSuccess and are routed by
 * codeType. Appearing fetches user info, whose reply fetches the bound cards.
 */
#include "WalvexMainPayViewController.h"
#include "AlertView.h"
#include "Animation.h"
#include "BtnTableViewCell.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationController.h"
#include "OthersTableViewCell.h"
#include "TableView.h"
#include "TapGestureRecognizer.h"
#include "TopTableViewCell.h"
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
#include "creditModel.h"
#include "debitModel.h"

namespace {
constexpr int kDebitSection = 1;
constexpr int kCreditSection = 2;
} // namespace

WalvexMainPayViewController::WalvexMainPayViewController(QObject* parent) : WalvexPayStepViewController(parent) {
    setObjectName(QStringLiteral("WalvexMainPayViewController"));
}

// Any section other than the debit one yields the credit Kind, with section forced to 2. Callers
// must pass only 1 or 2 to get a meaningful pair.
WalvexMainPayViewController::Kind WalvexMainPayViewController::kind(int section) {
    if (section == kDebitSection) return {section, &debitArr, &dreBool, &dreBankTailStr, &dreView, kDebitSign, "储蓄卡"};
    return {kCreditSection, &creditArr, &creBool, &creBankTailStr, &CreView, kCreditSign, "信用卡"};
}

void WalvexMainPayViewController::viewDidLoad() {
    WalvexPayStepViewController::viewDidLoad();
    pf::setBackgroundColor(view(), WalvexLook::background());
    const QRectF b = pf::bounds(view());
    mainTable = new pf::TableView(QRectF(0, -20, b.width(), b.height()), pf::TableView::Style::Plain, view());
    mainTable->setObjectName(QStringLiteral("mainTable"));
    mainTable->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    mainTable->setDataSource(this);
    mainTable->setDelegate(this);
    mainTable->reloadData();
}

void WalvexMainPayViewController::viewWillAppear(bool animated) {
    WalvexPayStepViewController::viewWillAppear(animated);
    if (auto* nav = pf::NavigationController::of(this)) nav->setNavigationBarHidden(true, animated);
    // This runs on every appearance, so the balance and card lists are fetched again after
    // returning from the pushed add-card screen.
    requestUserInfo();
}

void WalvexMainPayViewController::viewWillDisappear(bool animated) {
    WalvexPayStepViewController::viewWillDisappear(animated);
    if (auto* nav = pf::NavigationController::of(this)) nav->setNavigationBarHidden(false, animated);
}

// ---- table

int WalvexMainPayViewController::numberOfRowsInSection(pf::TableView*, int section) {
    // Section 0 holds the top and balance rows. An open card section has its cards plus one add
    // row; with three debit cards, rows 0 to 2 are cards and row 3 adds. A closed section has no
    // rows. Section 3 is the single commit row.
    if (section == 0) return 2;
    if (section == kDebitSection) return dreBool ? int(debitArr.size()) + 1 : 0;
    if (section == kCreditSection) return creBool ? int(creditArr.size()) + 1 : 0;
    return 1;
}

double WalvexMainPayViewController::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) {
    return path.section == 0 && path.row == 0 ? TopTableViewCell::kHeight : 50;
}

double WalvexMainPayViewController::heightForHeaderInSection(pf::TableView*, int section) {
    return section == kDebitSection || section == kCreditSection ? showBankView::kHeight : 0;
}

QWidget* WalvexMainPayViewController::viewForHeaderInSection(pf::TableView*, int section) {
    if (section != kDebitSection && section != kCreditSection) return nullptr;
    const Kind k = kind(section);
    // A new header is built on every call and stored through k.header. Later clears and arrow
    // turns therefore reach the newest one.
    auto* header = new showBankView(QRectF(0, 0, WalvexPayParts::screenWidth(), showBankView::kHeight),
                                    QString::fromUtf8(k.bankName), this,
                                    [this, section](pf::Button* b) { headerBtnClick(section, b); },
                                    section == kDebitSection ? kDebitTag : kCreditTag);
    // Handled once the touch is over: the table reads the same tap as a row tap, and it must
    // not find a row that the folding moved under the finger.
    new pf::TapGestureRecognizer(header, [this, section](pf::GestureRecognizer*) {
        QMetaObject::invokeMethod(this, [this, section] { headerTapClick(section); }, Qt::QueuedConnection);
    });
    WalvexPayParts::fitText(header->bankTailNumberLabel, *k.tail, pf::systemFont(15));
    // The header button is selected and usable only while a card tail is shown, so it cannot be
    // turned on without a chosen card.
    header->fontSelectedBtn->setSelected(!k.tail->isEmpty());
    header->fontSelectedBtn->setEnabled(!k.tail->isEmpty());
    *k.header = header;
    return header;
}

pf::TableViewCell* WalvexMainPayViewController::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& path) {
    using Style = pf::TableViewCell::Style;
    auto reuse = [table](const QString& id) { return table->dequeueReusableCellWithIdentifier(id); };
    if (path.section == 0 && path.row == 0) {
        auto* top = qobject_cast<TopTableViewCell*>(reuse(QStringLiteral("main")));
        if (!top) top = new TopTableViewCell(Style::Default, QStringLiteral("main"));
        top->setAmount(payMoneyNum + QStringLiteral("元"));
        top->setOrderNumber(oderNum);
        return top;
    }
    if (path.section == 0) {
        auto* row = qobject_cast<OthersTableViewCell*>(reuse(QStringLiteral("minor")));
        if (!row) {
            // The balance row's callback, logo and caption are set only when the cell is created.
            // Balance and selection are refreshed on every call below.
            row = new OthersTableViewCell(Style::Default, QStringLiteral("minor"), [this](pf::Button* b) { cellBtnClick(b); }, this);
            row->setObjectName(QStringLiteral("balanceRow"));
            row->logoImageView->setImage(WalvexLook::image(QStringLiteral("wallet_ic")));
            row->middleLabel->setText(QStringLiteral("账户余额:"));
        }
        // An unknown balance shows as 0.
        row->tailLabel->setText(WalvexMoney::yuan(balanceFen_.value_or(0)) + QStringLiteral("元"));
        row->selectedBtn->setSelected(acountBtn);
        return row;
    }
    if (path.section == kDebitSection || path.section == kCreditSection) {
        const Kind k = kind(path.section);
        const bool debit = path.section == kDebitSection;
        if (path.row < k.cards->size()) {
            const QString id = debit ? QStringLiteral("DRE") : QStringLiteral("CRE");
            auto* row = qobject_cast<WalvexPayCardCell*>(reuse(id));
            if (!row) row = new WalvexPayCardCell(Style::Default, id);
            row->showCard(k.cards->at(path.row));
            row->bankType->setText(QString());
            // Set on every call, since a reused cell may have shown another card.
            row->setDeleteAction(this, [this](WalvexPayCardCell* c) { commitDelete(c); });
            return row;
        }
        const QString id = debit ? QStringLiteral("BTNDre") : QStringLiteral("BTNCre");
        pf::TableViewCell* row = reuse(id);
        // A new add row is built with "1" and the section's bank name; the commit row below gets
        // "0" and no name.
        if (!row) row = new BtnTableViewCell(Style::Default, id, QStringLiteral("1"), QString::fromUtf8(k.bankName));
        row->setObjectName(debit ? QStringLiteral("addDebitRow") : QStringLiteral("addCreditRow"));
        return row;
    }
    pf::TableViewCell* row = reuse(QStringLiteral("BTN"));
    if (!row) row = new BtnTableViewCell(Style::Default, QStringLiteral("BTN"), QStringLiteral("0"), QString());
    row->setObjectName(QStringLiteral("commitRow"));
    return row;
}

void WalvexMainPayViewController::didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& path) {
    if (path.section == 0 && path.row == 1) {
        // A tap on the balance row beside its button only turns the button over.
        if (auto* cell = mainTable->cellForRowAtIndexPath(path))
            for (pf::Button* b : cell->contentView()->findChildren<pf::Button*>()) {
                b->setSelected(!b->isSelected());
                acountBtn = b->isSelected();
            }
        return;
    }
    if (path.section == kDebitSection || path.section == kCreditSection) return selectedTheBankCell(path.section, path.row);
    if (path.section == 3) payMoney();
}

// The section is ignored; the whole table is reloaded, headers included.
void WalvexMainPayViewController::reloadSection(int) { mainTable->reloadData(); }

void WalvexMainPayViewController::reloadBalanceRow() {
    // Only a row that currently exists is updated; otherwise the next cellForRowAtIndexPath shows
    // the new values.
    if (auto* row = qobject_cast<OthersTableViewCell*>(mainTable->cellForRowAtIndexPath({0, 1}))) {
        row->tailLabel->setText(WalvexMoney::yuan(balanceFen_.value_or(0)) + QStringLiteral("元"));
        row->selectedBtn->setSelected(acountBtn);
    }
}

// ---- choices

QString WalvexMainPayViewController::tailOf(const WalvexCardRecord& card) {
    // Wraps the card's last four, as WalvexPayParts::lastFour gives them, in brackets, e.g. "(
    // 1234 )".
    return QStringLiteral("( %1 )").arg(WalvexPayParts::lastFour(card.CRDNOLAST));
}

const WalvexCardRecord* WalvexMainPayViewController::chosenCard() const {
    const QList<WalvexCardRecord>& cards = chosenSection_ == kDebitSection ? debitArr : creditArr;
    // No chosen section, or a card no longer in its list, gives null. This is how a reload or a
    // deletion makes a choice lapse.
    const int row = chosenSection_ < 0 ? -1 : WalvexCardRecord::rowOf(cards, chosenCard_);
    return row < 0 ? nullptr : &cards[row];
}

void WalvexMainPayViewController::headerTapClick(int section) {
    const Kind k = kind(section);
    const Kind other = kind(section == kDebitSection ? kCreditSection : kDebitSection);
    *other.open = false;
    *k.open = !*k.open;
    reloadSection(section);
    // The arrow turns only on opening, and only if a header has been built.
    if (*k.open && *k.header) {
        showBankView* header = *k.header;
        pf::Animation::animate(0.5, [header] { header->turnArrow(); });
    }
}

void WalvexMainPayViewController::selectedTheBankCell(int section, int row) {
    const Kind k = kind(section);
    // row equal to the card count is the add row; anything beyond it, or negative, is ignored.
    if (row < 0 || row > k.cards->size()) return;
    if (row == k.cards->size()) {
        pf::ViewController* add = WalvexScreens::make(QStringLiteral("WalvexBankController"));
        auto* nav = pf::NavigationController::of(this);
        // If the add screen cannot be made or there is no navigation controller, the made screen
        // is freed and a notice is shown instead.
        if (!add || !nav) {
            delete add;
            return toastResult(QString::fromUtf8(WalvexPayScreenNames::kUnavailable));
        }
        add->setProperty("bankName", QString::fromUtf8(k.bankName));
        return nav->pushViewController(add, true);
    }
    const WalvexCardRecord& card = k.cards->at(row);
    // The card is kept by id and section, not by row, so confirmChoice finds it even after the
    // list changes.
    chosenCard_ = card.BIND_CRD_ID;
    chosenSection_ = section;
    *k.open = false;
    PaySign = QString::fromUtf8(k.sign);
    *k.tail = tailOf(card);
    // Choosing a card clears the other kind's header and drops the balance choice. The full reload
    // then redraws the balance button unchecked and closes this list.
    clearKind(section == kDebitSection ? kCreditSection : kDebitSection);
    acountBtn = false;
    selectedMethod = QString::fromUtf8(kQuick);
    chosenCardId = chosenCard_;
    reloadSection(section);
}

// Clears only what is shown. The open flag, chosenCard_ and PaySign are left as they are.
void WalvexMainPayViewController::clearKind(int section) {
    const Kind k = kind(section);
    k.tail->clear();
    if (*k.header) {
        (*k.header)->bankTailNumberLabel->setText(QString());
        (*k.header)->fontSelectedBtn->setSelected(false);
    }
}

void WalvexMainPayViewController::headerBtnClick(int section, pf::Button* button) {
    button->setSelected(!button->isSelected());
    // Turning the header button on only restores the sign and quick method; the card stays
    // whatever chosenCard_ still names.
    if (button->isSelected()) {
        PaySign = QString::fromUtf8(kind(section).sign);
        selectedMethod = QString::fromUtf8(kQuick);
        return;
    }
    const Kind k = kind(section);
    k.tail->clear();
    if (*k.header) (*k.header)->bankTailNumberLabel->setText(QString());
    PaySign.clear();
    selectedMethod.clear();
    chosenCard_.clear();
    chosenSection_ = -1;
    chosenCardId.clear();
    // Turning it off forgets the card entirely and disables the button. Since the tail is now
    // empty, rebuilt headers keep it disabled until a card is chosen again.
    button->setEnabled(false);
}

void WalvexMainPayViewController::cellBtnClick(pf::Button* button) {
    // The balance check comes before the toggle, so a short balance leaves the button untouched
    // even when turning it off.
    if (!balanceCoversOrder()) return toastResult(QString::fromUtf8(kLowBalance));
    button->setSelected(!button->isSelected());
    acountBtn = button->isSelected();
    if (!acountBtn) {
        PaySign.clear();
        selectedMethod.clear();
        return;
    }
    PaySign = QString::fromUtf8(kBalance);
    selectedMethod = PaySign;
    // Choosing the balance clears both card headers and the card id. chosenCard_ is kept, but
    // confirmChoice never reads it for balance.
    chosenCardId.clear();
    clearKind(kDebitSection);
    clearKind(kCreditSection);
}

bool WalvexMainPayViewController::confirmChoice() {
    // An empty PaySign passes here; payMoney rejects it earlier.
    if (PaySign.isEmpty() || PaySign == QString::fromUtf8(kBalance)) return true;
    // The card the header shows, looked up now: a deleted or vanished card is no choice.
    const WalvexCardRecord* card = chosenCard();
    // The card must still be listed, and the sign must match the chosen card's own section. A
    // debit sign with a credit card chosen fails and clears chosenCardId.
    if (card && PaySign == QString::fromUtf8(kind(chosenSection_).sign)) {
        chosenCardId = card->BIND_CRD_ID;
        return true;
    }
    chosenCardId.clear();
    toastResult(QString::fromUtf8(kChooseNotice));
    return false;
}

void WalvexMainPayViewController::payMoney() {
    // A settled order ignores further taps. Otherwise the choice is checked, then the base step
    // continues with the server time request.
    if (isSettled()) return;
    if (PaySign.isEmpty()) return toastResult(QString::fromUtf8(kChooseNotice));
    if (confirmChoice()) getServicerTime();
}

QString WalvexMainPayViewController::codeUseType(bool quick) const {
    // Quick pay maps to "3", any other method to "2".
    return quick ? QStringLiteral("3") : QStringLiteral("2");
}

WalvexPayStepViewController::Outcome WalvexMainPayViewController::outcomeOf(const QJsonObject& reply, bool) const {
    // The result is the same for both methods: order number, merchant order number and the reply's
    // repmsg.
    return {oderNum, merOrdNo, field(reply, "repmsg")};
}

// ---- deleting

void WalvexMainPayViewController::commitDelete(WalvexPayCardCell* cell) {
    // The cell's current index path is taken at swipe time. Taps on non-card rows, the add row or
    // a vanished cell are ignored.
    const auto path = mainTable->indexPathForCell(cell);
    if (!path || (path->section != kDebitSection && path->section != kCreditSection)) return;
    const Kind k = kind(path->section);
    if (path->row >= k.cards->size()) return;
    deleteSectionNum = path->section;
    deleteCard_ = k.cards->at(path->row).BIND_CRD_ID;
    pf::AlertView::show(QStringLiteral("提示"), QString::fromUtf8(kDeleteQuestion),
                        {QStringLiteral("取消"), QStringLiteral("确定")}, this, [this](int index) {
                            // Index 0 is "取消"; any other index goes on to delete.
                            if (index != 0) delDebitCard();
                        });
}

void WalvexMainPayViewController::delDebitCard() {
    // Despite its name this handles both card sections. It re-checks that the card is still
    // listed, since the lists may have been reloaded while the alert was open.
    if (deleteSectionNum != kDebitSection && deleteSectionNum != kCreditSection) return;
    if (WalvexCardRecord::rowOf(*kind(deleteSectionNum).cards, deleteCard_) < 0) return;
    requestServer(WalvexBuildJsonString::delCardWithCardID(deleteCard_, session()), WalvexCatalogue::kDeleteCard,
                  WalvexCatalogue::kCodeDeleteCard);
}

void WalvexMainPayViewController::deleteReply(const QJsonObject& reply) {
    if (deleteSectionNum == kDebitSection || deleteSectionNum == kCreditSection) {
        const Kind k = kind(deleteSectionNum);
        // The row is found by id when the reply arrives, so a reload in between cannot remove the
        // wrong card.
        const int row = WalvexCardRecord::rowOf(*k.cards, deleteCard_);
        if (row >= 0) {
            // The header stops showing a card that is gone; the method stays until it is used.
            if (deleteCard_ == chosenCard_) clearKind(deleteSectionNum);
            k.cards->removeAt(row);
            reloadSection(deleteSectionNum);
        }
    }
    Q_UNUSED(reply);
    // −2 marks "no deletion pending", a value kind() callers above never accept.
    deleteSectionNum = -2;
    deleteCard_.clear();
}

// ---- requests and replies

void WalvexMainPayViewController::userInfoReply(const QJsonObject& reply) {
    // The card request is sent before the balance is taken, so the card reply always follows a
    // user-info reply.
    requestBoundCards();
    takeBalance(reply);
    reloadBalanceRow();
}

void WalvexMainPayViewController::cardsReply(const QJsonObject& reply) {
    const QJsonValue rec = reply.value(QStringLiteral("REC"));
    debitArr.clear();
    creditArr.clear();
    // Both lists are rebuilt from the same REC value. chosenCard_ survives this, since it is an
    // id, and simply finds nothing if that card is gone.
    for (const auto& card : debitModel::listFrom(rec)) debitArr << card;
    for (const auto& card : creditModel::listFrom(rec)) creditArr << card;
    // Always reloaded, an empty list as well: rows never outlive the cards they show.
    mainTable->reloadData();
}

void WalvexMainPayViewController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    // Replies of the shared pay steps are taken by the base first. Only order, card-list and
    // delete codes are handled here; others are dropped.
    if (handlePayStepReply(reply)) return;
    const int code = codeType();
    if (code != WalvexCatalogue::kCodeOrder && code != WalvexCatalogue::kCodeMallCode &&
        code != WalvexCatalogue::kCodeDeleteCard)
        return;
    // A missing reply for these codes means a network failure, and only a notice is shown.
    if (!reply) return toastResult(QString::fromUtf8(kNetworkNotice));
    const QString repcd = field(*reply, "repcd");
    if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) return showSessionExpired();
    if (repcd != QLatin1String(WalvexCatalogue::kSuccess)) {
        // A refused delete clears the pending section, so a later delDebitCard does nothing until
        // another swipe.
        if (code == WalvexCatalogue::kCodeDeleteCard) deleteSectionNum = -2;
        return toastResult(field(*reply, "repmsg"));
    }
    // On success, the order code goes to userInfoReply, the mall code to the card list, and
    // anything else, which can only be the delete code here, to deleteReply.
    if (code == WalvexCatalogue::kCodeOrder) userInfoReply(*reply);
    else if (code == WalvexCatalogue::kCodeMallCode) cardsReply(*reply);
    else deleteReply(*reply);
}

void WalvexMainPayViewController::resquestFail(const WalvexHttpError& error) {
    // Nothing is shown when the base says this failure is not to be told. For an SMS send failure,
    // the code button is also restored.
    if (!failureIsTold()) return;
    handlePayStepFailure(error);
    if (codeType() == WalvexCatalogue::kCodeSendCode) sendMessgeBtnRecover();
}
