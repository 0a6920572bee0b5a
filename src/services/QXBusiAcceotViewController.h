#pragma once
#include <QSet>
#include <QPointer>
#include <optional>
#include "QXBaseTabItemViewController.h"
#include "QXBusiXmlBody.h"
#include "QXListLoads.h"
#include "QXOpenSubmission.h"
#include "QXSubmissionRoad.h"

class QXApplicationRoad;
class QXBusiAcceptDAO;
struct QXBusiReply;
class QXPickerPanel;
namespace pf {
class Button;
class ImageView;
class Label;
class PhotoSource;
class ScrollView;
class TextField;
} // namespace pf

// The form of a new service application ("用电申请"): business, customer and certificate
// type from the service's code tables, city, county and township from its region lists,
// contact data, an optional certificate photograph. Checked in a fixed order, sent as a
// new application, the photograph uploaded after the application was saved.
//
// From its first 提交 until it is settled the application is an open submission of the
// account, kept in the home with its photograph before it is sent: a form opened for that
// account shows it as saved, says its outcome is being checked, and 提交 looks it up by what
// it was saved with before anything else is sent. A second 提交 of what was just filed says
// so instead of filing it again.
//
// Made anew by the navigation hub for every visit ("id_QXBusiAcceotViewController").
class QXBusiAcceotViewController : public QXBaseTabItemViewController {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXBusiAcceotViewController";
    static constexpr int kChoiceTag = 10000; // city, county, township, certificate, customer, business
    enum PickerType { City = 0, County, Township, CertType, ConsSort, Business };

    explicit QXBusiAcceotViewController(QObject* parent = nullptr);
    ~QXBusiAcceotViewController() override;

    const QXTextMap& busiValue() const { return busiValue_; }
    QString requestCode() const { return requestCode_; }
    QXPickerPanel* picker() const { return panel_; }
    pf::PhotoSource* photoSource() const { return photos_; }
    bool isImageChanged() const { return isImageChanged_; }

    // The first failing check's message, or nothing when the entries may be sent.
    static std::optional<QString> firstFailure(const QXTextMap& values, const QString& mobile, const QString& homePhone,
                                               const QString& contactName, const QString& certNo);

    void onPickerButtonPress(pf::Button* sender);
    void DlgSelectedEvent(bool confirmed, int row);
    void btbSubmit();
    void oncontroltap();
    void UesrImageClicked();
    void leftButtonClick(pf::Button* sender) override;

    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;

    // The application between its first 提交 and its settled outcome.
    const std::optional<QXOpenSubmission>& openSubmission() const;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void buildViews();
    void layoutBelowNotice();
    void SetButtonTitleByTagId(int id, const QString& title);
    void clearButtonTextWithTag(int id);
    QList<QXTextMap>& listOf(int type);
    // A choice shown from a record that kept no title for it takes its list's once that came.
    void nameFromList(int type);
    void showPhoto(const QImage& image, const QRect& crop);
    QXTextMap currentValues() const;
    QList<QByteArray> currentPhotos() const;
    QXSubmissionRoad::Form form();
    void showOpen();
    void showNotice();
    void submissionEnded(QXSubmissionRoad::Outcome outcome);
    void request(const QString& code, const QString& regionCode);
    // A list that could not be loaded: the customer is told and may ask for it again.
    void listFailed();

    QXBusiAcceptDAO* busiDao_ = nullptr;
    QXPickerPanel* panel_ = nullptr;
    pf::PhotoSource* photos_ = nullptr;
    QXTextMap busiValue_;
    QList<QXTextMap> dicCity_, dicCounty_, dicStreet_, cert_type_, cons_sort_type_, request_busi_type_;
    int currPickerType_ = 0;
    // The choices shown by their codes alone until their lists come (an earlier version's record).
    QSet<int> untitled_;
    QString requestCode_;
    QXListLoads loads_{[this](const QString& code, const QString& regionCode) { request(code, regionCode); }};
    // The account's application from its first 提交 until it is settled: its steps.
    QPointer<QXApplicationRoad> road_;
    bool isImageChanged_ = false;
    QByteArray photo_; // the certificate photograph as uploaded (JPEG)
    QPointer<pf::ScrollView> scroll_;
    QPointer<pf::Button> back_;
    QList<QPointer<QWidget>> rows_; // what lies below the note
    double rowsShift_ = 0;          // how far they are moved down to clear it
    QPointer<pf::TextField> txtContactName_, txtMobile_, txtHomePhone_, txtelec_addr_, txtCertNo_;
    QPointer<pf::ImageView> productImage_;
    QPointer<pf::Button> btn_lastsubmit_;
    QPointer<pf::Label> lb_opensubmission_;
};
