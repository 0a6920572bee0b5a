/*
 * Lists the banks a card kind can bind. On load it requests the bank list with the user's session
 * and builds a table that uses the controller as both data source and delegate. A bank-list reply
 * fills three index-aligned lists from its REC array and reloads the table. Choosing a row stores
 * the bank number in the user entity and pushes the add-card screen of the same kind.
 */
#include "WalvexBankController.h"
#include <QJsonArray>
#include "Label.h"
#include "TableView.h"
#include "ViewFrame.h"
#include "WalvexBankCell.h"
#include "WalvexBuildJsonString.h"
#include "WalvexCatalogue.h"
#include "WalvexLogoLoader.h"
#include "WalvexScreenOpener.h"
#include "WalvexUserEntity.h"

namespace {
// Going through toVariant lets numbers come out as text too (102 becomes "102"); a missing key
// gives an empty string.
QString textOf(const QJsonObject& element, const char* key) {
    return element.value(QLatin1String(key)).toVariant().toString();
}
} // namespace

WalvexBankController::WalvexBankController(QObject* parent) : WalvexBaseViewController(parent) {}

void WalvexBankController::viewDidLoad() {
    WalvexBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("银行列表"));
    const QString cardType = QString::fromLatin1(isCredit() ? WalvexCatalogue::kCreditCard : WalvexCatalogue::kDebitCard);
    // With no session stored, an empty session text is sent.
    requestServer(WalvexBuildJsonString::getBankLogoMsgJsonString(WalvexUserEntity::Instance().SESSIONID.value_or(QString()),
                                                                  QString::fromLatin1(WalvexCatalogue::kBusBindBanks), cardType),
                  WalvexCatalogue::kBankList, WalvexCatalogue::kCodeBankList);
    // The table's height is the view's height minus 64.
    table_ = new pf::TableView(QRectF(0, 0, pf::width(view()), pf::height(view()) - 64), pf::TableView::Style::Plain, view());
    table_->setObjectName(QStringLiteral("bankTable"));
    table_->setRowHeight(WalvexBankCell::kHeight);
    table_->setDataSource(this);
    table_->setDelegate(this);
    setLeftItemToBack();
}

void WalvexBankController::resquestSuccess(const std::optional<QJsonObject>& reply) {
    // Replies to other request codes are ignored and leave isLoading as it is.
    if (codeType() != WalvexCatalogue::kCodeBankList) return;
    WalvexUserEntity::Instance().isLoading = false;
    const QString repcd = reply ? textOf(*reply, "repcd") : QString();
    if (repcd == QLatin1String(WalvexCatalogue::kSessionExpired)) return showSessionExpired();
    if (repcd != QLatin1String(WalvexCatalogue::kSuccess)) return toastResult(reply ? textOf(*reply, "repmsg") : QString());
    // All three lists are cleared and refilled together so they keep equal lengths and shared
    // indices, and no rows from an earlier reply remain.
    tableDic_.clear();
    bankNmArr_.clear();
    bankNoArr_.clear();
    for (const QJsonValue& value : reply->value(QStringLiteral("REC")).toArray()) {
        const QJsonObject element = value.toObject();
        bankNmArr_ << textOf(element, "BNKNM");
        bankNoArr_ << textOf(element, "BNKNO");
        tableDic_ << element;
    }
    if (table_) table_->reloadData();
}

void WalvexBankController::resquestFail(const WalvexHttpError&) { toastResult(QString::fromUtf8(kNetworkNotice)); }

pf::TableViewCell* WalvexBankController::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    const QString identifier = QStringLiteral("ID");
    // qobject_cast returns null for a reused cell of another class, and in that case a new
    // WalvexBankCell is made.
    auto* cell = qobject_cast<WalvexBankCell*>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = new WalvexBankCell(pf::TableViewCell::Style::Default, identifier);
    // value() gives an empty string for an out-of-range row instead of failing.
    cell->bankName->setText(bankNmArr_.value(indexPath.row));
    // This list names the logo by the bank number in lower case.
    WalvexLogoLoader::setBankLogo(cell->bankLogo, bankNoArr_.value(indexPath.row).toLower());
    return cell;
}

void WalvexBankController::chooseBank(int row) {
    // Only tableDic_ is checked, but the three lists always have the same length, so the bound
    // holds for bankNoArr_ too.
    if (row < 0 || row >= tableDic_.size()) return;
    WalvexUserEntity::Instance().bankNo = bankNoArr_.at(row);
    const QString screen = isCredit() ? QStringLiteral("WalvexAddCreditCardController")
                                      : QStringLiteral("WalvexAddDebitCardController");
    // Only the bank name is passed; titleOfBank stays at its default, which differs from the pay
    // title, so the add-card screen opens in bind mode.
    WalvexScreenOpener::push(this, screen, {{QStringLiteral("TheNameOfBank"), textOf(tableDic_.at(row), "BNKNM")}});
}
