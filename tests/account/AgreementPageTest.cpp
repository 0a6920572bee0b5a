/*
 * Tests the agreement page against the content service double. A stored ten-character agreement is
 * shown with no fetch. A stored nine-character text is shown under the waiting overlay while a
 * fetch with ctype agreement and version 0 replaces it. A failed fetch raises an alert, keeps the
 * stored text and lets the back button return to registration.
 */
#include "AccountPagesTestSupport.h"
#include "QXAgreementViewController.h"
#include "QXBaseDAO.h"
#include "QXContetnManageDAO.h"
#include "QXWaitingOverlay.h"
#include "TextView.h"
#include "View.h"

namespace {

class AgreementPageTest : public AccountPageTest {
protected:
    // The text is stored Base64-encoded through the DAO helper, which is the form the page reads
    // back.
    static void store(const QString& text) { QXContetnManageDAO().insertAgreement(QXBaseDAO::stringToBase64String(text)); }
    // Counts the requests the double has received on the content path.
    qsizetype contentRequests() const { return service->requestsTo(sd::ContentService::kContentPath).size(); }
    QXAgreementViewController* openAndAwait() {
        auto* page = open<QXAgreementViewController>("id_QXAgreementViewController");
        // A null page skips the wait; callers assert on the returned pointer.
        if (page) {
            EXPECT_TRUE(awaitReply(page));
        }
        return page;
    }
};

TEST_F(AgreementPageTest, AStoredAgreementIsShownAtOnceAndNothingIsFetched) {
    store(QStringLiteral("一二三四五六七八九十"));
    auto* page = openAndAwait();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->txtAgreement()->text(), "一二三四五六七八九十");
    EXPECT_EQ(contentRequests(), 0);
    EXPECT_EQ(ui::frame(page->txtAgreement()), QRectF(10, 72, 300, 496));
    EXPECT_FALSE(page->txtAgreement()->isEditable());
}

TEST_F(AgreementPageTest, AShortStoredTextIsShownThenReplacedByTheFetchedOne) {
    store(QStringLiteral("一二三四五六七八九"));
    auto* page = open<QXAgreementViewController>("id_QXAgreementViewController");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->txtAgreement()->text(), "一二三四五六七八九");
    EXPECT_TRUE(QXWaitingOverlay::isShown(page->view()));
    ASSERT_TRUE(awaitReply(page));

    EXPECT_EQ(contentRequests(), 1);
    EXPECT_EQ(service->lastRequest()->queryItem("ctype"), "agreement");
    EXPECT_EQ(service->lastRequest()->queryItem("version"), "0");
    // The fetched text is the agreement the content double serves.
    EXPECT_EQ(page->txtAgreement()->text(), content->agreement);
    EXPECT_EQ(alertsText(), QString());
    // The page is kept: a later visit fetches nothing and shows the text as it was left.
    showPage("id_QXRegViewController");
    // Returning to the page yields the same controller object, with no new fetch.
    EXPECT_EQ(openAndAwait(), page);
    EXPECT_EQ(contentRequests(), 1);
}

TEST_F(AgreementPageTest, AFailedFetchSaysSoAndKeepsTheText) {
    store(QStringLiteral("短"));
    // The double drops the connection for the content request, so the fetch fails.
    service->script("GET", sd::ContentService::kContentPath, sd::Reply::closeConnection());
    auto* page = openAndAwait();
    ASSERT_TRUE(page);
    EXPECT_TRUE(ui::alerts().contains("提示信息|未获取到注册协议，请返回重试！|确定")) << alertsText().toStdString();
    EXPECT_EQ(page->txtAgreement()->text(), "短");
    closeAlerts();
    ASSERT_TRUE(ui::tap("btn_header_return"));
    EXPECT_STREQ(rootPage()->metaObject()->className(), "QXRegViewController");
}

} // namespace
