#pragma once
#include <memory>
#include "QXRequestDelegate.h"
#include "ViewController.h"

class QXAccountHeader;
class QXContetnManageDAO;
namespace pf {
class TextView;
}

// The user agreement of registration as plain text, read from the published content
// stored locally. When nothing usable is stored the page fetches the agreement once and
// shows it when it has arrived. Kept by the navigation hub as
// "id_QXAgreementViewController"; its back button returns to the registration page.
class QXAgreementViewController : public pf::ViewController, public QXRequestDelegate {
    Q_OBJECT
public:
    explicit QXAgreementViewController(QObject* parent = nullptr);
    ~QXAgreementViewController() override;

    // A stored text shorter than this is taken as no agreement.
    static constexpr int kShortestAgreement = 10;

    pf::TextView* txtAgreement() const { return txtAgreement_; }

    void returnToMain();

    // Request listener (the content manager reports the end of its fetch).
    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    void ViewDidFinishLoad();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QXContetnManageDAO* dao_ = nullptr;
    std::unique_ptr<QXAccountHeader> header_;
    pf::TextView* txtAgreement_ = nullptr;
};
