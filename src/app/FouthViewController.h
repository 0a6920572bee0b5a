#pragma once
#include <QPointer>
#include "QXTilePage.h"

class QNetworkReply;
namespace pf {
class Label;
}

// The shell's fourth tab, "智能用电": a public-service row with the weather panel and six
// tiles (knowledge, smart meter, news, charging piles, and two energy web pages pushed
// in the tab's own navigation container). Every appearance asks the outside weather
// service for the home city's weather. Guests may use it.
class FouthViewController : public QXTilePage {
    Q_OBJECT
public:
    // The weather service (strings-table entries whose keys are these values).
    static constexpr const char* kWeatherAddress = "http://apis.weather.example/apistore/weatherservice/cityname";
    static constexpr const char* kWeatherApiKey = "d2a95c07e1b84f36a0c7e9d21f58b4c3";
    static constexpr const char* kCityQuery = "cityname=%e6%ba%aa%e5%b7%9e";
    static constexpr double kWeatherTimeout = 10;

    static constexpr const char* kNewsTitle = "新闻资讯";
    static constexpr const char* kEnergySavingTitle = "节能技术";
    static constexpr const char* kSubstitutionTitle = "电能替代";

    explicit FouthViewController(QObject* parent = nullptr);

    // Sends the weather request for `httpUrl`?`httpArg`; the reply fills the panel.
    void requestV1(const QString& httpUrl, const QString& httpArg);

    void ShowOrHideLeftMenu() override;
    void jumpToPublicService();
    void jumpToUsingCommonSence();
    void jumpToSmartMeter();
    void jumpToElectricPowerNews();
    void jumpToChargingPile();
    void jienengBtnClicked();
    void diannengBtnClicked();

    pf::Label* lb_weather_city() const { return lb_weather_city_; }
    pf::Label* lb_weather_temp() const { return lb_weather_temp_; }
    pf::Label* lb_weather_order() const { return lb_weather_order_; }
    pf::Label* lb_weather() const { return lb_weather_; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void initView();
    void addWeatherPanel();
    void weatherReplied(QNetworkReply* reply);
    void pushWebPage(const QString& address, const QString& title);

    pf::Label* lb_weather_city_ = nullptr;
    pf::Label* lb_weather_temp_ = nullptr;
    pf::Label* lb_weather_order_ = nullptr;
    pf::Label* lb_weather_ = nullptr;
};
