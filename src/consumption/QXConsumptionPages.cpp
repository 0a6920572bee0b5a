/*
 * Registers the history page factory with the hub and fills the view gallery. The gallery gets
 * openers that preset the share sheet's answer, plus three sample panels built from fixed data so
 * each can be viewed outside any page.
 */
#include "QXConsumptionPages.h"
#include "HistoryUseEleViewController.h"
#include "PCLineChartView.h"
#include "QXElecCol2View.h"
#include "QXMeterView.h"
#include "QXUserConsRela.h"
#include "QXPageHub.h"
#include "Screen.h"
#include "ShareSheet.h"
#include "View.h"
#include "ViewGallery.h"

void QXConsumptionPages::registerPages(QXPageHub& hub) {
    // The hub keys the factory by the controller's identifier, and each call of the factory builds
    // a new controller.
    hub.registerPage(QString::fromLatin1(HistoryUseEleViewController::kIdentifier),
                     [] { return new HistoryUseEleViewController; });
    addGalleryViews();
}

void QXConsumptionPages::addGalleryViews() {
    // What the share sheet answers from now on (the window is left as it is).
    using Outcome = pf::ShareSheet::Outcome;
    using State = pf::ShareSheet::State;
    using Platform = pf::ShareSheet::Platform;
    const struct { const char* name; Outcome outcome; } outcomes[] = {
        {"share-outcome-success", {State::Success, Platform::InstantMessenger, 0, QString()}},
        {"share-outcome-cancel", {State::Cancel, Platform::InstantMessenger, 0, QString()}},
        {"share-outcome-mail-failure", {State::Failure, Platform::Mail, 201, QString()}},
    };
    for (const auto& entry : outcomes) {
        // Each outcome is copied per entry, so its closure keeps its own value after the local
        // array is gone.
        const Outcome outcome = entry.outcome;
        pf::ViewGallery::addOpener(QString::fromLatin1(entry.name), [outcome](pf::Window*, QString*) {
            pf::ShareSheet::setOutcome(outcome);
            return true;
        });
    }

    pf::ViewGallery::addView(QStringLiteral("two-dial-gauge"), [](QWidget* host) {
        // The gauge is sized to the whole screen and starts its turn as soon as it is built.
        auto* meter = new QXMeterView(QRectF(0, 0, pf::Screen::width(), pf::Screen::height()), 86.4, 240, QStringLiteral("01"),
                                      QStringLiteral("数据更新于2026年06月15日 10:00"), QStringLiteral("05月25日-06月15日"),
                                      QStringLiteral("blue"), host);
        meter->setObjectName(QStringLiteral("QXMeterView"));
        meter->startTurn();
        return meter;
    });
    pf::ViewGallery::addView(QStringLiteral("panel-month-line-chart"), [](QWidget* host) {
        // Drawn for a coloured panel: white grid, dots by tier, tier pictures.
        auto* panel = new pf::View(QRectF(0, 64, 320, 300), host);
        pf::setBackgroundColor(panel, QColor(4, 152, 136));
        auto* chart = new PCLineChartView(QRectF(10, 20, 300, 260), panel);
        chart->setObjectName(QStringLiteral("PCLineChartView"));
        chart->xLabels = {QStringLiteral("1月"), QStringLiteral("2月"), QStringLiteral("3月"), QStringLiteral("4月"),
                          QStringLiteral("5月"), QStringLiteral("6月")};
        chart->maxValue = 320;
        PCLineChartViewComponent series;
        series.title = QStringLiteral("本户");
        series.points = {120, 165, 210, 262, 305, 190};
        series.colour = Qt::white;
        series.shouldLabelValues = true;
        chart->components = {series};
        // Labels, maximum and series are all set before draw(), and the month is selected only
        // after it.
        chart->draw();
        chart->setSelectedMonth(4);
        return panel;
    });
    pf::ViewGallery::addView(QStringLiteral("tariff-balance-panel"), [](QWidget* host) {
        auto* panel = new QXElecCol2View(QRectF(0, 64, 320, 420), host);
        QXUserConsRela cons;
        cons.setCONSNO(QStringLiteral("0101234567"));
        cons.setCONSNAME(QStringLiteral("王建国"));
        panel->setCurrentCons(cons);
        // Passing no customer after a real one refreshes the price labels from stored prices, or
        // fixed texts when there are none. The customer fields are left as they are.
        panel->setCurrentCons(std::nullopt);
        // 236 kWh falls in the first upper tier: the offset is 56/100*79+113 = 157.24, and the
        // first ladder label turns green.
        panel->gotoElecCursor(236);
        return panel;
    });
}
