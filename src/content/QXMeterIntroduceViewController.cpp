/*
 * Builds the meter emergency page on the base tab page. The base viewDidLoad runs first, then come
 * the fixed text, the height growth of only the views tagged 99999 and 99998, and the base page's
 * title and back button. leftButtonClick leaves for the shell.
 */
#include "QXMeterIntroduceViewController.h"
#include "QXContentHeader.h"
#include "QXFourInchLayout.h"
#include "QXStaticTextPage.h"
#include "View.h"

const QString QXMeterIntroduceViewController::kTitle = QStringLiteral("智能电表应急功能介绍");
const QString QXMeterIntroduceViewController::kText = QStringLiteral(
    "预付费智能电表在剩余电量用完后会自动断电。为方便您在夜间或节假日来不及购电时临时用电，"
    "电表提供应急用电功能：\n\n"
    "一、断电后，按下电表上的“应急”按钮并保持3秒，电表恢复供电，可透支使用10千瓦时电量；\n"
    "二、应急电量将在您下次购电时自动扣除；\n"
    "三、每次购电后应急功能重新生效；\n"
    "四、请尽快通过网上购电或营业厅购电，以免透支电量用完后再次断电。");

QXMeterIntroduceViewController::QXMeterIntroduceViewController(QObject* parent) : QXBaseTabItemViewController(parent) {}

void QXMeterIntroduceViewController::viewDidLoad() {
    // The base setup runs before this page adds anything to view().
    QXBaseTabItemViewController::viewDidLoad();
    view()->setObjectName(QStringLiteral("QXMeterIntroduceViewController"));
    QXStaticTextPage::build(view(), "tv_meter", kText, 64, false);
    QXFourInchLayout::ForIPhone5Set(view(), false); // fills the taller screen like the other pages
    CreateNavTitle(kTitle);
    CreateNavButton(BackButton);
}

void QXMeterIntroduceViewController::leftButtonClick(pf::Button*) { QXContentHeader::backToShell(this); }
