/*
 * Shows one web address in a web view that fills the root view, with a grey spinner until the load
 * finishes or fails. loadView builds the root and the web view; viewDidLoad then loads url_ and
 * adds the spinner, so url_ must hold the address before the view loads.
 */
#include "InteLifeWebController.h"
#include <QEvent>
#include "Screen.h"
#include "View.h"
#include "ViewFrame.h"

InteLifeWebController::InteLifeWebController(QObject* parent) : pf::ViewController(parent) {}

void InteLifeWebController::loadView() {
    auto* root = new pf::View(pf::Screen::bounds());
    webView_ = pf::WebView::create(root);
    webView_->setObjectName(QStringLiteral("webView"));
    pf::setFrame(webView_, pf::bounds(root));
    setView(root);
    root->installEventFilter(this); // the web view fills the page, whatever its size
}

bool InteLifeWebController::eventFilter(QObject* watched, QEvent* event) {
    // Only a resize of the root view reframes the web view. Every event still goes on to the base
    // filter.
    if (event->type() == QEvent::Resize && watched == view() && webView_) pf::setFrame(webView_, pf::bounds(view()));
    return pf::ViewController::eventFilter(watched, event);
}

void InteLifeWebController::viewDidLoad() {
    pf::setBackgroundColor(webView_, Qt::white);
    webView_->setDelegate(this);
    webView_->loadRequest(QUrl(url_));
    const double W = pf::Screen::width(), H = pf::Screen::height();
    auto* spinner = new pf::ActivityIndicator(pf::ActivityIndicator::Style::Gray, webView_);
    spinner->setObjectName(QStringLiteral("spinner"));
    // The spinner's parent is the web view. It is centred across the screen width and placed
    // vertically at half of the screen height minus 64 and 49; for a 667-high screen, (667 − 113)
    // / 2 = 277.
    pf::setCenter(spinner, QPointF(W / 2, (H - 64 - 49) / 2));
    spinner->startAnimating();
    spinner_ = spinner;
}

// Finishing or failing only stops the spinner; a failed load shows no message.
void InteLifeWebController::webViewDidFinishLoad(pf::WebView*) {
    if (spinner_) spinner_->stopAnimating();
}

void InteLifeWebController::webViewDidFailLoad(pf::WebView*, const QString&) {
    if (spinner_) spinner_->stopAnimating();
}
