/*
 * Builds the "用电服务" tile page: two small tiles in column 0, a tall tile spanning rows 0 and 1 in
 * column 1, two small tiles in row 2 and a wide tile in row 3. Appearing also asks pf::WebView to
 * prepare its engine, since the common-questions tile opens a web page.
 */
#include "ThirdViewController.h"
#include <QStringList>
#include "QXGuestPrompt.h"
#include "QXMobileSite.h"
#include "WebView.h"

ThirdViewController::ThirdViewController(QObject* parent) : QXTilePage(parent) {}

void ThirdViewController::viewDidLoad() { initView(); }

void ThirdViewController::initView() {
    initHeader(QStringLiteral("用电服务"));
    addBackPanel();
    using K = Kind;
    // This mirrors the second tab: the small tiles sit on the left and the tall one on the right,
    // at column 1.
    addTile({K::Small, 0, 0, "img_ElectricicityPriceStrategy", "lb_ElectricicityPriceStrategy",
             "btn_ElectricicityPriceStrategy", "电价政策", "third_dianjiazhengce.png", true, true},
            [this] { jumpToElectricicityPriceStrategy(); });
    addTile({K::Small, 0, 1, "img_ServiceInformation", "lb_ServiceInformation", "btn_ServiceInformation", "服务指南",
             "third_fuwuzhinan.png", true, true},
            [this] { jumpToServiceInformation(); });
    addTile({K::Tall, 1, 0, "img_BlackoutAnnouncement", "lb_BlackoutAnnouncement", "btn_BlackoutAnnouncement",
             "停电公告", "third_tingdiangonggao.png", true, true},
            [this] { jumpToBlackoutAnnouncement(); });
    addTile({K::Small, 0, 2, "img_CommanProblem", "lb_CommanProblem", "btn_CommanProblem", "常见问题",
             "third_changjianwenti.png", true, true},
            [this] { jumpToCommanProblem(); });
    addTile({K::Small, 1, 2, "img_HelpCenter", "lb_HelpCenter", "btn_HelpCenter", "帮助中心",
             "third_bangzhuzhongxin.png", true, true},
            [this] { jumpToHelpCenter(); });
    addTile({K::Wide, 0, 3, "img_BussinessNetwork", "lb_BussinessNetwork", "btn_BussinessNetwork", "营业网点",
             "third_yingyewangdian.png", true, true},
            [this] { jumpToBussinessNetwork(); });
    const QXTileMetrics& m = metrics();
    addLine("view_line1", QRectF(m.W / 2, 0, 1, 3 * m.B));
    // The half-width rule lies on the left here, between the two small column-0 tiles; the tall
    // tile's column has none.
    addLine("view_line2", QRectF(0, m.B, m.W / 2, 1));
    addLine("view_line3", QRectF(0, 2 * m.B, m.W, 1));
    addLine("view_line4", QRectF(0, 3 * m.B, m.W, 1));
}

void ThirdViewController::viewDidAppear(bool) {
    setIcons();
    pf::WebView::prepare(); // the common questions are a web page
}

// The menu is shown, or a guest is asked to log in, by QXGuestPrompt.
void ThirdViewController::ShowOrHideLeftMenu() { QXGuestPrompt::showMenuOrAskToLogIn(); }

void ThirdViewController::jumpToElectricicityPriceStrategy() { open("id_QXElePriceViewController"); }
void ThirdViewController::jumpToBlackoutAnnouncement() { open("id_QXPowerOffViewController"); }
void ThirdViewController::jumpToServiceInformation() { open("id_QXServiceGuideViewController"); }
void ThirdViewController::jumpToHelpCenter() { open("id_QXAboutViewController"); }
void ThirdViewController::jumpToBussinessNetwork() { open("id_QXNetPoint2ViewController"); }

void ThirdViewController::jumpToCommanProblem() {
    // The news page receives a title and the mobile site's common-questions address as its two
    // parameters, in that order.
    const QStringList params{QString::fromUtf8(kQuestionsTitle), QXMobileSite::address(QXMobileSite::kCommonQuestions)};
    open("id_QXElectricNewsViewController", params);
}
