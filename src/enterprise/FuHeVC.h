#pragma once
#include <QStringList>
#include "BaseViewController.h"
#include "FuHeModel.h"
#include "PageRequests.h"

class DVLineChartView;

// The chosen customer's load: the 15-minute curves of today, yesterday and a comparison day,
// and the monthly curves of the current and the previous period. Asked for as the page loads
// and again for another customer chosen in the bar. Each chart is scaled to the largest value
// of all its curves.
class FuHeVC : public BaseViewController {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "负荷";
    explicit FuHeVC(QObject* parent = nullptr);

    DVLineChartView* minuteChart() const { return minuteChart_; }
    DVLineChartView* monthChart() const { return monthChart_; }

    // Fills both charts from a reply.
    void showLoad(const FuHeModel& model);

protected:
    void viewDidLoad() override;
    void customerChanged() override;

private:
    DVLineChartView* addChart(QWidget* parent, const QString& name, const QString& title,
                              const QList<QPair<QString, QString>>& legend, double y);
    static void initChart(DVLineChartView* chart);
    static void drawPlotWithData(const QStringList& values, const QString& color, DVLineChartView* chart,
                                 double yAxisMaxValue);

    void getLoad();

    DVLineChartView* minuteChart_ = nullptr;
    DVLineChartView* monthChart_ = nullptr;
    PageRequests requests_; // the request whose reply may still be shown
};
