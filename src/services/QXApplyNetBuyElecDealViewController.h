#pragma once
#include <QPointer>
#include "ViewController.h"
#include "WebView.h"

// The agreement of the online-purchase application, from the utility's mobile web site.
class QXApplyNetBuyElecDealViewController : public pf::ViewController {
    Q_OBJECT
public:
    explicit QXApplyNetBuyElecDealViewController(QObject* parent = nullptr);
    // The agreement's address on the mobile web site (its host a deployment value).
    static QString agreementAddress();
    pf::WebView* web_deal() const { return web_deal_; }
    void backToPre();

protected:
    void viewDidLoad() override;

private:
    QPointer<pf::WebView> web_deal_;
};
