#pragma once
#include <QList>
#include <QStringList>
#include <memory>
#include "QXBaseTabItemViewController.h"
#include "QXDataReciveddelegate.h"
#include "QXRequestFileCreator.h"
#include "QXUserConsRela.h"
#include "QXVoiceParser.h"
#include "TableView.h"

class AudioHelper;
class QXCardWritingExchange;
class QXNetRequest;
class QXQxUserDAO;
class QXVoiceCommHelper;
namespace pf {
class Button;
class Label;
} // namespace pf

// The electricity-purchase screen "慧购电": the bound customer numbers with how each can
// buy, and three actions on the chosen one: buy online ("开始购电", or "申请网上购电" to
// apply for it), read the customer number from the purchase card ("读卡器读卡购电"), and
// write a purchase paid earlier ("已购电，直接写卡"). Before a purchase goes on, the
// card-writing service is asked for the customer's purchase state (record 22); the
// purchase parameter array then goes to the payment screen through the hub.
//
// Made anew by the hub on every visit ("id_QXBuyViewController").
class QXBuyViewController : public QXBaseTabItemViewController,
                           public QXDataReciveddelegate,
                           public pf::TableViewDataSource,
                           public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXBuyViewController";
    static constexpr int kTableTag = 9760;
    static constexpr int kStateOverlayTag = 191000;
    static constexpr const char* kOrgCode = "E114";
    enum RequestKind { Record = 0, BoundList = 1, Poll = 2, CardBinding = 3, NetBuyCheck = 19 };

    // The online-purchase application form belongs to the service-application pages,
    // which install how it is made; without it the check is made and no form is shown.
    using ApplyFormMaker = std::function<pf::ViewController*(const QXUserConsRela&, QXNavToPageDelegate*)>;
    static void setApplyFormMaker(ApplyFormMaker maker);

    explicit QXBuyViewController(QObject* parent = nullptr);
    ~QXBuyViewController() override;

    // Record 22: the purchase-state query of a customer.
    static QString Create22File(const QString& consNo, const QString& orgNo, const QString& orgCode);
    QStringList CreateBuyArray(const QXUserConsRela& cons) const;

    // Actions.
    void BeginBuy();
    void CheckDevice();
    void WriteCard();
    void leftButtonClick(pf::Button* sender) override;

    // Replies.
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    void sendData(const std::optional<QByteArray>& data) override;

    // Table.
    int numberOfRowsInSection(pf::TableView*, int) override { return int(listData_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;

    const QList<QXUserConsRela>& listData() const { return listData_; }
    int tableSelectIdx() const { return tableSelectIdx_; }
    bool isHasCard() const { return isHasCard_; }
    int currentCommand() const { return currentCommand_; }
    QString readConsNo() const { return readConsNo_; }
    const QXRequestFileCreator* reqStringCreater() const { return reqStringCreater_.get(); }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void buildViews();
    pf::Button* actionButton(const char* name, double y, const QString& title);
    void paint(pf::Button* button, bool enabled);
    void loadList();
    void selectFirstRow();
    void chooseRow(int row);
    const QXUserConsRela* chosen() const;
    void requestNetBuyCheck();
    void netBuyCheckReply(const QByteArray& data);
    void cardBindingReply(const QByteArray& data);

    void readConsNoFromDevice();
    void sendCommand(int number);
    void cardReply(const QString& hex);
    void confirmCard(int buttonIndex);
    void readFailed();

    void GetConsBuyState();
    void sendToCardService(const QString& record);
    void stateAnswer(const QStringList& items);
    void stateStopped(int reason);
    void ShowBuyDialog(const QStringList& array);
    void showStateOverlay();
    void hideStateOverlay();
    void endState(const QString& message);

    QList<QXUserConsRela> listData_;
    QXQxUserDAO* dao_ = nullptr;
    QXNetRequest* request_ = nullptr;
    QXCardWritingExchange* exchange_ = nullptr;
    QXVoiceCommHelper* vcHelper_ = nullptr;
    AudioHelper* ahelper_ = nullptr;
    QXVoiceParser parser_;
    std::unique_ptr<QXRequestFileCreator> reqStringCreater_;
    std::unique_ptr<class QXBuyElecTableViewCell> measure_;
    QXUserConsRela buyCons_;
    int currentCommand_ = -1;
    QString readConsNo_;
    int tableSelectIdx_ = -1;
    int requestype_ = BoundList;
    bool isHasCard_ = true;
    bool reading_ = false;

    pf::Label* lbNotice_ = nullptr;
    pf::TableView* constable_ = nullptr;
    pf::Button* btnBeginBuy_ = nullptr;
    pf::Button* btnCheck_ = nullptr;
    pf::Button* btnBXK_ = nullptr;
};
