#pragma once
#include <QHash>
#include <optional>
#include <QList>
#include <QPointer>
#include <QStringList>
#include "QXBaseTabItemViewController.h"
#include "QXBusiXmlBody.h"
#include "ScrollView.h"
#include "TableView.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

class QXNoticeExchange;
class QXPickerPanel;
namespace pf {
class Button;
class ScrollView;
class TableView;
class TextField;
class View;
} // namespace pf

// The power-cut notices page: the notices of a city's supply organisation narrowed by
// county with a date strip (tab 1), the same narrowed by a keyword (tab 2), and the
// notices the customer follows (tab 3). Made anew by the hub for every visit.
//
// Each request is its own exchange, so a reply is read as the answer to the request
// that asked for it; `requestCode` names the latest one and guards the city request.
class QXPowerOffViewController : public QXBaseTabItemViewController,
                                 public pf::TableViewDataSource,
                                 public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXPowerOffViewController";
    static constexpr double kTabDelay = 0.4;
    static constexpr double kListTop = 105;
    static constexpr double kFilteredListTop = 171;
    static constexpr int kRegionBarTag = 501;
    static constexpr int kCityButtonTag = 11;
    static constexpr int kCountyButtonTag = 12;
    static constexpr int kKeywordFieldTag = 301;
    static constexpr int kDateTagBase = 100;
    static constexpr int kWeekTagBase = 200;

    explicit QXPowerOffViewController(QObject* parent = nullptr);
    ~QXPowerOffViewController() override;

    // Actions (also what the views send).
    void onTypeSeleted(int tab);
    void CitySelected(int buttonTag);
    void DlgSelectedEvent(bool confirmed, int row);
    void FilterNoticeData(const QString& county, const QString& keyword);
    void FilterKeyWords();
    void DateSelectedEvent(int tag);
    void onFocusTouched(int row);
    void openPowerOffDlg(int row);
    bool isInfocus(const QXTextMap& entry) const;
    void leftButtonClick(pf::Button* sender) override;

    // State, for tests and the tour.
    QString requestCode() const { return requestCode_; }
    int selectedButtonType() const { return selectedButtonType_; }
    QString currentOrgNo() const { return currentOrgNo_; }
    QString currentCountyCode() const { return currentCountyCode_; }
    const QList<QXTextMap>& powOffCityList() const { return powOffCityList_; }
    const QList<QXTextMap>& powerOffDistrictList() const { return powerOffDistrictList_; }
    const QList<QXTextMap>& myFocusPowerOffList() const { return myFocusPowerOffList_; }
    const QList<QXTextMap>& dicCity() const { return dicCity_; }
    const QList<QXTextMap>& dicCounty() const { return dicCounty_; }
    const QStringList& arrDate() const { return arrDate_; }
    const QStringList& arrWeek() const { return arrWeek_; }
    int selectdatetag() const { return selectdatetag_; }
    pf::TableView* powerOffTableView() const { return table_; }
    pf::ScrollView* svRow0() const { return svRow0_; }

    // Table.
    int numberOfRowsInSection(pf::TableView*, int) override { return int(powerOffDistrictList_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    QString titleForHeaderInSection(pf::TableView*, int) override { return QString(); }
    double heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) override;
    void scrollViewDidScroll(pf::ScrollView* scrollView) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void buildTabStrip();
    void buildRegionBar();
    void buildPicker();
    void buildKeywordRow();
    void CreateDateSelectView();
    // The row under the region bar (made on first use), emptied for new content.
    pf::ScrollView* emptyStrip();
    void placeList(double top);
    void markTab();
    void paintStripColumn(int column);

    // Requests: each starts its own exchange.
    QXNoticeExchange* exchange(const QString& code);
    void requestFollowed();
    void requestNotices();
    void requestCities();
    void requestCounties(const QString& cityCode);
    void tabRequest();

    // Whether `x` is the latest exchange of its kind: earlier ones are answered by it.
    bool isLatest(QXNoticeExchange* x) const;
    // A list did not come (`code` names its request): on its own tab the list says so, and
    // a tap asks again.
    void loadFailed(const QString& code);
    void focusFailed();
    void replied(QXNoticeExchange* x, const QByteArray& data);
    void failed(QXNoticeExchange* x);
    void exchangeEnded();
    void onFollowed(const QByteArray& data);
    void onNotices(const QByteArray& data);
    void onFocusChanged(QXNoticeExchange* x, const QByteArray& data, bool added);
    void onCities(const QByteArray& data);
    void onCounties(const QByteArray& data);

    QString sessionKey() const;
    bool isGuest() const;

    QString requestCode_;
    QHash<QString, QPointer<QXNoticeExchange>> latest_;
    int selectedButtonType_ = 3;
    QList<QXTextMap> dicCity_;
    QList<QXTextMap> dicCounty_;
    // The city whose counties did not come: a retry asks for them again before the notices.
    std::optional<QString> countiesMissing_;
    QString currentOrgNo_;
    QString currentCountyCode_;
    QList<QXTextMap> powOffCityList_;
    QList<QXTextMap> powerOffDistrictList_;
    bool districtListMade_ = false;
    QList<QXTextMap> myFocusPowerOffList_;
    int focusTag_ = -1;
    QStringList arrDate_;
    QStringList arrWeek_;
    int selectdatetag_ = 0;
    QList<QXTextMap> currentUsePickerValue_;

    QPointer<pf::View> tabStrip_;
    QList<QPointer<pf::Button>> tabs_;
    QPointer<pf::View> indicator_;
    QPointer<pf::View> regionBar_;
    QPointer<pf::Button> cityButton_;
    QPointer<pf::Button> countyButton_;
    QPointer<pf::ScrollView> svRow0_;
    QPointer<pf::TableView> table_;
    QPointer<pf::TextField> keyword_;
    QXPickerPanel* picker_ = nullptr;
};
