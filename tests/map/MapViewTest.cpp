/*
 * Drives the map view through its public calls. A fixture builds a 320×400 map centred on one
 * coordinate at zoom 15, with a delegate that appends one string per callback, so each expected
 * list pins which callbacks fire and in what order. The tests cover panning, placing and reusing
 * annotation views, selection by tap or by code, and the cap on the reuse queue. A last test
 * checks image rotation on its own, without the fixture.
 */
#include <QTest>
#include "ImageRotation.h"
#include "MapAnnotation.h"
#include "MapAnnotationView.h"
#include "MapView.h"
#include "QxTest.h"
#include "ViewFrame.h"

using namespace qxmap;

namespace {

struct Spot : MapAnnotation {
    explicit Spot(GeoCoordinate c, QString t = {}) : c_(c), t_(std::move(t)) {}
    GeoCoordinate coordinate() const override { return c_; }
    QString title() const override { return t_; }
    GeoCoordinate c_;
    QString t_;
};

struct Listener : MapViewDelegate {
    QStringList calls;
    // Tries the "spot" reuse queue first and builds a 20×20 view with a callout only when the
    // queue is empty, logging which path ran so tests can count reuse.
    MapAnnotationView* viewForAnnotation(MapView* map, const std::shared_ptr<MapAnnotation>& a) override {
        auto* v = map->dequeueReusableAnnotationView("spot");
        calls << (v ? "reused" : "made");
        if (!v) {
            v = new MapAnnotationView(a, "spot");
            pf::setSize(v, QSizeF(20, 20));
            v->setCanShowCallout(true);
        }
        return v;
    }
    void didSelectAnnotationView(MapView*, MapAnnotationView* v) override { calls << "select:" + v->annotation()->title(); }
    void didDeselectAnnotationView(MapView*, MapAnnotationView* v) override { calls << "deselect:" + v->annotation()->title(); }
    void annotationViewForBubbleTapped(MapView*, MapAnnotationView* v) override { calls << "bubble:" + v->annotation()->title(); }
};

class MapViewTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        map = std::make_unique<MapView>();
        pf::setFrame(map.get(), 0, 0, 320, 400);
        map->setDelegate(&listener);
        // This coordinate is the centre, so it maps to the frame's midpoint (160, 200), which the
        // tests below start from.
        map->setCenterCoordinate({30.59, 114.30});
        map->setZoomLevel(15);
        map->show();
    }
    void TearDown() override {
        map.reset();
        QxTest::TearDown();
    }
    Listener listener;
    std::unique_ptr<MapView> map;
};

} // namespace

TEST_F(MapViewTest, PanningMovesTheCentreByTheDraggedPoints) {
    const QPointF before = map->pointForCoordinate({30.59, 114.30});
    EXPECT_NEAR(before.x(), 160, 1e-6);
    EXPECT_NEAR(before.y(), 200, 1e-6);
    // The content moves with the drag, so the centred coordinate goes from (160, 200) to (200,
    // 175), and coordinateForPoint must undo pointForCoordinate.
    map->panBy({40, -25});
    const QPointF after = map->pointForCoordinate({30.59, 114.30});
    EXPECT_NEAR(after.x(), 200, 1e-6);
    EXPECT_NEAR(after.y(), 175, 1e-6);
    const GeoCoordinate back = map->coordinateForPoint(after);
    EXPECT_NEAR(back.latitude, 30.59, 1e-9);
    EXPECT_NEAR(back.longitude, 114.30, 1e-9);
    // A zoom above the maximum is clamped, not stored as given.
    map->setZoomLevel(30);
    EXPECT_EQ(map->zoomLevel(), MapView::kMaxZoom);
}

TEST_F(MapViewTest, AnnotationViewsSitOnTheirPointsAndAreReused) {
    auto a = std::make_shared<Spot>(GeoCoordinate{30.59, 114.30}, "甲");
    auto b = std::make_shared<Spot>(GeoCoordinate{30.591, 114.301}, "乙");
    map->addAnnotations({a, b});
    MapAnnotationView* va = map->viewForAnnotation(a.get());
    ASSERT_TRUE(va);
    // Annotation a sits on the centre coordinate, so its view is centred on the midpoint; a (10,
    // 10) pan then puts it at (170, 210).
    EXPECT_EQ(pf::center(va), QPointF(160, 200));
    map->panBy({10, 10});
    EXPECT_NEAR(pf::center(va).x(), 170, 1e-6);
    EXPECT_NEAR(pf::center(va).y(), 210, 1e-6);

    // Removing a sends its view to the reuse queue, so adding the third spot logs "reused" after
    // the two "made" entries.
    map->removeAnnotation(a);
    EXPECT_EQ(map->annotations().size(), 1);
    map->addAnnotation(std::make_shared<Spot>(GeoCoordinate{30.5, 114.2}, "丙"));
    EXPECT_EQ(listener.calls, (QStringList{"made", "made", "reused"}));
}

TEST_F(MapViewTest, TappingSelectsTappingTheMapDeselectsAndTheBubbleReports) {
    auto a = std::make_shared<Spot>(GeoCoordinate{30.59, 114.30}, "甲");
    map->addAnnotation(a);
    ASSERT_TRUE(ui::tap(map->viewForAnnotation(a.get())));
    ASSERT_TRUE(map->bubble());
    EXPECT_EQ(ui::text(map->bubble()), "甲");
    ASSERT_TRUE(ui::tap(map->bubble()));
    map->deselectAnnotation(a.get());
    EXPECT_FALSE(map->bubble());
    map->selectAnnotation(a.get());
    QTest::mouseClick(map.get(), Qt::LeftButton, {}, QPoint(20, 380));
    // mid(1) skips the "made" entry from adding the annotation. Selecting and deselecting in code
    // notify the delegate just as taps do, and the click at (20, 380) hits empty map, which
    // deselects.
    EXPECT_EQ(listener.calls.mid(1), (QStringList{"select:甲", "bubble:甲", "deselect:甲", "select:甲", "deselect:甲"}));
}

TEST_F(MapViewTest, RemovedViewsWaitForReuseOnlyUpToALimit) {
    QList<std::shared_ptr<MapAnnotation>> spots;
    for (int i = 0; i < 100; ++i) spots << std::make_shared<Spot>(GeoCoordinate{30.59, 114.30 + i * 1e-4});
    map->addAnnotations(spots);
    // All 100 views are offered to the reuse queue; runUntilIdle lets deferred deletion of those
    // beyond the cap happen before counting.
    map->removeAnnotations(spots);
    runUntilIdle();
    int waiting = 0;
    while (map->dequeueReusableAnnotationView("spot")) ++waiting;
    // The queue holds at most 64 views and the rest are destroyed.
    EXPECT_EQ(waiting, 64);
    EXPECT_LE(map->findChildren<MapAnnotationView*>().size(), 64);
}

TEST(ImageRotationTest, TurnsClockwiseKeepingSizeAndScale) {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixelColor(10, 1, Qt::red); // top middle
    QPixmap source = QPixmap::fromImage(image);
    source.setDevicePixelRatio(2);
    const QPixmap turned = ImageRotation::imageRotatedByDegrees(source, 90);
    // Rotation keeps the pixel size and the device pixel ratio of 2.
    EXPECT_EQ(turned.size(), source.size());
    EXPECT_EQ(turned.devicePixelRatio(), 2);
    const QImage out = turned.toImage();
    int redX = -1, redY = -1;
    // The scan keeps the last red pixel in row order. A quarter turn clockwise sends (10, 1) to
    // about (18, 10), and the tolerances allow for smoothing.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (out.pixelColor(x, y).red() > 100 && out.pixelColor(x, y).alpha() > 100) redX = x, redY = y;
    EXPECT_GE(redX, 16); // now at the right middle
    EXPECT_NEAR(redY, 10, 2);
}
