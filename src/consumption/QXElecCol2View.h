#pragma once
#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <optional>
#include "DelegatePtr.h"
#include "OnUserImageButtonTouchUpInsideDelegate.h"
#include "QXUserConsRela.h"
#include "View.h"

namespace pf {
class Button;
class ImageView;
class Label;
} // namespace pf

// A 320-point panel of one bound customer number: name and number over the head
// picture, the remaining prepaid money and its time, the month's use with a pointer that
// runs along a three-tier scale bar (180 kWh, 280 kWh), and the tariff row (the basic
// price of the current time-of-use period and the two tier surcharges). It reads the
// balance cache's stored row; taps on the customer and on refresh go to the delegate.
class QXElecCol2View : public pf::View {
    Q_OBJECT
public:
    static constexpr int kCustomerTag = OnUserImageButtonTouchUpInsideDelegate::kChooseCustomer;
    static constexpr int kRefreshTag = OnUserImageButtonTouchUpInsideDelegate::kRealTimeBalance;
    static constexpr double kMaxOffset = 268;

    struct Tariff {
        QString periodCode, timeCode, basicText;
    };
    // The pointer's offset along the bar for a month's use, and the tiers reached (0-2).
    static double cursorOffset(double kWh, int* tier = nullptr);
    // The tariff codes and the basic text for a local moment.
    static Tariff tariffAt(const QDateTime& moment);
    static bool isLower(int hour) { return hour < 7 || hour > 22; }

    explicit QXElecCol2View(const QRectF& frame, QWidget* parent = nullptr);

    OnUserImageButtonTouchUpInsideDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(OnUserImageButtonTouchUpInsideDelegate* delegate) { delegate_ = delegate; }

    void setCurrentCons(const std::optional<QXUserConsRela>& cons);
    void initValues();
    void ReLoadConsData();
    void gotoElecCursor(double kWh);
    void appWillEnterForegroundNotification(const std::optional<QList<QVariantMap>>& prices);
    void showCurrentPrice(const QString& periodCode, const QString& timeCode);

    int plusY() const { return plusY_; }

private:
    void createHeadImage();
    void createConsInfo();
    void createRefreshButton();
    void createFee();
    void createElec();
    void createLabel();
    void report(int tag);

    pf::DelegatePtr<OnUserImageButtonTouchUpInsideDelegate> delegate_;
    std::optional<QXUserConsRela> currCons_;
    QList<QVariantMap> consPrices_;
    int plusY_ = 0;
    pf::Label *lbConsName_ = nullptr, *lbConsNo_ = nullptr, *lbRemandMoney_ = nullptr, *lbRemandDay_ = nullptr;
    pf::Label *lbElec_ = nullptr, *lbElecDate_ = nullptr;
    pf::Label *lbBasicPrice_ = nullptr, *lbladder1Price_ = nullptr, *lbladder2Price_ = nullptr;
    pf::ImageView *imgPin_ = nullptr, *imgProgress_ = nullptr, *imgLadder1_ = nullptr, *imgLadder2_ = nullptr;
    pf::Button* btnRefresh_ = nullptr;
};
