#pragma once
#include <QPointer>
#include <optional>
#include "DelegatePtr.h"
#include "QXAppConsInform.h"
#include "QXBaseTabItemViewController.h"
#include "QXBusiXmlBody.h"
#include "QXListLoads.h"
#include "QXOpenSubmission.h"
#include "QXQxUser.h"
#include "QXUserConsRela.h"

class QXBusiAcceptDAO;
class QXNetRequest;
class QXPickerPanel;
namespace pf {
class Button;
class Label;
class ScrollView;
class TextField;
} // namespace pf

// The application for online purchase with remote top-up ("网上购电申请") of one bound
// customer number, presented modally: prefilled with the customer data the utility
// holds, corrected with fields and pickers, validated and submitted; the agreement tick
// must stay set. Presented by the customer chooser, the customer-number list and the
// purchase screen, each with a new form.
class QXApplyNetBuyElecQXViewController : public QXBaseTabItemViewController {
    Q_OBJECT
public:
    enum PickerType { City = 0, County, Township, CertType };
    static constexpr int kPickerTag = 10000;
    static constexpr const char* kAgreementPath = "/wxlh/xy.html";

    explicit QXApplyNetBuyElecQXViewController(QObject* parent = nullptr);
    ~QXApplyNetBuyElecQXViewController() override;

    void setCurrentUser(const QXUserConsRela& user) { currentUser_ = user; }
    const std::optional<QXUserConsRela>& currentUser() const { return currentUser_; }
    const std::optional<QXAppConsInform>& updateCons() const { return updateCons_; }
    QString requestCode() const { return requestCode_; }
    bool didAgreedeal() const { return didAgreedeal_; }
    QXPickerPanel* picker() const { return panel_; }

    // What the customer typed or chose, as the submission reads it.
    struct Entries {
        QString consname, city, country, address, contactperson, contactnumber, certtype, certno;
    };
    // The first validation message, or nothing when the entries may be sent.
    static std::optional<QString> firstFailure(const Entries& e, bool changed);
    // Compares with the prefilled data: (changed, an unchanged field is empty).
    static std::pair<bool, bool> compare(const Entries& e, const std::optional<QXAppConsInform>& prefilled,
                                         const std::optional<QString>& userPhone);

    void pickerSelect(pf::Button* sender);
    void DlgSelectedEvent(bool confirmed, int row);
    void AgreeOrNotAgree();
    void showapplynetbuedeal();
    void backpanelTap();
    void UpdateCons();
    void leftButtonClick(pf::Button* sender) override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void buildViews();
    void fillFrom(const QXAppConsInform& c);
    void requestConsInform();
    // The customer data did not come: the customer may ask again, or fill in the form.
    void consInformFailed();
    // A list that could not be loaded: the customer is told and may ask for it again.
    void listFailed();
    void askRegions(const QString& code, const QString& regionCode);
    void outcome(const QByteArray& data);
    // No answer, or none that reads: the application may stand at the service or not.
    void outcomeUnknown();
    // Asks whether the number may still apply: an application filed meanwhile says no.
    void checkFiled();
    void afterCheckFiled(const QByteArray& data);
    void submit();
    void logOut();
    bool sessionEnded(const QByteArray& data);
    QList<QXTextMap>& listOf(int type);
    Entries entries() const;
    std::optional<QString> userPhone() const;

    std::optional<QXUserConsRela> currentUser_;
    std::optional<QXAppConsInform> updateCons_;
    std::optional<QXQxUser> regCurrentuser_;
    QXBusiAcceptDAO* busiDao_ = nullptr;
    QXNetRequest* check_ = nullptr; // the eligibility check after a lost answer
    std::optional<QXOpenSubmission> open_; // the last submission, while its outcome is open
    QXPickerPanel* panel_ = nullptr;
    QString requestCode_;
    QXTextMap busiValue_;
    QXListLoads loads_{[this](const QString& code, const QString& regionCode) { askRegions(code, regionCode); }};
    QList<QXTextMap> cert_type_, dicCity_, dicCounty_, dicStreet_;
    QString currentChosecityCode_, currentChoseCountryCode_, currentChoseTownCode_, currentChoseCertTypeCode_;
    int currPickerType_ = 0;
    bool didAgreedeal_ = true;

    QPointer<pf::ScrollView> scroll_;
    QPointer<pf::Label> lb_consno_;
    QPointer<pf::TextField> tf_consname_, tf_city_, tf_country_, tf_detailaddress_, tf_contactperson_, tf_contactnum_,
        tf_tel_, tf_cert_no_;
    QPointer<pf::Button> img_yesnoimg_, btn_submit_;
};
