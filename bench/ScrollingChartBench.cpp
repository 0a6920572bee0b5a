// Runs in the chart benchmark (bench_charts), whose main is in ChartBench.cpp.
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include "DVBarChartView.h"
#include "DVLineChartView.h"
#include "DVXAxisView.h"
#include "ViewFrame.h"

namespace {

QVariantList wave(int count, int phase) {
    QVariantList values;
    for (int k = 0; k < count; ++k) values << QString::number(100 + ((k * 37 + phase) % 211) / 3.0, 'f', 2);
    return values;
}

void render(QWidget* view, QImage& image) {
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view->render(&painter);
}

// One redraw of the load page's 15-minute chart: 96 intervals, three curves, the
// layout pass of both axis views and the painting of what the screen shows.
void BM_LoadCurvesRedraw(benchmark::State& state) {
    DVLineChartView chart;
    pf::setFrame(&chart, 0, 0, 320, 200);
    chart.yAxisViewWidth = 40;
    chart.pointUserInteractionEnabled = false;
    chart.numberOfYAxisElements = 4;
    chart.pointGap = 44;
    chart.showSeparate = true;
    for (int k = 0; k < 96; ++k) chart.xAxisTitleArray << QString("%1:%2").arg(k / 4).arg(k % 4 * 15, 2, 10, QChar('0'));
    for (int s = 0; s < 3; ++s) {
        DVPlot plot;
        plot.pointArray = wave(96, s * 11);
        plot.lineColor = QColor::fromRgb(0xef7a6a + s * 0x1000);
        chart.addPlot(plot);
    }
    chart.yAxisMaxValue = 200;
    QImage image(320, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.draw();
        render(&chart, image);
    }
}
BENCHMARK(BM_LoadCurvesRedraw)->Unit(benchmark::kMillisecond);

// One redraw of a bar chart of 180 bars with value labels and titles.
void BM_BarChartRedraw(benchmark::State& state) {
    DVBarChartView chart;
    pf::setFrame(&chart, 0, 0, 320, 200);
    chart.yAxisViewWidth = 40;
    chart.numberOfYAxisElements = 4;
    chart.barGap = 23;
    chart.yAxisMaxValue = 200;
    chart.xValues = wave(180, 3);
    for (int k = 0; k < 180; ++k) chart.xAxisTitleArray << QString("%1日").arg(k % 31 + 1);
    QImage image(320, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.draw();
        render(&chart, image);
    }
}
BENCHMARK(BM_BarChartRedraw)->Unit(benchmark::kMillisecond);

} // namespace
