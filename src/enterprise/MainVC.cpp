/*
 * Builds the enterprise home page: two balance gauges, rows for the year, month and day load with
 * their times, buttons to the consumption and load pages, and a bill button. The page shows one
 * customer's figures at a time. The chosen customer's stored figures come first, and a fresh
 * request replaces them if its reply is still current. The bill page comes from a maker shared by
 * every MainVC, with a plain titled page when none is set.
 */
#include "MainVC.h"
#include "DianLiangVC.h"
#include "EnterpriseButton.h"
#include "EnterprisePush.h"
#include "FuHeVC.h"
#include "BaseTopView.h"
#include "BillSelectView.h"
#include "Button.h"
#include "CallView.h"
#include "Color.h"
#include "CustomItem.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "MainVM.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "QXTool.h"
#include "QXUserDefault.h"
#include "Screen.h"
#include "ScrollView.h"
#include "Toast.h"
#include "UIMeterView.h"
#include "ViewFrame.h"

namespace {
constexpr double kNavBar = 64, kTabBar = 49;
constexpr double kRowHeight = 60;

// A function-local static, so one maker serves all MainVC instances and is created on first use.
MainVC::PageMaker& billMaker() {
    static MainVC::PageMaker maker;
    return maker;
}

pf::Label* label(QWidget* parent, const QRectF& frame, const QFont& font, const QColor& color, Qt::Alignment align) {
    auto* l = new pf::Label(frame, parent);
    l->setFont(font);
    l->setTextColor(color);
    l->setTextAlignment(align);
    return l;
}
} // namespace

MainVC::MainVC(QObject* parent) : BaseViewController(parent) {}

void MainVC::setBillPageMaker(PageMaker maker) { billMaker() = std::move(maker); }

// With no maker set, the bill page is a bare BaseViewController with only the bill title.
pf::ViewController* MainVC::makeBillPage() {
    if (billMaker()) return billMaker()();
    auto* page = new BaseViewController;
    page->setTitle(QString::fromUtf8(kBillTitle));
    return page;
}

void MainVC::viewDidLoad() {
    BaseViewController::viewDidLoad();
    initUserInterface();
    initData();
}

// Adds a rounded white row of the load list and returns its value label; the time label comes back
// through time. The row is 6 points shorter than kRowHeight, which leaves that gap before the next
// row.
pf::Label* MainVC::addLoadRow(QWidget* parent, double y, const QString& title, pf::Label** time) {
    const double W = pf::width(parent);
    auto* row = new pf::View(QRectF(10, y, W - 20, kRowHeight - 6), parent);
    pf::setBackgroundColor(row, Qt::white);
    pf::Layer::of(row)->setCornerRadius(6);
    label(row, QRectF(12, 6, 120, 20), pf::systemFont(14), pf::Color::colorWithHexString("#333333"), Qt::AlignLeft)->setText(title);
    *time = label(row, QRectF(12, 28, 160, 18), pf::systemFont(12), pf::Color::colorWithHexString("#999999"), Qt::AlignLeft);
    // The row is W - 20 wide; the value label starts 142 points before its right edge and is 130
    // wide, so it ends 12 points inside that edge.
    pf::Label* value = label(row, QRectF(W - 20 - 142, 10, 130, 30), pf::boldSystemFont(20),
                             pf::Color::colorWithHexString("#4b9877"), Qt::AlignRight);
    return value;
}

void MainVC::initUserInterface() {
    const double W = pf::Screen::width();
    const double screenH = pf::Screen::height();
    // A 480-point-tall screen is laid out as if it were 568 tall.
    const double H = screenH == 480 ? 568 : screenH;
    const double barH = topView() ? pf::height(topView()) : BaseTopView::kHeight;
    // The scroll area fills what the top view, navigation bar and tab bar leave, plus one point:
    // for example 667 - 40 - 64 - 49 + 1 = 515.
    scrollHeight_ = H - barH - kNavBar - kTabBar + 1;
    // Screens up to 568 points tall get 10 points above the first gauge; others keep topSpace_'s
    // initial value.
    if (screenH <= 568) topSpace_ = 10;

    pf::NavigationItem::of(this)->setRightBarButtonItem(
        CustomItem::itemWithIcon(QString::fromLatin1(kCallIcon), QString(), this, [this] { call(); }));
    if (auto* item = pf::NavigationItem::of(this)->rightBarButtonItem(); item && item->customView())
        item->customView()->setObjectName(QStringLiteral("callManager"));

    scroll_ = new pf::ScrollView(QRectF(0, barH, W, scrollHeight_), view());
    scroll_->setObjectName(QStringLiteral("mainScroll"));
    auto* content = new pf::View(QRectF(0, 0, W, 0), scroll_);
    // The gauges' scale labels stand outside their ticks: each gauge takes the page's width.
    const double gauge = W - 20, gaugeHeight = gauge;
    // Each gauge is square and as wide as the page less 20, e.g. 355 x 355 on a 375-point screen;
    // the second sits 10 points below the first.
    meterView1_ = new pf::View(QRectF(10, topSpace_, gauge, gaugeHeight), content);
    meterView2_ = new pf::View(QRectF(10, topSpace_ + gaugeHeight + 10, gauge, gaugeHeight), content);
    meterView1_->setObjectName(QStringLiteral("meterView1"));
    meterView2_->setObjectName(QStringLiteral("meterView2"));
    for (pf::View* host : {meterView1_, meterView2_}) {
        pf::setBackgroundColor(host, Qt::white);
        pf::Layer::of(host)->setCornerRadius(6);
    }
    view1_ = new UIMeterView(pf::bounds(meterView1_), meterView1_);
    view2_ = new UIMeterView(pf::bounds(meterView2_), meterView2_);

    double y = topSpace_ + 2 * (gaugeHeight + 10);
    yearLabel_ = addLoadRow(content, y, QStringLiteral("年用电负荷"), &yearTime_);
    monthLabel_ = addLoadRow(content, y += kRowHeight, QStringLiteral("月用电负荷"), &monthTime_);
    dayLabel_ = addLoadRow(content, y += kRowHeight, QStringLiteral("日用电负荷"), &dayTime_);
    yearLabel_->setObjectName(QStringLiteral("yearLabel"));
    yearTime_->setObjectName(QStringLiteral("yearTime"));
    monthLabel_->setObjectName(QStringLiteral("monthLabel"));
    monthTime_->setObjectName(QStringLiteral("monthTime"));
    dayLabel_->setObjectName(QStringLiteral("dayLabel"));
    dayTime_->setObjectName(QStringLiteral("dayTime"));

    // The consumption and load pages open from the two buttons above the bill button.
    addPageButton(content, QRectF(10, y += kRowHeight, (W - 30) / 2, 44), QString::fromUtf8(DianLiangVC::kTitle),
                  "consumptionBtn", [] { return new DianLiangVC; });
    // This button sits to the right of the first with a 10-point gap; both use the y that the
    // first call advanced past the third row.
    addPageButton(content, QRectF(20 + (W - 30) / 2, y, (W - 30) / 2, 44), QStringLiteral("负荷"), "loadBtn",
                  [] { return new FuHeVC; });
    // The bill button sits 54 points below the page buttons: their 44 points of height plus a
    // 10-point gap.
    auto* bill = EnterpriseButton::green(content, QRectF(10, y += 54, W - 20, 44), QString::fromUtf8(kBillTitle), "billBtn");
    bill->onTouchUpInside(this, [this] { billBtnClicked(); });
    pf::setHeight(content, y + 54);
    scroll_->setContentSize(QSizeF(W, y + 54));
}

void MainVC::initData() {
    // The chosen customer's stored figures show at once, before any request answers.
    figuresConsNo_ = chosenConsNo();
    if (const auto stored = QXUserDefault::sharedQXUserDefault().realtimeModelOf(figuresConsNo_)) setRealtimeModel(*stored);

    QPointer<MainVC> self(this);
    MainVM::getBindInfo(
        [self](const QList<ConsModel>& list) {
            // An empty binding list, or a page already gone, leaves the stored customers and
            // figures as they are.
            if (!self || list.isEmpty()) return;
            QXUserDefault& s = QXUserDefault::sharedQXUserDefault();
            s.setConsModels(list);
            // Goes on only if the stored customer list is non-empty after saving.
            if (s.consModels().value_or(QList<ConsModel>()).isEmpty()) return;
            self->showChosenCustomer();
            self->showStoredFigures();
            self->getRealTimeData();
        },
        [](const QString& message) { pf::Toast::show(message); }, this);
}

void MainVC::customerChanged() {
    showStoredFigures();
    getRealTimeData();
}

// The chosen customer's last figures, or none ("--") until its own arrive: the page never
// shows one customer's figures under another's name.
void MainVC::showStoredFigures() {
    figuresConsNo_ = chosenConsNo();
    if (const auto stored = QXUserDefault::sharedQXUserDefault().realtimeModelOf(figuresConsNo_))
        setRealtimeModel(*stored);
    else
        showUnknownFigures();
}

void MainVC::showUnknownFigures() {
    realtimeModel_.reset();
    for (pf::Label* l : {yearLabel_, monthLabel_, dayLabel_}) l->setText(QString::fromUtf8(kUnknown));
    for (pf::Label* l : {yearTime_, monthTime_, dayTime_}) l->setText(QString());
    view1_->setNoValue();
    view2_->setNoValue();
}

QString MainVC::chosenConsNo() { return QXUserDefault::sharedQXUserDefault().selectedConsNo(); }

// A reply is shown only while it answers the latest request and its customer is still the
// chosen one; an older customer's late figures never overwrite the page or the stored ones.
// A failed or empty answer leaves the chosen customer's stored figures, or none.
void MainVC::getRealTimeData() {
    const QString consNo = chosenConsNo();
    const quint64 sequence = ++realtimeSequence_;
    QPointer<MainVC> self(this);
    // Both callbacks use this check; it also fails once the page is destroyed.
    auto current = [self, sequence, consNo] {
        return self && self->realtimeSequence_ == sequence && chosenConsNo() == consNo;
    };
    MainVM::getRealtimeInfo(
        consNo,
        [self, current, consNo](const QList<RealtimeModel>& list) {
            if (!current()) return;
            // An empty answer falls back to the stored figures, or to none.
            if (list.isEmpty()) return self->showStoredFigures();
            // Only the first record is stored and shown, filed under the customer that was asked
            // for.
            QXUserDefault::sharedQXUserDefault().setRealtimeModel(list.first(), consNo);
            self->figuresConsNo_ = consNo;
            self->setRealtimeModel(list.first());
        },
        [self, current](const QString& message) {
            if (!current()) return;
            pf::Toast::show(message);
            // On failure, figures already shown for this customer stay; any other customer's are
            // replaced.
            if (self->figuresConsNo_ != chosenConsNo()) self->showStoredFigures();
        },
        this);
}

void MainVC::setRealtimeModel(const RealtimeModel& model) {
    realtimeModel_ = model;
    yearLabel_->setText(model.year_power_load);
    monthLabel_->setText(model.month_power_load);
    dayLabel_->setText(model.day_power_load);
    yearTime_->setText(QXTool::toolDateFormatterWithISODateString(model.year_time));
    monthTime_->setText(QXTool::toolDateFormatterWithISODateString(model.month_time));
    dayTime_->setText(QXTool::toolDateFormatterWithISODateString(model.day_time));
    // A balance that is no number is not known: "--", not a balance of zero.
    bool ok = false;
    // For example, " 12.5 " gives 12.5, while "" or "abc" fails the parse, and both gauges then
    // show no value.
    const double balance = model.account_balance.trimmed().toDouble(&ok);
    for (UIMeterView* gauge : {view1_, view2_}) {
        if (ok) gauge->setValue(balance);
        else gauge->setNoValue();
    }
}

void MainVC::call() { CallView::callView()->show(); }

void MainVC::billBtnClicked() { EnterprisePush::push(this, makeBillPage(), QString::fromUtf8(kBillTitle)); }

void MainVC::addPageButton(QWidget* parent, const QRectF& frame, const QString& title, const char* name,
                           std::function<pf::ViewController*()> make) {
    auto* button = EnterpriseButton::green(parent, frame, title, name);
    // make runs at each tap, so every push gets a new page.
    button->onTouchUpInside(this, [this, make, title] { EnterprisePush::push(this, make(), title); });
}
