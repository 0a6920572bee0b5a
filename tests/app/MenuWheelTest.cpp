#include <QtMath>
#include "Animation.h"
#include "ImageView.h"
#include "QXArcViewnew.h"
#include "QxTest.h"
#include "View.h"
#include "ViewFrame.h"

namespace {

struct TagListener : QObject, OnImageButtonTouchUpInsideDelegate {
    QList<long long> tags;
    void onImageTouchUpInside(long long tag) override { tags << tag; }
};

class MenuWheelTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        host = std::make_unique<pf::View>(QRectF(0, 0, 320, 568));
        host->show();
        wheel = new QXArcViewnew(QRectF(0, 312.4, 320, 227.2), QPointF(160, -142), 255.6, host.get());
    }
    void TearDown() override {
        host.reset();
        pf::Animation::setEnabled(false);
        QxTest::TearDown();
    }
    void fill() {
        QList<waitshow> items;
        for (unsigned tag = 90; tag <= 94; ++tag)
            items.append({QStringLiteral("item%1").arg(tag), "N", "icon.png", "", QStringLiteral("t%1").arg(tag), tag});
        wheel->setAllChoseView(items);
    }
    // Where tile i's centre lies for a turn of `angle` radians.
    QPointF place(int i, double angle) const {
        const double theta = qDegreesToRadians(15.0 * i) + angle + QXArcViewnew::kFirstTileRadians;
        return QPointF(160 + 255.6 * qSin(theta), -142 - 255.6 * qCos(theta));
    }
    std::unique_ptr<pf::View> host;
    QXArcViewnew* wheel;
};

TEST_F(MenuWheelTest, NoItemsBuildNothingAndKeepTheRedBackground) {
    wheel->drawView();
    EXPECT_TRUE(wheel->arrViews().isEmpty());
    EXPECT_EQ(wheel->runningSpins(), 0);
    EXPECT_EQ(pf::backgroundColor(wheel), QColor(Qt::red));
}

TEST_F(MenuWheelTest, OpeningSpinTurnsOnceAndALittleOnTheClock) {
    pf::Animation::setEnabled(true);
    fill();
    wheel->drawView();
    ASSERT_EQ(wheel->arrViews().size(), 5);
    EXPECT_EQ(wheel->dividangle(), 15);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pf::center(wheel->arrViews()[i]), place(i, 0));
    advance(1.0);
    EXPECT_EQ(wheel->runningSpins(), 1);
    advance(1.45);
    EXPECT_EQ(wheel->runningSpins(), 0);
    EXPECT_NEAR(wheel->angle(), 6.2938, 1e-4); // 48 steps
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(pf::center(wheel->arrViews()[i]).x(), place(i, wheel->angle()).x(), 1e-6);
        EXPECT_NEAR(pf::center(wheel->arrViews()[i]).y(), place(i, wheel->angle()).y(), 1e-6);
    }
}

TEST_F(MenuWheelTest, WithAnimationsOffTheOpeningEndsAtOnceWhereTheSpinWould) {
    fill();
    wheel->drawView();
    EXPECT_EQ(wheel->runningSpins(), 0);
    EXPECT_NEAR(qRadiansToDegrees(wheel->angle()) - 360, 0.61, 0.005);
}

TEST_F(MenuWheelTest, IconsReportTheirTagsOnlyToALiveDelegate) {
    fill();
    wheel->drawView();
    wheel->setDidOpenspin(false);
    auto listener = std::make_unique<TagListener>();
    wheel->setDelegate(listener.get());
    for (int tag = 90; tag <= 94; ++tag) wheel->UesrClicked(pf::viewWithTag(wheel, tag));
    EXPECT_EQ(listener->tags, (QList<long long>{90, 91, 92, 93, 94}));
    listener.reset();
    wheel->UesrClicked(pf::viewWithTag(wheel, 92)); // gone: nothing is called
    EXPECT_EQ(wheel->delegate(), nullptr);
}

TEST_F(MenuWheelTest, ChangeSkinRenamesIconsByTag) {
    fill();
    wheel->drawView();
    wheel->AllChoseView()[2].showimagename = QStringLiteral("missing.png");
    auto* icon = qobject_cast<pf::ImageView*>(pf::viewWithTag(wheel, 92));
    ASSERT_NE(icon, nullptr);
    wheel->ChangeSkin();
    EXPECT_TRUE(icon->image().isNull());
}

// A finger farther out than twice the radius clamps to the end of the arc cosine:
// the step stays a number and the tiles stay where they can be seen.
TEST_F(MenuWheelTest, FingerStepIsClampedIntoTheArcCosine) {
    const double far = wheel->fingerStep(160 + 3 * 255.6, 160);
    EXPECT_FALSE(std::isnan(far));
    EXPECT_NEAR(far, 2 * (0 - M_PI / 2), 1e-9);
    EXPECT_NEAR(wheel->fingerStep(-2000, 160), 2 * (M_PI - M_PI / 2), 1e-9);
    EXPECT_NEAR(wheel->fingerStep(160, 160), 0, 1e-12);
}


// The wheel does not clip: a tile turned past its edge shows whole and takes taps there.
TEST_F(MenuWheelTest, ATileTurnedPastTheWheelsEdgeShowsWholeAndTakesTaps) {
    // The home page's circle, on a wheel 40 points narrower at each side.
    delete wheel;
    wheel = new QXArcViewnew(QRectF(40, 312.4, 240, 227.2), QPointF(120, -142), 255.6, host.get());
    fill();
    wheel->drawView();
    TagListener listener;
    wheel->setDelegate(&listener);
    wheel->repositionImagesWithDelta(qDegreesToRadians(60.0) - wheel->angle()); // the first tile at 210 degrees
    QWidget* tile = wheel->arrViews().first();
    const QRectF inHost = QRectF(pf::convertPoint(QPointF(0, 0), tile, host.get()), pf::size(tile));
    ASSERT_LT(inHost.left(), 40 - 20) << "the tile lies mostly beyond the wheel's left edge";
    ASSERT_GE(inHost.left(), 0);
    // Its caption is drawn where it lies, beyond the wheel too.
    const QImage shot = host->grab().toImage();
    int ink = 0;
    for (int x = int(inHost.left()); x < 40; ++x)
        for (int y = int(inHost.top()) + 60; y < int(inHost.top()) + 80; ++y) ink += qGray(shot.pixel(x, y)) < 200;
    EXPECT_GT(ink, 0);
    ASSERT_TRUE(ui::tap(pf::viewWithTag(wheel, 90)));
    EXPECT_EQ(listener.tags, QList<long long>{90});
}

} // namespace
