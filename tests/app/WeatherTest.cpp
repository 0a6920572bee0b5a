/*
 * Tests the smart tab's weather panel against the service double. Each appearance sends one GET
 * with the city and an API key header, a good reply fills four labels, partial replies empty what
 * they lack, and bad, failed or timed-out replies leave the labels unchanged. Waiting relies on
 * the page keeping its pending QNetworkReply objects as children, and a reappearance is a switch
 * to the service tab and back. The last test reads QXWeatherReport directly, without the network.
 */
#include <QNetworkReply>
#include "FouthViewController.h"
#include "Label.h"
#include "QXWeatherReport.h"
#include "RootViewController.h"
#include "ShellTestSupport.h"
#include "WeatherService.h"

namespace {

// The four labels in panel order: city, temperature, the "o" label and the weather text.
QStringList panel(FouthViewController* page) {
    return {page->lb_weather_city()->text(), page->lb_weather_temp()->text(), page->lb_weather_order()->text(),
            page->lb_weather()->text()};
}

} // namespace

class WeatherTest : public ShellTest {
protected:
    FouthViewController* showSmartTab() {
        showShell();
        return tabPage<FouthViewController>(RootViewController::SmartTab);
    }
    // Waits until the page has handled every reply it asked for.
    static bool settled(FouthViewController* page) {
        // A reply still parented to the page counts as unhandled, so an empty child list means
        // every reply it asked for has finished.
        return waitUntil([page] { return page->findChildren<QNetworkReply*>().isEmpty(); });
    }
    QList<sd::Request> weatherRequests() const { return service->requestsTo(sd::WeatherService::kPath); }
    // Asks again as the next appearance does.
    void reappear(FouthViewController* page) {
        selectTab(RootViewController::ServiceTab);
        selectTab(RootViewController::SmartTab);
        ASSERT_TRUE(settled(page));
    }
};

TEST_F(WeatherTest, EachAppearanceFillsThePanelFromTheService) {
    FouthViewController* page = showSmartTab();
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(panel(page), (QStringList{"溪州", "23", "o", "多云"}));
    ASSERT_EQ(weatherRequests().size(), 1);
    const sd::Request r = weatherRequests()[0];
    EXPECT_EQ(r.method, "GET");
    // The city goes percent-encoded (the network layer writes the hex digits in upper case).
    EXPECT_EQ(r.query.toLower(), "cityname=%e6%ba%aa%e5%b7%9e");
    EXPECT_EQ(r.queryItem("cityname"), "溪州");
    EXPECT_EQ(r.header("apikey"), sd::WeatherService::kApiKey.toLatin1()) << "the deployment's key";

    reappear(page);
    // One more request per appearance: 1 becomes 2.
    EXPECT_EQ(weatherRequests().size(), 2);
}

TEST_F(WeatherTest, AReplyWithoutTemperatureEmptiesItsLabels) {
    FouthViewController* page = showSmartTab();
    ASSERT_TRUE(settled(page));
    service->script("GET", sd::WeatherService::kPath,
                    sd::Reply::json(R"({"errNum":0,"errMsg":"success","retData":{"city":12,"weather":"小雨"}})"), 1);
    reappear(page);
    EXPECT_EQ(panel(page), (QStringList{"溪州", "", "", "小雨"}));
    service->script("GET", sd::WeatherService::kPath,
                    sd::Reply::json(R"({"errMsg":"success","retData":{"temp":23.5}})"), 1);
    reappear(page);
    // Missing city and weather come out empty, and a numeric temperature prints as 23.5.
    EXPECT_EQ(panel(page), (QStringList{"", "23.5", "o", ""}));
}

TEST_F(WeatherTest, BadRepliesLeaveThePanelAsItWas) {
    struct Case {
        const char* what;
        sd::Reply reply;
    };
    // The 404 case keeps a valid body, so only the status can make it fail.
    const QByteArray ok = R"({"errMsg":"success","retData":{"city":"x","temp":"30","weather":"晴"}})";
    sd::Reply notFound = sd::Reply::json(ok);
    notFound.status = 404;
    const Case cases[] = {
        {"errMsg missing", sd::Reply::json(R"({"retData":{"city":"x","temp":"30","weather":"晴"}})")},
        {"errMsg not success", sd::Reply::json(R"({"errMsg":"fail","retData":{"temp":"30"}})")},
        {"errMsg a number", sd::Reply::json(R"({"errMsg":0,"retData":{"temp":"30"}})")},
        {"top level an array", sd::Reply::json(R"([{"errMsg":"success","retData":{"temp":"30"}}])")},
        {"top level a string", sd::Reply::json(R"("success")")},
        {"top level a number", sd::Reply::json("42")},
        {"not JSON", sd::Reply::html("<html>busy</html>")},
        {"empty body", sd::Reply::empty()},
        {"retData missing", sd::Reply::json(R"({"errMsg":"success"})")},
        {"retData an array", sd::Reply::json(R"({"errMsg":"success","retData":["30"]})")},
        {"retData null", sd::Reply::json(R"({"errMsg":"success","retData":null})")},
        {"not UTF-8", sd::Reply::json("{\"errMsg\":\"success\",\"retData\":{\"weather\":\"\xff\xfe\"}}")},
        {"status 404", notFound},
        {"connection closed", sd::Reply::closeConnection()},
    };
    FouthViewController* page = showSmartTab();
    ASSERT_TRUE(settled(page));
    // Read once after the good first reply; every case must leave exactly these labels.
    const QStringList before = panel(page);
    for (const Case& c : cases) {
        service->script("GET", sd::WeatherService::kPath, c.reply, 1);
        reappear(page);
        EXPECT_EQ(panel(page), before) << c.what;
    }
    // (The network layer may send a request again once when the connection closes unanswered.)
    EXPECT_GE(weatherRequests().size(), int(std::size(cases)) + 1);
}

TEST_F(WeatherTest, ATimeOutAfterTenSecondsChangesNothing) {
    FouthViewController* page = showSmartTab();
    ASSERT_TRUE(settled(page));
    const QStringList before = panel(page);
    service->script("GET", sd::WeatherService::kPath, sd::Reply::noAnswer(), 1);
    selectTab(RootViewController::ServiceTab);
    selectTab(RootViewController::SmartTab);
    ASSERT_TRUE(waitUntil([this] { return weatherRequests().size() == 2; }));
    // At 9.9 s the reply is still a child of the page. Another 0.2 s passes 10 s, and the request
    // must give up.
    advance(9.9);
    EXPECT_FALSE(page->findChildren<QNetworkReply*>().isEmpty()) << "still waiting before 10 s";
    advance(0.2);
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(panel(page), before);
    reappear(page);
    // A third request after the timeout shows that the page asks again as usual.
    EXPECT_EQ(weatherRequests().size(), 3);
}

TEST_F(WeatherTest, GuestsGetTheWeatherToo) {
    // The guest marker as session key still gets the weather.
    showShell(QStringLiteral("passengerlogin"));
    auto* page = tabPage<FouthViewController>(RootViewController::SmartTab);
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(panel(page).value(0), "溪州");
}

TEST(WeatherReportTest, ValuesReadAsTheServiceWritesThem) {
    EXPECT_EQ(QXWeatherReport::describe(QJsonValue(23)), "23");
    EXPECT_EQ(QXWeatherReport::describe(QJsonValue(-3.5)), "-3.5");
    EXPECT_EQ(QXWeatherReport::describe(QJsonValue("23")), "23");
    // Null is written out as "<null>", not as an empty string.
    EXPECT_EQ(QXWeatherReport::describe(QJsonValue(QJsonValue::Null)), "<null>");
    const auto report = QXWeatherReport::fromReply(R"({"errMsg":"success","retData":{"city":null,"temp":23}})");
    ASSERT_TRUE(report);
    // A null city falls back to the default name, and a numeric temp is written as text. The "o"
    // mark comes with the temperature, and a missing weather is empty.
    EXPECT_EQ(report->city, "溪州");
    EXPECT_EQ(report->temp, "23");
    EXPECT_EQ(report->order, "o");
    EXPECT_EQ(report->weather, "");
}
