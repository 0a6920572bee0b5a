/*
 * Shows the banks for a card payment or for binding, with a two-segment control that switches
 * between debit and credit. titleOfBank chooses the bind or pay bank list, and selectedBank_
 * chooses the card kind; each switch sends the request again with the session placeholder. A
 * success reply replaces dataArr_ and reloads the table, while an error reply or a network failure
 * puts an empty-state image over the table. Choosing a row stores the bank number and pushes the
 * add-card screen of the selected kind, passing on the title, bank name and amount, so that screen
 * pays or binds in the same mode.
 */
#include "WalvexBankListViewController.h"
#include <QJsonObject>
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "QFColor.h"
#include "Screen.h"
#include "ShowBankNameTableViewCell.h"
#include "TableView.h"
#include "View.h"
#include "ViewFrame.h"
#include "WalvexAddress.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexLogoLoader.h"
#include "WalvexLook.h"
#include "WalvexScreenOpener.h"
#include "WalvexSegmentedControl.h"
#include "WalvexUserEntity.h"

WalvexBankListViewController::WalvexBankListViewController(QObject* parent) : WalvexBaseViewController(parent) {}

void WalvexBankListViewController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    setLeftItemToBack();
    showNavigationBar(true);
    pf::setBackgroundColor(view(), WalvexLook::background());
    setTitle(titleOfBank);
    // Each load starts on the debit segment with no rows; the request goes out before the table
    // exists, so the replies check mainTable_ and the reload below picks up any rows that are
    // already in.
    dataArr_.clear();
    selectedBank_ = false;
    sendRequest();

    // The segments head the list, 5 points from the top; the rows follow under them.
    const double width = pf::Screen::bounds().width();
    // Segment 0 is debit and segment 1 is credit, matching selectedBank_ being false or true.
    choseBank_ = new WalvexSegmentedControl({QStringLiteral("储蓄卡"), QStringLiteral("信用卡")},
                                            QRectF(10, 5, width - 20, 35), view());
    choseBank_->setObjectName(QStringLiteral("choseBank"));
    pf::setBackgroundColor(choseBank_, QFColor::WVXKcolorWithHexString(QStringLiteral("#009c84"), 1));
    choseBank_->setTintColor(QFColor::WVXKcolorWithHexString(QStringLiteral("#07AF84"), 1));
    pf::Layer::of(choseBank_)->setCornerRadius(5);
    pf::Layer::of(choseBank_)->setMasksToBounds(true);
    choseBank_->setListener([this](int index) { switchSegment(index); });

    // The table starts at 40 points, just under the segments at 5 + 35; its height leaves 79 + 35
    // points of the view.
    mainTable_ = new pf::TableView(QRectF(10, 40, width - 20, pf::height(view()) - 79 - 35),
                                   pf::TableView::Style::Plain, view());
    mainTable_->setObjectName(QStringLiteral("mainTable"));
    mainTable_->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    mainTable_->setRowHeight(ShowBankNameTableViewCell::kHeight);
    mainTable_->setDataSource(this);
    mainTable_->setDelegate(this);
    mainTable_->reloadData();
}

void WalvexBankListViewController::viewWillDisappear(bool animated) {
    WalvexBaseViewController::viewWillDisappear(animated);
    // The empty-state image is removed on leaving so it cannot stay over the table when the screen
    // returns.
    removeEmptyPicture();
}

void WalvexBankListViewController::switchSegment(int index) {
    // Any index other than 0 or 1, such as -1, is ignored without a request.
    if (index != 0 && index != 1) return;
    selectedBank_ = index == 1;
    // Setting the index here keeps the control in step when switchSegment is called directly
    // rather than from a tap.
    if (choseBank_) choseBank_->setSelectedSegmentIndex(index);
    sendRequest();
}

void WalvexBankListViewController::sendRequest() {
    // Only the exact bind title requests bind banks; any other title, including an empty one,
    // requests pay banks.
    const bool bind = titleOfBank == QString::fromUtf8(kBindTitle);
    const QString busTyp = QString::fromLatin1(bind ? WalvexCatalogue::kBusBindBanks : WalvexCatalogue::kBusPayBanks);
    const QString cardType = QString::fromLatin1(selectedBank_ ? WalvexCatalogue::kCreditCard : WalvexCatalogue::kDebitCard);
    requestServer(WalvexBuildJsonString::getBankLogoMsgJsonString(WalvexAddress::sessionPlaceholder(), busTyp, cardType),
                  WalvexCatalogue::kBankList, WalvexCatalogue::kCodeBankList);
}

void WalvexBankListViewController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    if (codeType() != WalvexCatalogue::kCodeBankList) return;
    // A leftover empty-state image is cleared before the reply is handled, so a success reply
    // shows the rows.
    removeEmptyPicture();
    // toString() returns empty for a value that is not a string, so only a text code can match.
    const QString repcd = reply ? reply->value(QStringLiteral("repcd")).toString() : QString();
    if (repcd == QLatin1String(WalvexCatalogue::kSuccess)) {
        dataArr_ = showBankModel::listFrom(reply->value(QStringLiteral("REC")));
        if (mainTable_) mainTable_->reloadData();
        return;
    }
    if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) return showSessionExpired();
    toastResult(reply ? reply->value(QStringLiteral("repmsg")).toString() : QString());
    // The table is cleared only when it holds rows, so an error on an already empty list causes no
    // reload.
    if (!dataArr_.isEmpty()) {
        dataArr_.clear();
        if (mainTable_) mainTable_->reloadData();
    }
    showEmptyPicture();
}

void WalvexBankListViewController::resquestFail(const WalvexHttpError&) {
    toastResult(QString::fromUtf8(kNetworkNotice));
    showEmptyPicture();
}

void WalvexBankListViewController::showEmptyPicture() {
    if (!mainTable_) return;
    // Removing the image first keeps a single image across repeated failures.
    removeEmptyPicture();
    // The image takes the table's frame and is added after the table, so it covers the table.
    BGImage_ = new pf::ImageView(pf::frame(mainTable_), view());
    BGImage_->setObjectName(QStringLiteral("BGImage"));
    BGImage_->setImage(WalvexLook::image(QStringLiteral("bank_Bg_.png")));
    pf::addSubview(view(), BGImage_);
}

void WalvexBankListViewController::removeEmptyPicture() {
    if (BGImage_) pf::removeFromSuperview(BGImage_);
    BGImage_ = nullptr;
}

pf::TableViewCell* WalvexBankListViewController::cellForRowAtIndexPath(pf::TableView* table,
                                                                       const pf::IndexPath& indexPath) {
    const QString identifier = QStringLiteral("bank");
    // The static_cast depends on cells under this identifier being created only as
    // ShowBankNameTableViewCell, which the next line does.
    auto* cell = static_cast<ShowBankNameTableViewCell*>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = new ShowBankNameTableViewCell(pf::TableViewCell::Style::Default, identifier);
    const showBankModel& bank = dataArr_.at(indexPath.row);
    cell->bankNum->setText(bank.BNKNM);
    // This list shows names only, so the type label is cleared and the top view hidden in every
    // reused cell.
    cell->bankType->setText(QString());
    pf::setHidden(cell->topView, true);
    // The bank number is used as given, unlike the older list, which lowercases it.
    WalvexLogoLoader::setBankLogo(cell->BankLogo, bank.BNKNO);
    return cell;
}

void WalvexBankListViewController::chooseBank(int row) {
    if (row < 0 || row >= dataArr_.size()) return;
    const showBankModel& bank = dataArr_.at(row);
    WalvexUserEntity::Instance().bankNo = bank.BNKNO;
    const QString screen = selectedBank_ ? QStringLiteral("WalvexAddCreditCardController")
                                         : QStringLiteral("WalvexAddDebitCardController");
    // Passing titleOfBank and payMoneyNum on lets the add-card screen decide between paying and
    // binding the same way this screen did, and know the amount to pay.
    WalvexScreenOpener::push(this, screen,
                           {{QStringLiteral("titleOfBank"), titleOfBank},
                            {QStringLiteral("TheNameOfBank"), bank.BNKNM},
                            {QStringLiteral("payMoneyNum"), payMoneyNum}});
}
