/*
 * Tests the page that lists services from a property list in a grid and opens a tapped item's link
 * in a web page. The fixture starts a local service that answers /life/{page} with a small HTML
 * page and /down by closing the connection. It can write a property list into a temporary
 * directory and point the resource directory there. It then shows a new page as the root of a
 * navigation container on a window. The resource directory is saved in SetUp and restored in
 * TearDown, so a written list never outlives its test.
 */
#include <QPointer>
#include <QFile>
#include <QTemporaryDir>
#include "CollectionView.h"
#include "HeaderView.h"
#include "InteLifeCollectionCell.h"
#include "InteLifeWebController.h"
#include "IntelligentLifeController.h"
#include "Label.h"
#include "NavigationController.h"
#include "Paths.h"
#include "QxTest.h"
#include "ServiceDouble.h"
#include "View.h"
#include "ViewFrame.h"
#include "WebView.h"
#include "Window.h"

namespace {

// Wraps a body in the XML declaration and a plist root, then encodes it as UTF-8 so the Chinese
// captions survive.
QByteArray plist(const QString& body) {
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>").toUtf8();
}
// One item is an array of exactly three strings in the order image, caption, address; the last
// test shows an array of two strings is dropped.
QString item(const QString& image, const QString& caption, const QString& address) {
    return QStringLiteral("<array><string>%1</string><string>%2</string><string>%3</string></array>").arg(image, caption, address);
}

class IntelligentLifeTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        // Port 0 lets the system choose a free port, which is why links are built through
        // address() from baseUrl rather than written out.
        ASSERT_TRUE(service.listen(0));
        service.route("GET", "/life/{page}", [](const sd::Request&) { return sd::Reply::html("<p>life</p>"); });
        service.route("GET", "/down", [](const sd::Request&) { return sd::Reply::closeConnection(); });
        // Kept before any show() can replace it.
        saved = pf::Paths::resourceDirectory();
    }
    void TearDown() override {
        // The window goes first so it never refers to a deleted root; nav is a QPointer, so if the
        // container is already gone, data() is null and the delete does nothing.
        window.reset();
        delete nav.data(); // the window does not own its root page; the container owns its pages
        pf::Paths::setResourceDirectory(saved);
        QxTest::TearDown();
    }
    // The page as the root of a navigation container on a window; `list` replaces the
    // resource list when given.
    IntelligentLifeController* show(const QByteArray& list = {}) {
        // A default argument is a null array and keeps the built-in list; a non-null text such as
        // "not a property list" is written even when it is not XML.
        if (!list.isNull()) {
            QFile file(dir.filePath("IntelligentLife.plist"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(list);
            file.close();
            // Set before the page is created below, so the new page can find the written file.
            pf::Paths::setResourceDirectory(dir.path());
        }
        auto* page = new IntelligentLifeController;
        // Each call tears down the previous window and container in the same order as TearDown, so
        // a test may call show() several times.
        window.reset();
        delete nav.data();
        nav = new pf::NavigationController(page);
        window = std::make_unique<pf::Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Lets layout and appearance finish, so frames and cells are in place when the test reads
        // them.
        runUntilIdle();
        return page;
    }
    QString address(const QString& path) const { return service.baseUrl() + path; }

    sd::ServiceDouble service;
    QTemporaryDir dir;
    QString saved;
    std::unique_ptr<pf::Window> window;
    QPointer<pf::NavigationController> nav;
};

} // namespace

TEST_F(IntelligentLifeTest, ShowsTheResourceListInSectionsOfFourToARow) {
    IntelligentLifeController* page = show();
    pf::CollectionView* grid = page->collectionView();
    EXPECT_EQ(pf::frame(grid), QRectF(0, 0, 320, 504));
    ASSERT_EQ(grid->numberOfSections(), 3);
    EXPECT_EQ(page->titleArray(), (QStringList{"票务", "生活", "出行"}));
    auto* header = qobject_cast<HeaderView*>(grid->supplementaryView(pf::CollectionView::ElementKindSectionHeader, 1));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->titleLabel()->text(), "生活");
    EXPECT_EQ(pf::frame(grid->supplementaryView(pf::CollectionView::ElementKindSectionHeader, 0)), QRectF(0, 0, 320, 36));
    // Section 0's header fills 0 to 36 and its items one row of 80-point cells from 36 to 116, so
    // section 1's header starts at 116.
    EXPECT_EQ(pf::frame(header), QRectF(0, 116, 320, 36));
    EXPECT_EQ(pf::frame(grid->cellForItem({0, 0})), QRectF(0, 36, 80, 80));
    // Section 1's items start at 152, after its header. Item 5 is row 5/4 = 1 and column 5%4 = 1,
    // giving x = 80 and y = 152 + 80 = 232.
    EXPECT_EQ(pf::frame(grid->cellForItem({1, 5})), QRectF(80, 232, 80, 80));
    auto* cell = qobject_cast<InteLifeCollectionCell*>(grid->cellForItem({0, 1}));
    EXPECT_EQ(cell->label()->text(), "机票");
    ASSERT_NE(cell->selectedBackgroundView(), nullptr);
    EXPECT_EQ(pf::backgroundColor(cell->selectedBackgroundView()), QColor(240, 240, 240));
    EXPECT_EQ(grid->cellForItem({1, 5})->selectedBackgroundView(), nullptr) << "a filler has no highlight";
}

TEST_F(IntelligentLifeTest, ItsAppearanceReadiesTheBrowserForItsLinks) {
    int prepared = 0;
    pf::WebView::setPreparation([&prepared] { ++prepared; });
    show();
    // Cleared so no later test calls a lambda that holds a reference to this test's local counter.
    pf::WebView::setPreparation({});
    EXPECT_GT(prepared, 0);
}

TEST_F(IntelligentLifeTest, ATapOpensTheLinkUnlessItsAddressIsBlank) {
    IntelligentLifeController* page =
        show(plist("<array><array>" + item("a.png", "火车票", address("/life/train")) + item("b.png", "占位", "  ") +
                   item("c.png", " ", address("/life/x")) + "</array></array>"));
    pf::CollectionView* grid = page->collectionView();
    ASSERT_TRUE(ui::tap(grid->cellForItem({0, 1})));
    EXPECT_EQ(nav->topViewController(), page) << "a blank address opens nothing";
    EXPECT_TRUE(grid->indexPathsForSelectedItems().isEmpty());

    ASSERT_TRUE(ui::tap(grid->cellForItem({0, 0})));
    auto* web = qobject_cast<InteLifeWebController*>(nav->topViewController());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->title(), "火车票");
    EXPECT_EQ(web->url(), address("/life/train"));
    EXPECT_TRUE(grid->indexPathsForSelectedItems().isEmpty()) << "deselected at once";
    EXPECT_TRUE(web->spinner()->isAnimating());
    ASSERT_TRUE(waitUntil([web] { return !web->webView()->isLoading(); }));
    EXPECT_FALSE(web->spinner()->isAnimating());
    EXPECT_TRUE(pf::isHidden(web->spinner()));
}

TEST_F(IntelligentLifeTest, TheSpinnerStopsWhenTheLoadFails) {
    // /down closes the connection, so the load fails; the checks show the spinner stops and no
    // alert appears.
    IntelligentLifeController* page = show(plist("<array><array>" + item("a.png", "打车", address("/down")) + "</array></array>"));
    ASSERT_TRUE(ui::tap(page->collectionView()->cellForItem({0, 0})));
    auto* web = qobject_cast<InteLifeWebController*>(nav->topViewController());
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(waitUntil([web] { return !web->webView()->isLoading(); }));
    EXPECT_FALSE(web->spinner()->isAnimating());
    EXPECT_TRUE(ui::alerts().isEmpty());
}

TEST_F(IntelligentLifeTest, UnreadableListsShowNothingAndBadItemsAreLeftOut) {
    EXPECT_EQ(show("not a property list")->collectionView()->numberOfSections(), 0);
    // A dictionary at the root also yields no sections.
    EXPECT_EQ(show(plist("<dict><key>a</key><string>b</string></dict>"))->collectionView()->numberOfSections(), 0);
    // The first section keeps its valid item and drops both the two-string array and the bare
    // string. The bare string at the outer level still counts as a section, an empty one, so there
    // are two sections.
    IntelligentLifeController* page = show(plist("<array><array>" + item("a.png", "火车票", address("/life/a")) +
                                                 "<array><string>only two</string><string>x</string></array>"
                                                 "<string>not an item</string></array><string>not a section</string></array>"));
    ASSERT_EQ(page->dataSource().size(), 2);
    EXPECT_EQ(page->dataSource()[0].size(), 1);
    EXPECT_EQ(page->dataSource()[1].size(), 0);
    EXPECT_EQ(page->collectionView()->numberOfItemsInSection(0), 1);
}
