/*
 * Drives the application list page, the business menu and the moves between them against the
 * service double that ServicePagesTest sets up. openList opens the list page and waits for it to
 * settle, saveOne files one complete application through the DAO so the next list request returns
 * it, and rows reads what the table shows as "text|detail" strings. The tests cover how an
 * application's time and details are written, the hint of an empty list, a single record and a
 * failed reload, the cover that stands in for a list that does not come, and the page each menu
 * button leads to.
 */
#include "AppDelegate.h"
#include "FailureReply.h"
#include "Label.h"
#include "QXBusiAcceptDAO.h"
#include "QXBusiList2ViewController.h"
#include "QXBusinessListViewController.h"
#include "QXLoadRetry.h"
#include "QXNetRequest.h"
#include "ServicesTestSupport.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "View.h"

class ListAndMenuTest : public ServicePagesTest {
protected:
    // The page comes back even when it does not settle; that failure is recorded by the
    // expectation, so the caller still gets a pointer to check.
    QXBusiList2ViewController* openList() {
        auto* page = open<QXBusiList2ViewController>(QXBusiList2ViewController::kIdentifier);
        EXPECT_TRUE(awaitIdle(page));
        return page;
    }
    // Files an application with every field filled through the DAO and waits on the recorder
    // before returning, since the recorder is the delegate only for this call and lives on the
    // stack.
    void saveOne(const QString& name) {
        QXBusiAcceptDAO dao;
        Recorder r;
        dao.setDelegate(&r);
        dao.SaveData(sessionKey, {{"cons_name", name}, {"mobile", "13912345678"}, {"homephone", ""}, {"province", "990000"},
                                  {"city", "990100"}, {"county", "990101"}, {"township", "99010101"}, {"addr", "a"},
                                  {"cons_sort_code", "01"}, {"cert_type_code", "02"}, {"cert_name", "护照"},
                                  {"cert_no", "E1"}, {"reason", "增容"}});
        EXPECT_TRUE(await(r).contains("succeed"));
    }
    static QStringList rows(QXBusiList2ViewController* page) {
        QStringList out;
        // A missing table and a hidden one both read as no rows, so an empty list and a hidden
        // table cannot be told apart here.
        if (!page->tableview() || page->tableview()->isHidden()) return out;
        // Only the visible cells are read, each as its textLabel and detailTextLabel text joined
        // by "|".
        for (pf::TableViewCell* cell : page->tableview()->visibleCells())
            out << ui::text(pf::viewWithName(cell, QStringLiteral("textLabel"))) + "|" +
                       ui::text(pf::viewWithName(cell, QStringLiteral("detailTextLabel")));
        return out;
    }
};

// A complete value such as "20240612093015" is rewritten as "2024-06-12 09:30:15", while "202406"
// comes back unchanged; the detail puts the four fields on lines joined by CRLF, with the
// applicant's label padded by three spaces.
TEST(ApplicationListRules, CreateTimeIsRewrittenOnlyWhenComplete) {
    EXPECT_EQ(QXBusiList2ViewController::timeText("20240612093015"), "2024-06-12 09:30:15");
    EXPECT_EQ(QXBusiList2ViewController::timeText("202406"), "202406");
    EXPECT_EQ(QXBusiList2ViewController::detailText({{"createtime", "20240612093015"}, {"cons_name", "王芳"},
                                                     {"mobile", "139"}, {"appno", "SQ1"}}),
              "申请时间：2024-06-12 09:30:15\r\n   申请人：王芳\r\n联系电话：139\r\n申请编号：SQ1");
}

TEST_F(ListAndMenuTest, AnEmptyListShowsTheHintAndASubmittedApplicationAppearsOnReturn) {
    auto* page = openList();
    const sd::Request* sent = last("business/acceptlist/1");
    ASSERT_TRUE(sent);
    auto* hint = ui::find<pf::Label>("lb_hint");
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), "点击右上角“申请”用电");
    EXPECT_TRUE(rows(page).isEmpty());

    // Showing the menu page and opening the list again makes the list ask the service anew, so the
    // saved application shows and the hint goes.
    saveOne("王芳");
    showPage("id_QXBusinessListViewController");
    openList();
    EXPECT_FALSE(hint->isVisible());
    // Made at the test clock's start.
    EXPECT_EQ(rows(page), QStringList{"申请原因：增容|申请时间：2026-06-15 10:00:00\r\n   申请人：王芳\r\n联系电话：13912345678\r\n申请编号：SQ2024000001"});
    saveOne("李雷");
    showPage("id_QXBusinessListViewController");
    openList();
    EXPECT_EQ(rows(page).size(), 2);
    // No label text is cut, and each shown detail label draws its four lines in full.
    EXPECT_EQ(ui::cutTexts(page->view()), QStringList());
    for (QWidget* detail : page->view()->findChildren<QWidget*>("detailTextLabel"))
        if (pf::isShown(detail)) { EXPECT_EQ(ui::drawnLines(detail), 4); }
    // Only one hint label however often the list is shown.
    EXPECT_EQ(page->view()->findChildren<pf::Label*>("lb_hint").size(), 1);
}

TEST_F(ListAndMenuTest, ASingleRecordIsAListOfOneAndAFailureChangesNothing) {
    // The reply holds one bussiness element on its own, not in a list; it still reads as one row,
    // and its incomplete createtime "2024" is shown as it came.
    service->script("GET", rest("business/acceptlist/{id}"),
                    sd::Reply::xml("<response><result>succeed</result><bussiness><reason>过户</reason>"
                                   "<createtime>2024</createtime><appno>A9</appno></bussiness></response>"), 1);
    auto* page = openList();
    ASSERT_EQ(rows(page).size(), 1);
    EXPECT_TRUE(rows(page).first().startsWith("申请原因：过户|申请时间：2024\r\n"));
    // With the result forced to systemerror the next load fails; the row already shown stays and
    // no alert appears.
    busi->setForcedResult("systemerror");
    showPage("id_QXBusinessListViewController");
    openList();
    EXPECT_EQ(rows(page).size(), 1);
    EXPECT_TRUE(alertsText().isEmpty());
}

// A list that does not come says so where the rows would be; a tap asks again. The
// hint of an empty list comes only with the service's own empty list.
TEST_F(ListAndMenuTest, AFailedListSaysSoAndATapLoadsItAgain) {
    // Every failure the double can make, plus a reply that reads but carries systemerror, traced
    // under the Unreadable name.
    QList<std::pair<sd::Failure, sd::Reply>> failures;
    for (sd::Failure f : sd::allFailures()) failures.append({f, sd::failureReply(f)});
    failures.append({sd::Failure::Unreadable, sd::resultWord("systemerror")});
    for (const auto& [failure, reply] : failures) {
        SCOPED_TRACE(sd::failureName(failure));
        // Only one reply is scripted, so the retry after the tap gets the double's own empty list.
        service->script("GET", rest("business/acceptlist/{id}"), reply, 1);
        showPage("id_QXBusinessListViewController");
        // The count before opening lets the NoAnswer case wait for the request this opening sends,
        // not one already made.
        const qsizetype before = service->requestsTo(rest("business/acceptlist")).size();
        auto* page = open<QXBusiList2ViewController>(QXBusiList2ViewController::kIdentifier);
        if (failure == sd::Failure::NoAnswer) {
            // The time-out runs from the send: the clock moves only once the list was asked for.
            ASSERT_TRUE(waitUntil([&] { return service->requestsTo(rest("business/acceptlist")).size() > before; }));
            runUntilIdle();
            advance(QXNetRequest::kPostTimeout + 1);
        }
        ASSERT_TRUE(awaitIdle(page));
        QWidget* cover = ui::find(QString::fromLatin1(QXLoadRetry::kCoverName));
        ASSERT_TRUE(cover && pf::isShown(cover));
        EXPECT_EQ(ui::text(cover), QXLoadRetry::kCoverText);
        EXPECT_EQ(ui::frame(cover).top(), 64);
        // The tap asks again; the empty list that comes back hides the cover and shows the hint,
        // with no alert.
        ASSERT_TRUE(ui::tap(cover));
        ASSERT_TRUE(awaitIdle(page));
        EXPECT_FALSE(pf::isShown(cover));
        EXPECT_TRUE(ui::find<pf::Label>("lb_hint")->isVisible());
        EXPECT_TRUE(alertsText().isEmpty());
    }
}

TEST_F(ListAndMenuTest, MenuListAndFormLeadWhereTheyShould) {
    open<QXBusinessListViewController>(QXBusinessListViewController::kIdentifier);
    const struct { const char* tap; const char* target; } steps[] = {
        {"btn_busiapply", "id_QXBusiList2ViewController"},
        {"btn_apply", "id_QXBusiAcceotViewController"},
        {"leftButton", "id_QXBusiList2ViewController"},
        {"leftButton", "id_QXBusinessListViewController"},
        {"btn_netbuyelec", "id_QXNetApplyEleViewController"},
        {"btn_back", "id_QXBusinessListViewController"},
        {"btn_back", "id_RootViewController"},
    };
    // Each step expects exactly one hub call, to the named page; advance(1) and awaiting the root
    // page let the move finish before the next tap.
    for (const auto& s : steps) {
        hubCalls.clear();
        ASSERT_TRUE(ui::tap(QString::fromLatin1(s.tap))) << s.tap;
        EXPECT_EQ(hubCalls, QStringList{QString::fromLatin1(s.target)}) << s.tap;
        advance(1);
        awaitIdle(rootPage());
    }
}
