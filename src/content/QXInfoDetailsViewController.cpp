/*
 * Builds the article page from txtViewDetail_ when its view loads, so setTxtViewDetail has to come
 * before that; later calls change the held article but not what is shown.
 */
#include "QXInfoDetailsViewController.h"
#include "QXContentHeader.h"
#include "QXFourInchLayout.h"
#include "QXStaticTextPage.h"

QXInfoDetailsViewController::QXInfoDetailsViewController(QObject* parent) : pf::ViewController(parent) {}

void QXInfoDetailsViewController::viewDidLoad() {
    QWidget* root = view();
    root->setObjectName(QStringLiteral("QXInfoDetailsViewController"));
    pf::setBackgroundColor(root, QColor(0xF0, 0xF6, 0xF8));
    lbTitle_ = QXContentHeader::build(root, "view_backpanel", "lbTitle", txtViewDetail_.TITLE(), this,
                                      [this] { backToMain(); })
                   .title;
    txtView_ = QXStaticTextPage::build(root, "txtView", txtViewDetail_.CONTENT(), 64, true);
    QXFourInchLayout::ForIPhone5Set(root, true);
}

// Dismisses without animation, returning to whatever presented this page rather than to the shell.
void QXInfoDetailsViewController::backToMain() { dismissViewController(false); }
