/*
 * Drives the fault-report list page and its details page against the fixture's fault service
 * double. It checks the requests that go out, the rows and labels shown, and how pictures are
 * downloaded and cached. FaultListTest adds helpers that open the list, tap a row to reach the
 * details page, and go back. Each helper waits for the page to go idle, so every assertion sees a
 * finished load. Tests script replies before opening pages, clear the recorded requests just
 * before the step under test, and compare faultCalls() with the expected sequence. Cached pictures
 * persist across visits within a test, which the cache checks rely on.
 */
#include <QDir>
#include "AppDelegate.h"
#include "FaultTestSupport.h"
#include "IndexPath.h"
#include "PictureAnswers.h"
#include "QXFaultDetailsViewController.h"
#include "QXFaultRepairDAO.h"
#include "QXFaultRepairListTableViewCell.h"
#include "QXFaultRepairViewController.h"
#include "QXLoadRetry.h"
#include "QXTool.h"
#include "TableView.h"
#include "TextView.h"

namespace {
// Builds a list reply with one report, GZ7, whose res holds count picture entries named X0, X1 and
// so on. For example, count 6 gives X0 through X5, two more than a single visit downloads.
QByteArray listOfPictures(int count) {
    QByteArray xml = "<response><result>succeed</result><faults><entity><faultid>GZ7</faultid><res>";
    for (int i = 0; i < count; ++i)
        xml += "<entity><restype>pic</restype><resid>X" + QByteArray::number(i) + "</resid></entity>";
    return xml + "</res></entity></faults></response>";
}
} // namespace

class FaultListTest : public FaultPagesTest {
protected:
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions
    // returning void, and this helper returns the page even when the wait for its first load times
    // out.
    QXFaultRepairViewController* openList() {
        auto* list = open<QXFaultRepairViewController>(QXFaultRepairViewController::kIdentifier);
        EXPECT_TRUE(awaitIdle(list));
        return list;
    }
    // Taps a row of the list and waits for the details page's walk.
    QXFaultDetailsViewController* openRow(QXFaultRepairViewController* list, int row) {
        // Section 0 and the given row. A null cell, for a row beyond the list, fails the
        // expectation, and the short-circuit skips the tap.
        pf::TableViewCell* cell = list->tb_faultlist()->cellForRowAtIndexPath(pf::IndexPath{0, row});
        EXPECT_TRUE(cell && ui::tap(cell));
        // The tapped row should make the details page the root page. qobject_cast gives null if
        // another page is there, and the wait is then skipped so the caller's ASSERT on the result
        // reports it.
        auto* details = qobject_cast<QXFaultDetailsViewController*>(rootPage());
        EXPECT_TRUE(details);
        if (details) { EXPECT_TRUE(awaitIdle(details)); }
        return details;
    }
    void back() {
        // Returning to the list can start its reload, so the loop runs until idle before the
        // caller waits on the list.
        ASSERT_TRUE(ui::tap("leftButton"));
        runUntilIdle();
    }
};

TEST_F(FaultListTest, ListsTheReportsInRowsOfCaptionsAndValues) {
    auto* list = openList();
    // One GET of the whole list is the page's first load. The fixture's service answers it with
    // two reports.
    EXPECT_EQ(faultCalls(), QStringList{"GET all"});
    ASSERT_EQ(list->listData().size(), 2);
    EXPECT_TRUE(pf::isShown(list->tb_faultlist()));
    EXPECT_FALSE(pf::isShown(list->view_messageview()));
    // Row 1 is the second report; the captions and values below come from the double's fixed data.
    auto* cell = list->tb_faultlist()->cellForRowAtIndexPath(pf::IndexPath{0, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "faultrepairCellidentifier");
    EXPECT_EQ(ui::frame(cell).height(), 92);
    QStringList shown;
    for (const char* name : {"lb_applytime", "lb_applytimeValue", "lb_reportPerson", "lb_reportPersonValue",
                             "lb_contactnumber", "lb_contactnumberValue"})
        shown << ui::text(ui::find(name, cell));
    EXPECT_EQ(shown, (QStringList{"申请时间：", "2024-05-20 18:40:05", "报修人：", "李娜", "联系电话：", "13912345678"}));
    // The value label sits at x 85, is 320 − 90 = 230 wide and 24 high, and starts at y 63 inside
    // the 92-high cell.
    EXPECT_EQ(ui::frame(ui::find("lb_contactnumberValue", cell)), QRectF(85, 63, 320 - 90, 24));
    // An empty list of cut texts means no label on the list page truncates its text.
    EXPECT_EQ(ui::cutTexts(list->view()), QStringList());

    // The right button asks the hub for the new-report page, and the hub records that page's
    // identifier.
    ASSERT_TRUE(ui::tap("rightButton"));
    EXPECT_EQ(hubCalls.last(), "id_QXAddNewFaultViewController");
}

// "No reports" only when the service said there are none; any other failed load says it
// failed with the tap-to-retry cover every list of these pages has, and a tap loads again.
TEST_F(FaultListTest, NoReportsShowsOnlyWhenTheServiceSaidSoAndAFailedLoadSaysItFailed) {
    const QString noReports = "暂无故障报修记录\n点击右上角“报修”上报故障";
    const QString path = rest("newbusi/fault/all");
    auto result = [](const char* word) {
        return sd::Reply::xml(QByteArray("<response><result>") + word + "</result></response>");
    };
    auto cover = [] { return ui::find(QString::fromLatin1(QXLoadRetry::kCoverName)); };
    // Only the first case is a successful answer with no reports. Every other case is a kind of
    // failed load that should raise the retry cover.
    const struct { const char* name; sd::Reply reply; bool failed; } cases[] = {
        {"none", sd::Reply::xml("<response><result>succeed</result><faults/></response>"), false},
        {"HTTP 500", sd::Reply::withStatus(500, "<html><body>Internal Server Error</body></html>"), true},
        {"unreadable", sd::Reply::xml("garbage"), true},
        {"systemerror", result("systemerror"), true},
        {"empty", sd::Reply::empty(), true},
        {"connection closed", sd::Reply::closeConnection(), true},
        {"no answer", sd::Reply::noAnswer(), true},
    };
    // The empty answer is scripted for one request, so openList ends with an empty list before the
    // loop begins.
    service->script("GET", path, cases[0].reply, 1);
    auto* list = openList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->clearRequests();
        service->clearScripts();
        // Without a count the reply answers every request, including the retry the network layer
        // sends after a closed connection.
        service->script("GET", path, c.reply); // always: a closed connection is sent once more
        // Leaving for the add page and coming back makes the list page load again on appearing.
        showPage("id_QXAddNewFaultViewController");
        showPage(QXFaultRepairViewController::kIdentifier);
        // Waits until the request has reached the double, so the clock advance below happens after
        // the request started.
        ASSERT_TRUE(waitUntil([&] { return !service->requestsTo(path).isEmpty(); }));
        // A request that gets no answer fails only once the clock passes its time-out, so the
        // clock is moved 46 forward.
        if (c.reply.fault == sd::Reply::Fault::NoAnswer) advance(46); // past the request's time-out
        ASSERT_TRUE(awaitIdle(list));
        EXPECT_TRUE(list->listData().isEmpty());
        EXPECT_FALSE(pf::isShown(list->tb_faultlist()));
        // The cover shows exactly for the failed cases. No alert appears in any of them while the
        // list is empty.
        EXPECT_EQ(QXLoadRetry::isCovered(list->view()), c.failed);
        EXPECT_TRUE(ui::alerts().isEmpty());
        if (!c.failed) {
            EXPECT_TRUE(pf::isShown(list->view_messageview()));
            EXPECT_EQ(ui::text("lb_message"), noReports);
            continue;
        }
        EXPECT_EQ(ui::text(cover()), QXLoadRetry::kCoverText);
        // A tap on the failure loads again: here the service says there is nothing.
        service->clearScripts();
        service->script("GET", path, cases[0].reply, 1);
        // Recording the count lets the check after the tap prove that the tap sent exactly one
        // more request.
        const qsizetype asked = service->requestsTo(path).size();
        ASSERT_TRUE(ui::tap(cover()));
        ASSERT_TRUE(awaitIdle(list));
        EXPECT_EQ(service->requestsTo(path).size(), asked + 1);
        EXPECT_FALSE(QXLoadRetry::isCovered(list->view()));
        EXPECT_EQ(ui::text("lb_message"), noReports);
    }
    service->clearScripts();
    // With the service whole again the reports are listed; a failed reload keeps them and
    // says so.
    service->script("GET", path, sd::Reply::empty(), 1);
    showPage("id_QXAddNewFaultViewController");
    showPage(QXFaultRepairViewController::kIdentifier);
    ASSERT_TRUE(awaitIdle(list));
    ASSERT_TRUE(ui::tap(cover()));
    ASSERT_TRUE(awaitIdle(list));
    ASSERT_EQ(list->listData().size(), 2);
    EXPECT_TRUE(pf::isShown(list->tb_faultlist()));
    EXPECT_FALSE(pf::isShown(list->view_messageview()));
    // Once reports are held, a closed connection on reload keeps the rows and shows no cover. The
    // failure appears as an alert with the network failure text instead.
    service->script("GET", path, sd::Reply::closeConnection());
    showPage("id_QXAddNewFaultViewController");
    showPage(QXFaultRepairViewController::kIdentifier);
    ASSERT_TRUE(awaitIdle(list));
    EXPECT_EQ(list->listData().size(), 2);
    EXPECT_TRUE(pf::isShown(list->tb_faultlist()));
    EXPECT_FALSE(QXLoadRetry::isCovered(list->view()));
    EXPECT_EQ(alertsText(), QString("提示信息|%1|确定").arg(QString::fromUtf8(QXTool::kNetworkFailureText)));
}

TEST_F(FaultListTest, DetailsDownloadThePicturesOneByOneThenTakeThemFromTheCache) {
    auto* list = openList();
    service->clearRequests();
    auto* details = openRow(list, 0);
    ASSERT_TRUE(details);
    // Row 0's report has three pictures, fetched in order with one request each, and the page
    // counts three web requests.
    EXPECT_EQ(faultCalls(), (QStringList{"GET attach/P00000001", "GET attach/P00000002", "GET attach/P00000003"}));
    EXPECT_EQ(details->webRequestCount(), 3);
    QStringList labels;
    for (const char* name : {"lb_consno", "lb_consname", "lb_district", "lb_addr", "lb_addrtype", "lb_contactperson",
                             "lb_contactnumber", "textview_subscrib"})
        labels << ui::text(name);
    EXPECT_EQ(labels, (QStringList{"0101234567", "张伟", "中州市东城区", "东华门街道南池子大街12号", "城市", "张伟",
                                   "13800138000", "小区3号楼整栋停电，楼道灯也不亮。"}));
    EXPECT_EQ(ui::cutTexts(details->view()), QStringList());
    QList<QImage> strip = stripImages("scrollview_images");
    ASSERT_EQ(strip.size(), 3);
    const double h = ui::frame(ui::find("scrollview_images")).height();
    // The strip lays the pictures out as squares of its own height h with a gap of 5. The third
    // picture, index 2, therefore starts at x 2·(h+5).
    EXPECT_EQ(ui::frame(ui::find("image_2", ui::find("scrollview_images"))), QRectF(2 * (h + 5), 0, h, h));
    // Each downloaded picture becomes one file in the cache folder. A cached picture decodes to
    // the same pixel as the picture the double serves.
    EXPECT_EQ(QDir(QXFaultRepairDAO::cacheDirectory()).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(QImage::fromData(QXFaultRepairDAO::getImageById("P00000002")).pixel(5, 5),
              QImage::fromData(faults->picture("P00000002")).pixel(5, 5));

    // Back to the list and in again: all from the cache, without a request.
    back();
    ASSERT_TRUE(awaitIdle(list));
    service->clearRequests();
    details = openRow(list, 0);
    // On the second visit every picture is already cached, so nothing reaches the fault service.
    EXPECT_TRUE(faultCalls().isEmpty());
    EXPECT_EQ(stripImages("scrollview_images").size(), 3);

    // And when the list failed to reload in between, the visit still shows them.
    service->script("GET", rest("newbusi/fault/all"), sd::Reply::closeConnection());
    back();
    ASSERT_TRUE(awaitIdle(list));
    closeAlerts();
    details = openRow(list, 0);
    EXPECT_EQ(stripImages("scrollview_images").size(), 3);
}

TEST_F(FaultListTest, AFailedDownloadStillShowsThePicturesAlreadyHeld) {
    auto* list = openList();
    // P00000001 is put in the cache first, so no request is made for it. The download of P00000002
    // is then made to fail.
    ASSERT_TRUE(QXFaultRepairDAO::strortImage("P00000001", faults->picture("P00000001")));
    service->script("GET", rest("newbusi/fault/attach/P00000002"), sd::Reply::closeConnection());
    service->clearRequests();
    auto* details = openRow(list, 0);
    ASSERT_TRUE(details);
    EXPECT_EQ(faultCalls().first(), "GET attach/P00000002");
    // Downloading stops at the first failure, so P00000003 is not requested. The strip shows only
    // the picture already held, and no alert appears.
    EXPECT_FALSE(faultCalls().contains("GET attach/P00000003"));
    EXPECT_EQ(stripImages("scrollview_images").size(), 1);
    EXPECT_TRUE(ui::alerts().isEmpty());
}

TEST_F(FaultListTest, AVisitDownloadsAtMostFourPicturesAndSkipsWhatDoesNotDecode) {
    // The list holds one report with six pictures. Every download answers with a base64 PNG except
    // X1, which answers with an error document.
    service->script("GET", rest("newbusi/fault/all"), sd::Reply::xml(listOfPictures(6)));
    service->script("GET", rest("newbusi/fault/attach/{id}"), [](const sd::Request& r) {
        // X1 answers with an error document instead of a picture.
        if (r.params.value("id") == "X1") return sd::Reply::xml("<response><result>systemerror</result></response>");
        return sd::Reply::text(sd::FaultService::demoPicture(0, "PNG").toBase64());
    });
    auto* list = openList();
    service->clearRequests();
    auto* details = openRow(list, 0);
    ASSERT_TRUE(details);
    // Only the first four pictures are requested. X1's answer does not decode, so three pictures
    // are kept and shown, and X1 is not written to the cache.
    EXPECT_EQ(faultCalls(), (QStringList{"GET attach/X0", "GET attach/X1", "GET attach/X2", "GET attach/X3"}));
    EXPECT_EQ(details->uploadimages().size(), 3);
    EXPECT_EQ(stripImages("scrollview_images").size(), 3);
    EXPECT_FALSE(QXFaultRepairDAO::isExitstImageFile("X1"));
}

TEST_F(FaultListTest, AReportWithoutPicturesAsksForNoneAndTheAreaTypeHasThreeTexts) {
    auto* list = openList();
    service->clearRequests();
    // Row 1's report lists no pictures, so opening it sends no request and leaves the strip empty.
    auto* details = openRow(list, 1);
    ASSERT_TRUE(details);
    EXPECT_TRUE(faultCalls().isEmpty());
    EXPECT_TRUE(stripImages("scrollview_images").isEmpty());
    EXPECT_EQ(ui::text("lb_addrtype"), "乡镇");
    ASSERT_TRUE(ui::tap("leftButton"));
    // The left button takes the details page back to the list through the hub.
    EXPECT_EQ(hubCalls.last(), "id_QXFaultRepairViewController");
    // Only the flags "01" and "02" have their own texts. An empty flag, "03" and "1" all give the
    // fallback text.
    const struct { const char* flag; const char* text; } cases[] = {
        {"01", "城市"}, {"02", "乡镇"}, {"", "未知"}, {"03", "未知"}, {"1", "未知"}};
    for (const auto& c : cases) EXPECT_EQ(QXFaultDetailsViewController::addrTypeText(c.flag), c.text) << c.flag;
}

// A downloaded "picture" that is no image, or one cut short, is not kept: the next visit
// fetches it again.
TEST_F(FaultListTest, ADownloadThatIsNoImageIsNotCachedAndIsFetchedAgain) {
    // An encoded JPEG cut to its first half: bytes that begin like a picture but do not decode as
    // a whole.
    const QByteArray cut = answers::firstHalf(answers::encoded(answers::card("Wang Fang", "110101199001011234"), "JPEG", 100));
    // Two bodies that are not images: the base64 of plain text, and the truncated JPEG.
    for (const auto& [name, text] : {std::pair{"no picture", QByteArray("no picture").toBase64()}, std::pair{"half a picture", cut}}) {
        SCOPED_TRACE(name);
        // Emptying the cache makes the first visit download all three pictures.
        QDir(QXFaultRepairDAO::cacheDirectory()).removeRecursively();
        // The bad body is scripted for one request, so the next visit gets the double's real
        // picture.
        service->script("GET", rest("newbusi/fault/attach/P00000002"), sd::Reply::text(text), 1);
        auto* list = openList();
        service->clearRequests();
        ASSERT_TRUE(openRow(list, 0));
        EXPECT_EQ(faultCalls(), (QStringList{"GET attach/P00000001", "GET attach/P00000002", "GET attach/P00000003"}));
        EXPECT_TRUE(QXFaultRepairDAO::isExitstImageFile("P00000001"));
        EXPECT_FALSE(QXFaultRepairDAO::isExitstImageFile("P00000002"));
        back();
        ASSERT_TRUE(awaitIdle(list));
        service->clearRequests();
        ASSERT_TRUE(openRow(list, 0));
        // The second visit requests only the picture that was not cached the first time. Now it is
        // cached and all three decode.
        EXPECT_EQ(faultCalls(), QStringList{"GET attach/P00000002"});
        EXPECT_TRUE(QXFaultRepairDAO::isExitstImageFile("P00000002"));
        const QList<QImage> strip = stripImages("scrollview_images");
        ASSERT_EQ(strip.size(), 3);
        for (const QImage& picture : strip) EXPECT_FALSE(picture.isNull());
        back();
        ASSERT_TRUE(awaitIdle(list));
    }
}
