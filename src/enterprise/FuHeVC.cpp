/*
 * Builds the load page as a scroll view of two white blocks, each holding a title, a colour legend
 * and a line chart, then asks for the chosen customer's load. A reply that is still current goes
 * through showLoad, which clears both charts and redraws them from the reply's columns. A change
 * of customer first shows an empty model, then asks again. The hex colours pair each curve with
 * its legend dot.
 */
#include "FuHeVC.h"
#include "Color.h"
#include "DVLineChartView.h"
#include "Font.h"
#include "FuHeVM.h"
#include "Label.h"
#include "ParentFill.h"
#include "QXTool.h"
#include "Screen.h"
#include "ScrollView.h"
#include "ViewFrame.h"

namespace {
constexpr double kChartHeight = 160;
// Each block takes a 220-point slot: a 12-point gap, then a 208-point white block whose chart
// starts 48 points down.
constexpr double kBlockHeight = kChartHeight + 60;
const char* const kToday = "ef7a6a";
const char* const kLast = "ffd102";
const char* const kYesterday = "65be87";

// Wraps each text in a QVariant as it stands, still a string; the chart gets its values in this
// form.
QVariantList numbers(const QStringList& texts) {
    QVariantList list;
    for (const QString& t : texts) list << t;
    return list;
}

// The largest value of all the curves of one chart (0 when they are all empty).
double maximumOf(const QList<QStringList>& curves) {
    QVariantList all;
    for (const QStringList& c : curves) all << numbers(c);
    return QXTool::getMaxNumber(all);
}
} // namespace

FuHeVC::FuHeVC(QObject* parent) : BaseViewController(parent) { setTitle(QString::fromUtf8(kTitle)); }

void FuHeVC::viewDidLoad() {
    BaseViewController::viewDidLoad();
    auto* scroll = new pf::ScrollView(QRectF(0, 64, pf::width(view()), pf::height(view()) - 64), view());
    scroll->setObjectName("loadScrollView");
    pf::addSubview(view(), scroll);
    pf::ParentFill::pin(scroll, 64);
    minuteChart_ = addChart(scroll, "minuteChart", "日负荷曲线(kW)",
                            {{"今日", kToday}, {"昨日", kYesterday}, {"对比日", kLast}}, 0);
    monthChart_ = addChart(scroll, "monthChart", "月负荷曲线(kW)", {{"本期", kToday}, {"上期", kLast}}, kBlockHeight);
    // Two 220-point slots plus 12 points below the second make the content 452 points tall.
    scroll->setContentSize({pf::width(view()), 2 * kBlockHeight + 12});
    initChart(minuteChart_);
    initChart(monthChart_);
    getLoad();
}

void FuHeVC::getLoad() {
    // Opens a new ticket; the reply is shown only if requests_ still holds this ticket when it
    // ends.
    const PageRequests::Ticket asked = requests_.begin(0);
    FuHeVM::getFuHeData(
        [this, asked](const FuHeModel& model) {
            if (requests_.end(asked)) showLoad(model); // else asked for a customer chosen before
        },
        requests_.failureToast(asked), this);
}

// Another customer: the curves of the one before go at once, then its own are asked for.
void FuHeVC::customerChanged() {
    showLoad(FuHeModel());
    getLoad();
}

DVLineChartView* FuHeVC::addChart(QWidget* parent, const QString& name, const QString& title,
                                  const QList<QPair<QString, QString>>& legend, double y) {
    const double w = pf::width(parent);
    auto* block = new pf::View(QRectF(0, y + 12, w, kBlockHeight - 12), parent);
    pf::setBackgroundColor(block, Qt::white);
    auto* heading = new pf::Label(QRectF(15, 8, w - 30, 20), block);
    heading->setText(title);
    heading->setFont(pf::systemFont(14));
    heading->setTextColor(pf::Color::colorWithHexString("333333"));
    double x = 15;
    // Legend entries sit 70 points apart from x = 15: a 12 x 4 colour dot, then its 50-point label
    // 16 points to its right.
    for (const auto& [text, colour] : legend) {
        auto* dot = new pf::View(QRectF(x, 36, 12, 4), block);
        pf::setBackgroundColor(dot, pf::Color::colorWithHexString(colour));
        auto* label = new pf::Label(QRectF(x + 16, 30, 50, 16), block);
        label->setText(text);
        label->setFont(pf::systemFont(11));
        label->setTextColor(pf::Color::colorWithHexString("999999"));
        x += 70;
    }
    auto* chart = new DVLineChartView(block);
    chart->setObjectName(name);
    pf::setFrame(chart, 0, 48, w, kChartHeight);
    return chart;
}

void FuHeVC::initChart(DVLineChartView* chart) {
    chart->yAxisViewWidth = 40;
    chart->pointUserInteractionEnabled = false;
    chart->numberOfYAxisElements = 4;
    // Spreads five gaps over the screen width less 100 points, e.g. 55 points on a 375-point
    // screen.
    chart->pointGap = (pf::Screen::width() - 100) / 5;
    chart->showSeparate = true;
    chart->separateColor = pf::Color::colorWithHexString("f5f5f5");
    chart->textColor = pf::Color::colorWithHexString("999999");
    chart->axisColor = pf::Color::colorWithHexString("f5f5f5");
    chart->backColor = Qt::white;
}

void FuHeVC::drawPlotWithData(const QStringList& values, const QString& color, DVLineChartView* chart,
                              double yAxisMaxValue) {
    // Every curve of a chart gets the same maximum, so all share one y scale; the chart is drawn
    // again after each curve is added.
    chart->yAxisMaxValue = yAxisMaxValue;
    DVPlot plot;
    plot.pointArray = numbers(values);
    plot.lineColor = pf::Color::colorWithHexString(color);
    plot.pointColor = plot.lineColor;
    chart->addPlot(plot);
    chart->draw();
}

void FuHeVC::showLoad(const FuHeModel& model) {
    // The old curves go first; otherwise each reply would add to those already shown.
    minuteChart_->plots.clear();
    monthChart_->plots.clear();
    QStringList today, yesterday, last, pTime, currentEle, lastEle, pDate;
    // Splits the records into one column per curve, in the reply's order, so each point lines up
    // with its x-axis title.
    for (const FifteenModel& f : model.fifteen) {
        today << f.today;
        yesterday << f.yesterday;
        last << f.last;
        pTime << f.p_time;
    }
    for (const MonthModel& m : model.month) {
        currentEle << m.current_ele;
        lastEle << m.last;
        // The month axis shows the month taken from each ISO date.
        pDate << QXTool::dateToMonthWithISODateString(m.p_date);
    }
    minuteChart_->xAxisTitleArray = pTime;
    const double minuteMax = maximumOf({today, last, yesterday});
    drawPlotWithData(today, kToday, minuteChart_, minuteMax);
    drawPlotWithData(last, kLast, minuteChart_, minuteMax);
    drawPlotWithData(yesterday, kYesterday, minuteChart_, minuteMax);
    monthChart_->xAxisTitleArray = pDate;
    const double monthMax = maximumOf({currentEle, lastEle});
    drawPlotWithData(currentEle, kToday, monthChart_, monthMax);
    drawPlotWithData(lastEle, kLast, monthChart_, monthMax);
}
