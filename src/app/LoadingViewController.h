#pragma once
#include <QByteArray>
#include <QString>
#include "QXRequestDelegate.h"
#include "ViewController.h"

class QXContetnManageDAO;
namespace pf {
class ImageView;
class Label;
class Timer;
} // namespace pf

// The start page: shows the stored splash image, lets the content manager bring the
// published content up to date, and `seconds` after the manager has reported the end
// of that work (success or failure) hands the window on: to the guide pages on the
// first launch, else to the login page for a guest, else to the shell.
class LoadingViewController : public pf::ViewController, public QXRequestDelegate {
    Q_OBJECT
public:
    static constexpr int kSplashTag = 10;
    static constexpr double kWaitSeconds = 3.5;

    explicit LoadingViewController(QObject* parent = nullptr);
    ~LoadingViewController() override;

    QXContetnManageDAO* dao() const { return dao_; }
    double seconds() const { return seconds_; }
    // True from the content manager's report until the page has moved on.
    bool isWaiting() const;

    // Leaves the start page for the page the launch leads to.
    void jumptoLoginViewOrMainview();

    void BeginRequest() override {}
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void showSplash();
    void startWait();

    QXContetnManageDAO* dao_ = nullptr; // owned as a child
    double seconds_ = 0;
    pf::ImageView* splash_ = nullptr;
    pf::Label* lb_beianhao = nullptr;
    pf::Timer* wait_ = nullptr;
};
