#include "ImageView.h"
#include "PageShowViewController.h"
#include "ScrollView.h"
#include "Touch.h"
#include "View.h"
#include "ViewFrame.h"
#include "AppTestSupport.h"

namespace {

constexpr double W = 320;
constexpr double H = 568;
const QString kGuide = "id_PageShowViewController";
const QString kAbout = "id_QXAboutViewController";
const QString kLogin = "id_LoginViewController";
const QString kShell = "id_RootViewController";

class GuidePageTest : public AppPagesTest {
protected:
    void SetUp() override {
        AppPagesTest::SetUp();
        prepareHub();
        for (const QString& id : {kAbout, kLogin, kShell}) registerStandIn(id);
    }
    // Looks the scroll view up by tag under the current root, so it finds nothing once another
    // page has become root.
    static pf::ScrollView* scroll() {
        return qobject_cast<pf::ScrollView*>(pf::viewWithTag(root()->view(), PageShowViewController::kScrollTag));
    }
    // A user's drag on beyond the last image.
    static void dragPastTheEnd() {
        QString error;
        // 4 * W + 60 = 1340 is 60 points past 1280, the offset at which the fifth image fills the
        // screen.
        EXPECT_TRUE(pf::Touch::scroll(scroll(), QPointF(4 * W + 60, 0), &error)) << error.toStdString();
    }
};

} // namespace

TEST_F(GuidePageTest, FiveImagesSideBySide) {
    show(kGuide, "id_LoadingViewController");
    auto* guide = qobject_cast<PageShowViewController*>(root());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(pf::backgroundColor(guide->view()), QColor(36, 36, 36));
    pf::ScrollView* s = scroll();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pf::frame(s), QRectF(0, 0, W, H));
    EXPECT_EQ(s->contentSize(), QSizeF(5 * W, H));
    EXPECT_TRUE(s->isPagingEnabled());
    const QList<QWidget*> images = pf::subviews(s);
    ASSERT_EQ(images.size(), 5);
    for (int i = 0; i < 5; ++i) {
        auto* image = qobject_cast<pf::ImageView*>(images[i]);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(pf::frame(image), QRectF(W * i, 0, W, H));
        EXPECT_FALSE(image->image().isNull()) << "h" << i + 1 << ".png";
    }
}

TEST_F(GuidePageTest, LeavesOnceAndOnlyBeyondTheLastImage) {
    show(kGuide, "id_LoadingViewController");
    auto* guide = root();
    // 4 * W = 1280 shows the fifth image exactly and is not beyond it, so the root must stay the
    // guide.
    scroll()->setContentOffset(QPointF(4 * W, 0)); // the fifth image itself
    EXPECT_EQ(root(), guide);
    asked.clear();
    transitions.clear();
    auto* guideScroll = scroll();
    dragPastTheEnd();
    // Further events past the end (the view springing back) ask nothing more.
    guideScroll->setContentOffset(QPointF(4 * W + 30, 0));
    // Offsets still past the end must not cause a second request or transition.
    guideScroll->setContentOffset(QPointF(4 * W + 10, 0));
    EXPECT_EQ(asked, QStringList{kLogin});
    EXPECT_EQ(transitions, QStringList{"push fromRight 0.4"});
    EXPECT_EQ(root()->objectName(), kLogin);

    // The next showing starts at the first image and may leave again.
    show(kGuide, "id_LoadingViewController");
    EXPECT_EQ(root(), guide);
    // A fresh showing resets the offset to the first image, which is what lets the page leave
    // again.
    EXPECT_EQ(scroll()->contentOffset(), QPointF(0, 0));
    asked.clear();
    dragPastTheEnd();
    EXPECT_EQ(asked, QStringList{kLogin});
}

TEST_F(GuidePageTest, LeavesForWhereItCameFromOrBySession) {
    struct Case { QVariant lastpageid; QString sessionKey; QString target; };
    // Shown from the loading page or with no previous page, the key "passengerlogin" or an empty
    // key leads to login and "KEY123" leads to the shell; from the about page the guide returns
    // there whatever the key.
    const Case cases[] = {
        {"id_LoadingViewController", "passengerlogin", kLogin},
        {"id_LoadingViewController", "KEY123", kShell},
        {QVariant(), QString(), kLogin},
        {QVariant(), "KEY123", kShell},
        {kAbout, "passengerlogin", kAbout},
        {kAbout, "KEY123", kAbout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.lastpageid.toString() + " " + c.sessionKey).toStdString());
        app()->setSessionKey(c.sessionKey);
        show(kGuide, c.lastpageid);
        asked.clear();
        dragPastTheEnd();
        EXPECT_EQ(asked, QStringList{c.target});
    }
}
