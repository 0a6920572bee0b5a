/*
 * Builds the "我的用电" tile page: one tall tile at column 0, rows 0 and 1, small tiles beside and
 * below it, and a wide tile in row 3. Each tile opens a page by identifier through
 * QXTilePage::open. On each appearance, the page checks for a session key before drawing icons.
 */
#include "SecondViewController.h"
#include "AppDelegate.h"
#include "QXPageChange.h"

SecondViewController::SecondViewController(QObject* parent) : QXTilePage(parent) {}

void SecondViewController::viewDidLoad() { initView(); }

void SecondViewController::initView() {
    initHeader(QStringLiteral("我的用电"));
    addBackPanel();
    using K = Kind;
    // No tile is placed at column 0, row 1, so the tall tile there occupies that cell.
    addTile({K::Tall, 0, 0, "img_buyelectric", "lb__buyelectric", "btn__buyelectric", "网上购电",
             "second_huigoudian.png", true, true},
            [this] { jumptoBuyElectric(); });
    addTile({K::Small, 1, 0, "img_historyuseelec", "lb_historyuseelec", "btn_historyuseelec", "历史用电",
             "second_lishiyongdian.png", true, true},
            [this] { jumptoHistoryUseElectric(); });
    addTile({K::Small, 1, 1, "img_payrecord", "lb_payrecord", "btn_payrecord", "缴费记录", "second_jiaofeijilu.png",
             true, true},
            [this] { jumptoPayrecords(); });
    addTile({K::Small, 0, 2, "img_applyuseelec", "lb_applyuseelec", "btn_applyuseelec", "用电申请",
             "second_yongdianshenqing.png", true, true},
            [this] { jumptoApplyElectric(); });
    addTile({K::Small, 1, 2, "img_faultrepair", "lb__faultrepair", "btn__faultrepair", "故障报修",
             "second_guzhangbaoxiu.png", true, true},
            [this] { jumptoFaultRepair(); });
    addTile({K::Wide, 0, 3, "img_bindingcons", "lb_bindingcons", "btn_bindingcons", "用户绑定",
             "second_yonghubangding.png", true, true},
            [this] { jumptoBindingCons(); });
    const QXTileMetrics& m = metrics();
    // The vertical rule stops short of the wide row. The second rule covers only the right half,
    // where the two small column-1 tiles meet; the tall tile on the left has no rule through it.
    addLine("view_line1", QRectF(m.W / 2, 0, 1, 3 * m.B));
    addLine("view_line2", QRectF(m.W / 2, m.B, m.W / 2, 1));
    addLine("view_line3", QRectF(0, 2 * m.B, m.W, 1));
    addLine("view_line4", QRectF(0, 3 * m.B, m.W, 1));
}

// Without a session key the user goes to login (from the right); otherwise the icons.
void SecondViewController::viewDidAppear(bool) {
    // An empty key sends the user to login, sliding in from the right, with the fields cleared
    // first; the icons are not set on that path.
    if (AppDelegate::App()->sessionKey().isEmpty()) {
        QXPageChange::emptyLoginFields();
        QXPageChange::open(QLatin1String(QXPageChange::kLoginPage), this, {}, QXPageChange::From::Right);
        return;
    }
    setIcons();
}

// Forwards to the application unconditionally. The service tab, by contrast, goes through the
// guest prompt.
void SecondViewController::ShowOrHideLeftMenu() { AppDelegate::App()->ShowOrHideLeftMenu(); }

void SecondViewController::jumptoHistoryUseElectric() { open("id_HistoryUseEleViewController"); }
void SecondViewController::jumptoBuyElectric() { open("id_QXBuyViewController"); }
void SecondViewController::jumptoPayrecords() { open("id_QXConsBillViewController"); }
void SecondViewController::jumptoApplyElectric() { open("id_QXBusinessListViewController"); }
void SecondViewController::jumptoFaultRepair() { open("id_QXFaultRepairViewController"); }
void SecondViewController::jumptoBindingCons() { open("id_QXConsBindingViewController"); }
