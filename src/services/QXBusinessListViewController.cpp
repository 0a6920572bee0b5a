/*
 * Shows the service-application menu: a header with a back action and two white rounded entries.
 * Each entry is a button with a title and a grey note, and a tap asks the app delegate to move to
 * another page by identifier. Every move goes through go(), which passes the push style, a slide
 * direction and the hub's duration. Going back slides from the right, going forward from the left.
 * The header is recoloured with the app's current colour on every appearance.
 */
#include "QXBusinessListViewController.h"
#include "AppDelegate.h"
#include "Button.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "Layer.h"
#include "QXAccountViews.h"
#include "QXServiceHeader.h"
#include "QXPageHub.h"
#include "Screen.h"
#include "View.h"

namespace {
using V = QXAccountViews;
} // namespace

QXBusinessListViewController::QXBusinessListViewController(QObject* parent) : pf::ViewController(parent) {}

void QXBusinessListViewController::viewDidLoad() {
    QWidget* root = view();
    root->setObjectName(QStringLiteral("QXBusinessListViewController"));
    pf::setBackgroundColor(root, QColor(236, 236, 236));
    const double w = pf::Screen::width();
    // The header returned here is kept only so viewDidAppear can recolour it.
    view_backview_ = QXServiceHeader::make(root, QStringLiteral("业务申请"), this, [this] { backToPre(); });

    // Each entry pairs its texts with a member-function pointer, which the lambda made for its
    // button calls on this page.
    const struct { const char* name; const char* title; const char* note; void (QXBusinessListViewController::*action)(); } entries[] = {
        {"btn_busiapply", "用电业务申请", "查看已提交的申请，或提交新的用电申请", &QXBusinessListViewController::jumptoBussinessApply},
        {"btn_netbuyelec", "网上购电申请", "为已绑定的户号开通网上购电（远程充值）", &QXBusinessListViewController::jumpToNetBuyElec},
    };
    // Entries are 64 high and 76 apart: the first spans 84 to 148, the second 160 to 224.
    double y = 84;
    for (const auto& e : entries) {
        pf::Button* b = V::button(root, e.name, QRectF(10, y, w - 20, 64), QString());
        pf::Layer* layer = pf::Layer::of(b);
        layer->setBackgroundColor(Qt::white);
        layer->setCornerRadius(4);
        V::label(b, "lb_entry", QRectF(14, 10, w - 48, 24), QString::fromUtf8(e.title), 17);
        pf::Label* note = V::label(b, "lb_note", QRectF(14, 36, w - 48, 18), QString::fromUtf8(e.note), 12);
        note->setTextColor(QColor(0x88, 0x88, 0x88));
        const auto action = e.action;
        b->onTouchUpInside(this, [this, action] { (this->*action)(); });
        y += 76;
    }
}

void QXBusinessListViewController::viewDidAppear(bool) {
    pf::setBackgroundColor(view_backview_, AppDelegate::App()->getsetColor());
}

void QXBusinessListViewController::go(const char* identifier, const char* from) {
    AppDelegate::App()->viewChange(QString::fromLatin1(identifier), QVariant(), true,
                                   QString::fromLatin1(QXPageHub::kPush), QString::fromLatin1(from),
                                   QXPageHub::kDuration, this);
}

void QXBusinessListViewController::backToPre() { go("id_RootViewController", QXPageHub::kFromRight); }
void QXBusinessListViewController::jumptoBussinessApply() { go("id_QXBusiList2ViewController", QXPageHub::kFromLeft); }
void QXBusinessListViewController::jumpToNetBuyElec() { go("id_QXNetApplyEleViewController", QXPageHub::kFromLeft); }
