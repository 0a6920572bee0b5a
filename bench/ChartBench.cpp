#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include "Paths.h"
#include "QXLineChartView.h"

namespace {

// One redraw of the history panel's chart: six months with tier badges and value labels,
// the drawing pass and its painting into an image of the chart's size.
void BM_MonthChartRedraw(benchmark::State& state) {
    QXLineChartView chart(QRectF(0, 0, 296, 178));
    chart.maxValue = 334;
    chart.xLabels = {"6月", "7月", "8月", "9月", "10月", "11月"};
    chart.xDangLabels = {"三档", "二档", "二档", "一档", "近2月", "一档"};
    QXLineChartViewComponent series;
    series.points = {"334", "257", "197", "-1", "122", "145"};
    series.shouldLabelValues = true;
    series.colour = QColor(39, 184, 22);
    chart.components = {series};
    QImage image(296, 178, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.draw();
        image.fill(Qt::transparent);
        QPainter painter(&image);
        chart.render(&painter);
    }
}
BENCHMARK(BM_MonthChartRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pf::Paths::setResourceDirectory(QStringLiteral(QXPHONE_SOURCE_DIR_DEFAULT) + QStringLiteral("/resources"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
