#pragma once
#include "WalvexBaseViewController.h"

namespace pf { class Timer; }

// What the two result screens share: as the screen is first about to appear it tells the
// host the outcome ("payStatus" with "payResult"), and five seconds later, or on
// "完成", it closes the whole wallet module once (the next order asks for the wallet
// login again).
class WalvexPayResultController : public WalvexBaseViewController {
    Q_OBJECT
public:
    static constexpr int kCloseTicks = 5;

    explicit WalvexPayResultController(const QString& result, QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The button "完成" at `y`.
    void addDoneButton(double y);
    // A white row at `frame`.
    QWidget* whiteRow(const QRectF& frame);
    // The band, the icon and the headline every result screen opens with.
    void addBand(const QString& icon, const QString& headline, double headlineX);
    virtual void btnClick();
    void closeModule();
    void stopTimer();

private:
    void timerClick();

    QString result_;
    bool posted_ = false;
    bool closed_ = false;
    qint64 ticks_ = 0;
    pf::Timer* timer_ = nullptr;
};
