#include "Image.h"
#include "ImageView.h"
#include "QXChangeSkinsViewController.h"
#include "UserDefaults.h"
#include "View.h"
#include "AppTestSupport.h"

namespace {

const QString kSkins = "id_QXChangeSkinsViewController";
const QColor kBlue(37, 136, 214);
const QColor kGreen(78, 172, 53);

class SkinPageTest : public AppPagesTest {
protected:
    void SetUp() override {
        AppPagesTest::SetUp();
        prepareHub();
        registerStandIn("id_RootViewController");
    }
    static pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
    static QXChangeSkinsViewController* page() { return qobject_cast<QXChangeSkinsViewController*>(root()); }
    static QColor header() { return pf::backgroundColor(ui::find("view_headerbackView")); }
    // Which mark each choice shows: "ok", "other" or "" (none).
    static QString mark(const QString& name) {
        const QImage shown = ui::find<pf::ImageView>(name)->image().toImage();
        if (shown.isNull()) return "";
        if (shown == pf::Image::named("blueChose_ok.png").toImage()) return "ok";
        if (shown == pf::Image::named("icon_del.png").toImage()) return "other";
        // "?" marks an image that matches neither named image, so an unexpected picture fails the
        // comparison instead of passing as no mark.
        return "?";
    }
};

} // namespace

TEST_F(SkinPageTest, ChoosingGreenTakesEffectAtOnceAndLasts) {
    app()->restoreSession();
    show(kSkins);
    ASSERT_NE(page(), nullptr);
    // At first the page marks tag 3001 and shows the blue header; tapping 3002 below turns the
    // skin, the default, the header and both marks to green.
    EXPECT_EQ(page()->currentSkinTag(), 3001);
    EXPECT_EQ(header(), kBlue);
    EXPECT_EQ(mark("image_blue"), "ok");
    EXPECT_EQ(mark("image_green"), "other");

    ASSERT_TRUE(ui::tap(3002));
    EXPECT_EQ(app()->currentSkin(), "green");
    EXPECT_EQ(defaults().stringForKey("newhydchoseskins"), "green");
    EXPECT_EQ(page()->currentSkinTag(), 3002);
    EXPECT_EQ(header(), kGreen);
    EXPECT_EQ(mark("image_blue"), "other");
    EXPECT_EQ(mark("image_green"), "ok");

    // The chosen skin again writes nothing.
    defaults().removeObjectForKey("newhydchoseskins");
    ASSERT_TRUE(ui::tap(3002));
    EXPECT_FALSE(defaults().hasKey("newhydchoseskins"));
    defaults().setString("green", "newhydchoseskins");

    // Back to the shell and in again: the same page, still green.
    QXChangeSkinsViewController* kept = page();
    ASSERT_TRUE(ui::tap("btn_back"));
    EXPECT_EQ(asked.last(), "id_RootViewController");
    EXPECT_EQ(root()->objectName(), "id_RootViewController");
    show(kSkins);
    // The same pointer shows that the page is kept between visits, not rebuilt.
    EXPECT_EQ(page(), kept);
    EXPECT_EQ(header(), kGreen);
    EXPECT_EQ(mark("image_green"), "ok");

    // And on the next launch.
    AppDelegate::resetApp();
    app()->restoreSession();
    EXPECT_EQ(app()->currentSkin(), "green");
    EXPECT_EQ(app()->getsetColor(), kGreen);
}

TEST_F(SkinPageTest, AnUnknownSkinMarksNothingUntilTheUserChooses) {
    defaults().setString("purple", "newhydchoseskins");
    app()->restoreSession();
    show(kSkins);
    // A stored name that matches no skin leaves tag 0 and neither choice marked, while the header
    // falls back to blue.
    EXPECT_EQ(page()->currentSkinTag(), 0);
    EXPECT_EQ(header(), kBlue);
    EXPECT_EQ(mark("image_blue"), "");
    EXPECT_EQ(mark("image_green"), "");
    ASSERT_TRUE(ui::tap(3001));
    EXPECT_EQ(app()->currentSkin(), "blue");
    EXPECT_EQ(defaults().stringForKey("newhydchoseskins"), "blue");
    EXPECT_EQ(mark("image_blue"), "ok");
}
