/*
 * Builds the tariff page once, when its view loads: a tinted root, a header band titled kTitle
 * whose back action calls backToMain, and the fixed text kText. The band is kept in backpanel_ so
 * that viewWillAppear hands it to QXContentHeader::paint on every appearance, not only the first.
 */
#include "QXElePriceViewController.h"
#include "QXContentHeader.h"
#include "QXFourInchLayout.h"
#include "QXStaticTextPage.h"
#include "Screen.h"
#include "ViewFrame.h"

const QString QXElePriceViewController::kTitle = QStringLiteral("电价标准");
const QString QXElePriceViewController::kText = QStringLiteral(
    "居民生活用电实行阶梯电价\n\n"
    "第一档：年用电量2760千瓦时及以下，每千瓦时0.4883元；\n"
    "第二档：年用电量2761至4800千瓦时，每千瓦时加价0.05元；\n"
    "第三档：年用电量4800千瓦时以上，每千瓦时加价0.30元。\n\n"
    "峰谷分时电价（自愿选择）\n\n"
    "峰段（8:00-22:00）：每千瓦时0.5383元；\n"
    "谷段（22:00-次日8:00）：每千瓦时0.2883元。\n\n"
    "一户一表居民用户按年度累计用电量计算阶梯，每年1月1日起重新累计。");

QXElePriceViewController::QXElePriceViewController(QObject* parent) : pf::ViewController(parent) {}

void QXElePriceViewController::viewDidLoad() {
    QWidget* root = view();
    root->setObjectName(QStringLiteral("QXElePriceViewController"));
    pf::setBackgroundColor(root, QColor(0xF0, 0xF6, 0xF8));
    backpanel_ = QXContentHeader::build(root, "view_backpanel", "lbTitle", kTitle, this, [this] { backToMain(); }).band;
    QXStaticTextPage::build(root, "tvDetails", kText, 64, true);
    // Runs after the builds because it finds its views by tag; a view not made yet would simply be
    // skipped.
    QXFourInchLayout::ForIPhone5Set(root, true);
}

void QXElePriceViewController::viewWillAppear(bool) { QXContentHeader::paint(backpanel_); }

void QXElePriceViewController::backToMain() { QXContentHeader::backToShell(this); }
