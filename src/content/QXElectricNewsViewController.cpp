#include "QXElectricNewsViewController.h"
#include "QXContentHeader.h"
#include "Screen.h"
#include "ViewFrame.h"

QXElectricNewsViewController::QXElectricNewsViewController(QObject* parent) : pf::ViewController(parent) {}

void QXElectricNewsViewController::viewDidLoad() {
    QWidget* root = view();
    root->setObjectName(QString::fromLatin1(metaObject()->className()));
    pf::setBackgroundColor(root, Qt::white);
    const auto header = QXContentHeader::build(root, "view_backview", "lb_title", titleString_, this, [this] { backToPre(); });
    backview_ = header.band;
    title_ = header.title;
    web_ = pf::WebView::create(root);
    web_->setObjectName(QStringLiteral("web_contentweb"));
    pf::setFrame(web_, QRectF(0, 64, pf::Screen::width(), pf::height(root) - 64));
    web_->stackUnder(backview_);
    currentSucccount_ = 0;
    web_->setDelegate(this);
    isBaseUrl_ = true;
    web_->loadRequest(startAddress());
}

void QXElectricNewsViewController::viewWillAppear(bool) { QXContentHeader::paint(backview_); }

void QXElectricNewsViewController::webViewDidFinishLoad(pf::WebView*) {
    if (!isBaseUrl_) ++currentSucccount_;
    isBaseUrl_ = false;
}

void QXElectricNewsViewController::backToPre() {
    if (currentSucccount_ < 1) {
        QXContentHeader::backToShell(this);
        return;
    }
    --currentSucccount_;
    isBaseUrl_ = true;
    web_->loadRequest(startAddress());
}
