#include "../data/SqliteCli.h"
#include "AlertView.h"
#include "ContentTestSupport.h"
#include "QXDBHelper.h"
#include "QXContetnManageDAO.h"
#include "QXOrgCityDAO.h"
#include "UserDefaults.h"

namespace {
const QString& kVersion = sd::ContentService::kVersionPath;
const QString& kContent = sd::ContentService::kContentPath;
const QString& kSplash = sd::ContentService::kSplashPath;

QStringList versionRows() {
    return sqliteCli(QXDBHelper::getDatabasePath(),
                     "SELECT QX_PROP_ID,QX_PROP_TYPE,QX_PROP_NAME,QX_ORDER_ID,QX_PROP_VERSION FROM QxPropConfig ORDER BY ROW_ID");
}
} // namespace

TEST_F(ContentServiceTest, VersionsFollowTheServiceAcrossLaunches) {
    content->setVersion("weather", "1"); // a type the application does not know

    // First launch on a fresh home: everything downloadable is fetched; no splash yet, as
    // no version was held when the reply came. A second start meanwhile is ignored.
    {
        QXContetnManageDAO manager;
        ChainListener listener;
        EXPECT_EQ(runChain(manager, listener, [&] { manager.RequestVersion(); manager.RequestVersion(); }),
                  "success:<none>");
        EXPECT_EQ(listener.calls, QStringList({"begin", "begin", "success:<none>"}));
    }
    EXPECT_EQ(requestLines(), QStringList({kVersion, kContent + "?ctype=agreement,general,guide,orgcity&version=0,0,0,0"}));
    EXPECT_TRUE(service->requests().at(1).hasHeader("session_key"));
    EXPECT_EQ(versionRows(), QStringList({"elecprice||电价版本|1|3", "agreement||协议版本|2|2", "general||节能常识版本|3|4",
                                          "guide||服务指南版本|4|6", "netpoint|5|营业网点版本|5|0", "orgcity||供电单位|6|8"}));
    QXContetnManageDAO reader;
    EXPECT_EQ(reader.resultAUGSet(-1).size(), content->guides.size());
    EXPECT_EQ(reader.resultAGSet(1).value(0).CONTENT(), content->generals[0].content);
    EXPECT_EQ(reader.resultALSet(-1).size(), 3);
    EXPECT_EQ(reader.resultPeroidSet(-1).size(), 2);
    EXPECT_EQ(reader.getAgreement(), content->agreement);
    // The demo customers' organisations are found.
    EXPECT_EQ(QXOrgCityDAO().GetCityByOrg("9942101")->ORGNAME(), "东城供电营业所");
    EXPECT_EQ(QXOrgCityDAO().GetCityByOrg("99420020301")->ORGNAME(), "西城供电营业所");
    EXPECT_EQ(QXOrgCityDAO().GetCityByOrg("9942103")->BELONGCITY(), "中州市");

    // Second launch: nothing changed, so straight to the splash image. There is no splash
    // version row yet to record it in.
    service->clearRequests();
    EXPECT_EQ(launch(), "success:splash_20240601.png");
    EXPECT_EQ(requestLines(), QStringList({kVersion, kSplash + "splash_20240601.png"}));
    EXPECT_EQ(QXContetnManageDAO().queryCurrentLoadingImage(), content->splashImage());
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("cshowloadingimage"), "splash_20240601.png");
    EXPECT_TRUE(sql("SELECT * FROM QxPropConfig WHERE QX_PROP_ID='loadingimage'").isEmpty());

    // Third launch: a new guide and outlet version; the download adds the splash row, so
    // the splash is fetched again and its version recorded; the outlet version is noted only.
    content->setVersion("guide", "7");
    content->guides[0].title = "新装用电（修订）";
    content->setVersion("netpoint", "6");
    service->clearRequests();
    EXPECT_EQ(launch(), "success:splash_20240601.png");
    EXPECT_EQ(requestLines(), QStringList({kVersion, kContent + "?ctype=guide&version=6", kSplash + "splash_20240601.png"}));
    EXPECT_EQ(versionRows().mid(3), QStringList({"guide||服务指南版本|4|7", "netpoint|6|营业网点版本|5|0",
                                                 "orgcity||供电单位|6|8", "loadingimage||加载图片|7|2"}));
    EXPECT_EQ(reader.resultAUGSet(1).value(0).TITLE(), "新装用电（修订）");

    // Fourth launch: all in step; only the version check.
    service->clearRequests();
    EXPECT_EQ(launch(), "success:<none>");
    EXPECT_EQ(requestLines(), QStringList({kVersion}));
}

TEST_F(ContentServiceTest, AFailedDownloadKeepsThePreviousContentAndVersions) {
    ASSERT_EQ(launch(), "success:<none>");
    content->setVersion("guide", "7");
    content->guides[0].title = "新标题";
    content->setVersion("agreement", "3");
    content->agreement = "新协议";
    const QStringList before = contentSnapshot();

    const struct {
        const char* what;
        sd::Reply reply;
        QString answer;
    } cases[] = {
        {"transport failure", sd::Reply::closeConnection(), "failed:0"},
        {"empty reply", sd::Reply::empty(), "failed:404"},
        {"malformed reply", sd::Reply::xml("<response><result>succeed</result><guide><i><title>x"), "success:<none>"},
        {"refused", sd::Reply::xml("<response><result>systemerror</result></response>"), "success:<none>"},
        {"error page", sd::Reply::withStatus(500, "<html><body>error</body></html>"), "success:<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service->clearScripts();
        service->script("GET", kContent, c.reply);
        pf::AlertView::dismissAll();
        EXPECT_EQ(launch(), c.answer);
        EXPECT_EQ(contentSnapshot(), before);
        const bool alerted = !pf::AlertView::visibleAlerts().isEmpty() &&
                             pf::AlertView::visibleAlerts().first()->message() == "连接网络失败,请检查网络设置";
        EXPECT_EQ(alerted, c.answer == "failed:0");
    }

    // The same types are asked again next time, and then stored (the download also makes
    // room for the splash version, so the splash follows).
    service->clearScripts();
    service->clearRequests();
    EXPECT_EQ(launch(), "success:splash_20240601.png");
    EXPECT_EQ(requestLines().value(1), kContent + "?ctype=agreement,guide&version=2,6");
    EXPECT_EQ(QXContetnManageDAO().getAgreement(), "新协议");
    EXPECT_EQ(QXContetnManageDAO().resultAUGSet(1).value(0).TITLE(), "新标题");
}

TEST_F(ContentServiceTest, AFailedVersionCheckAnswersOnceAndAsksNothingMore) {
    for (const auto& [reply, answer] : {std::pair{sd::Reply::closeConnection(), QString("failed:0")},
                                        std::pair{sd::Reply::empty(), QString("failed:404")},
                                        std::pair{sd::Reply::xml("<response>"), QString("success:<none>")}}) {
        service->clearRequests();
        service->clearScripts();
        service->script("GET", kVersion, reply);
        EXPECT_EQ(launch(), answer);
        for (const QString& line : requestLines()) EXPECT_EQ(line, kVersion);
    }
    EXPECT_TRUE(sql("SELECT * FROM QxPropConfig").isEmpty());
}

TEST_F(ContentServiceTest, ADownloadThatCannotBeStoredWholeStoresNothing) {
    // The organisations come after the articles in a download; make their write fail.
    sql("CREATE TRIGGER refuse_org BEFORE INSERT ON ORGCITY BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_EQ(launch(), "success:<none>");
    for (const char* table : {"QxPropConfig", "QxPropList", "UserGuide", "General", "Ladder", "Period", "ORGCITY"})
        EXPECT_EQ(sql(QString("SELECT COUNT(*) FROM %1").arg(table)), QStringList({"0"})) << table;

    sql("DROP TRIGGER refuse_org;");
    service->clearRequests();
    EXPECT_EQ(launch(), "success:<none>");
    EXPECT_EQ(requestLines().value(1), kContent + "?ctype=agreement,general,guide,orgcity&version=0,0,0,0");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM ORGCITY"), QStringList({QString::number(content->orgs.size())}));
}

TEST_F(ContentServiceTest, TheAgreementPageStoresTheAgreementWithoutVersions) {
    QXContetnManageDAO page;
    ChainListener listener;
    EXPECT_EQ(runChain(page, listener, [&] { page.RequestContent({"agreement"}, {"0"}); }), "success:<none>");
    EXPECT_EQ(requestLines(), QStringList({kContent + "?ctype=agreement&version=0"}));
    EXPECT_EQ(QXContetnManageDAO().getAgreement(), content->agreement);
    EXPECT_TRUE(sql("SELECT * FROM QxPropConfig").isEmpty());

    // Without a listener, as the page uses it, the reply is stored all the same.
    sql("DELETE FROM QxPropList");
    auto* silent = new QXContetnManageDAO;
    silent->RequestContent({"agreement"}, {"0"});
    EXPECT_TRUE(waitUntil([&] { return !silent->isRunning(); }));
    EXPECT_EQ(QXContetnManageDAO().getAgreement(), content->agreement);
    delete silent;
}

TEST_F(ContentServiceTest, VersionsCompareAsTextAndTheSplashNeedsAWholeDescription) {
    ASSERT_EQ(launch(), "success:<none>");
    sql("INSERT INTO QxPropConfig(QX_PROP_ID,QX_PROP_NAME,QX_ORDER_ID,QX_PROP_VERSION) "
        "VALUES('loadingimage','加载图片','7','1')");
    const QString guide = sql("SELECT QX_PROP_VERSION FROM QxPropConfig WHERE QX_PROP_ID='guide'").value(0);
    ASSERT_FALSE(guide.isEmpty());

    // The same number written otherwise is another version.
    content->setVersion("guide", guide + ".0");
    service->clearRequests();
    EXPECT_EQ(launch(), "success:" + content->splashId());
    EXPECT_EQ(requestLines(), QStringList({kVersion, kContent + "?ctype=guide&version=" + guide,
                                           kSplash + content->splashId()}));
    EXPECT_EQ(sql("SELECT QX_PROP_VERSION FROM QxPropConfig WHERE QX_PROP_ID='guide'"), QStringList({guide + ".0"}));

    // A splash description of other than four entries, or without an image name, asks for nothing.
    sql("UPDATE QxPropConfig SET QX_PROP_VERSION='1' WHERE QX_PROP_ID='loadingimage'");
    const QByteArray versions = "<response><result>succeed</result><version/>";
    const char* descriptions[] = {
        "<splash><version>9</version><sid>n.png</sid><showtime>3</showtime></splash>",
        "<splash><version>9</version><sid>n.png</sid><showtime>3</showtime><enddate>1</enddate><more/></splash>",
        "<splash><version>9</version><sid></sid><showtime>3</showtime><enddate>1</enddate></splash>",
    };
    for (const char* description : descriptions) {
        SCOPED_TRACE(description);
        service->clearRequests();
        service->clearScripts();
        service->script("GET", kVersion, sd::Reply::xml(versions + description + "</response>"));
        EXPECT_EQ(launch(), "success:<none>");
        EXPECT_EQ(requestLines(), QStringList({kVersion}));
    }
    EXPECT_EQ(sql("SELECT QX_PROP_VERSION FROM QxPropConfig WHERE QX_PROP_ID='loadingimage'"), QStringList({"1"}));
}

// A "succeed" reply that lacks a list asked for: that type keeps its old version (and
// content), so the next launch asks for it again; the list that came is stored.
TEST_F(ContentServiceTest, ATypeMissingFromTheReplyKeepsItsVersionAndIsAskedAgain) {
    ASSERT_EQ(launch(), "success:<none>");
    content->setVersion("guide", "7");
    content->setVersion("agreement", "3");
    const QStringList guidesBefore = sql("SELECT * FROM UserGuide");
    service->script("GET", kContent,
                    sd::Reply::xml("<response><result>succeed</result><agreement>只有协议</agreement></response>"), 1);
    service->clearRequests();
    launch();
    EXPECT_EQ(requestLines().value(1), kContent + "?ctype=agreement,guide&version=2,6");
    EXPECT_EQ(QXContetnManageDAO().getAgreement(), "只有协议");
    const QStringList rows = versionRows();
    EXPECT_TRUE(rows.contains("agreement||协议版本|2|3")) << rows.join(" / ").toStdString();
    EXPECT_TRUE(rows.contains("guide||服务指南版本|4|6")) << rows.join(" / ").toStdString();
    EXPECT_EQ(sql("SELECT * FROM UserGuide"), guidesBefore);

    service->clearRequests();
    launch();
    EXPECT_EQ(requestLines().value(1), kContent + "?ctype=guide&version=6");
    EXPECT_TRUE(versionRows().contains("guide||服务指南版本|4|7"));
}
