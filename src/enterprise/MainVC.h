#pragma once
#include <QPointer>
#include <functional>
#include <optional>
#include "BaseViewController.h"
#include "RealtimeModel.h"

namespace pf {
class Label;
class ScrollView;
class View;
} // namespace pf
class UIMeterView;

// The enterprise home page: fetches the account's customer numbers into the session and
// shows the chosen customer's real-time figures: the balance on two arc gauges, the year,
// month and day loads with their times. The last stored figures show before any reply.
// Only the reply to the latest figures request, for the customer still chosen, is shown;
// figures are always those of the customer in the bar, or "--" while it has none.
class MainVC : public BaseViewController {
    Q_OBJECT
public:
    static constexpr const char* kCallIcon = "kehujingli_1";
    static constexpr const char* kBillTitle = "电费账单";
    static constexpr const char* kUnknown = "--";

    explicit MainVC(QObject* parent = nullptr);

    // The bills page the bill button pushes (and the "电费" tab shows); until one is set, a
    // plain page of the edition titled with the bills title.
    using PageMaker = std::function<pf::ViewController*()>;
    static void setBillPageMaker(PageMaker maker);
    static pf::ViewController* makeBillPage();

    const std::optional<RealtimeModel>& realtimeModel() const { return realtimeModel_; }
    void setRealtimeModel(const RealtimeModel& model);
    void getRealTimeData();
    void call();
    void billBtnClicked();
    void addPageButton(QWidget* parent, const QRectF& frame, const QString& title, const char* name,
                       std::function<pf::ViewController*()> make);

    UIMeterView* view1() const { return view1_; }
    UIMeterView* view2() const { return view2_; }
    double scrollHeight() const { return scrollHeight_; }
    double topSpace() const { return topSpace_; }

protected:
    void viewDidLoad() override;
    void customerChanged() override;

private:
    void initUserInterface();
    void initData();
    pf::Label* addLoadRow(QWidget* parent, double y, const QString& title, pf::Label** time);
    void showStoredFigures();
    void showUnknownFigures();
    static QString chosenConsNo();

    std::optional<RealtimeModel> realtimeModel_;
    pf::ScrollView* scroll_ = nullptr;
    pf::View* meterView1_ = nullptr;
    pf::View* meterView2_ = nullptr;
    UIMeterView* view1_ = nullptr;
    UIMeterView* view2_ = nullptr;
    pf::Label* yearLabel_ = nullptr;
    pf::Label* yearTime_ = nullptr;
    pf::Label* monthLabel_ = nullptr;
    pf::Label* monthTime_ = nullptr;
    pf::Label* dayLabel_ = nullptr;
    pf::Label* dayTime_ = nullptr;
    double scrollHeight_ = 0;
    double topSpace_ = 20;
    quint64 realtimeSequence_ = 0; // the figures request whose reply may still be shown
    QString figuresConsNo_;        // the customer whose figures (or "--") the page shows
};
