/*
 * Exercises the view-tree helpers on a shown window: tag search, lookup by object name or tag
 * text, subview order and removal, visibility and transparency, and the text each kind of view
 * shows. The fixture makes the window key and visible before it creates a full-size root view. As
 * a result, every view a test adds is created under a window that is already on screen.
 */
#include "QxTest.h"
#include "QtPrinters.h"
#include "Button.h"
#include "Label.h"
#include "View.h"
#include "ViewFrame.h"
#include "Touch.h"
#include "Window.h"

namespace {
class ViewTreeTest : public QxTest {
protected:
    pf::Window window;
    pf::View* root = nullptr;
    void SetUp() override {
        QxTest::SetUp();
        // Showing the window first is what the 'late' child check relies on: children created
        // afterwards become visible without an explicit show.
        window.makeKeyAndVisible();
        root = new pf::View(QRectF(0, 0, 320, 568), &window);
    }
};
}

TEST_F(ViewTreeTest, ViewWithTagSearchesDepthFirstSelfIncluded) {
    pf::setTag(root, 7);
    auto* a = new pf::View(root);
    auto* a1 = new pf::View(a);
    auto* b = new pf::View(root);
    pf::setTag(a1, 5);
    pf::setTag(b, 5);
    pf::setTag(a, 9);
    EXPECT_EQ(pf::viewWithTag(root, 7), root);      // the view itself first
    // The search runs depth-first in drawing order, so a1 under a is found before its later
    // sibling b.
    EXPECT_EQ(pf::viewWithTag(root, 5), a1);        // the deep one in the earlier branch wins
    EXPECT_EQ(pf::viewWithTag(b, 5), b);
    EXPECT_EQ(pf::viewWithTag(root, 0), nullptr);   // untagged views are 0, but root is 7
    EXPECT_EQ(pf::viewWithTag(a, 0), nullptr);
    EXPECT_EQ(pf::viewWithTag(root, 42), nullptr);
    EXPECT_EQ(pf::viewWithTag(nullptr, 5), nullptr);
    // After b and then a are raised, root's drawing order is b, a, so b is visited first.
    b->raise(); // drawing order decides the order of the search, as on the phone
    a->raise();
    EXPECT_EQ(pf::viewWithTag(root, 5), b);
}

TEST_F(ViewTreeTest, FindsByNameOrTagText) {
    auto* field = new pf::Label(root);
    field->setObjectName("tf_useraccount");
    pf::setTag(field, 1001);
    EXPECT_EQ(pf::findView(&window, "tf_useraccount"), field);
    EXPECT_EQ(pf::findView(&window, "1001"), field);
    EXPECT_EQ(pf::findView(&window, "nothing"), nullptr);
    EXPECT_EQ(ui::find("tf_useraccount"), field);
    EXPECT_EQ(ui::find<pf::Label>(1001), field);
}

TEST_F(ViewTreeTest, SubviewsInDrawingOrderAndRemoval) {
    auto* a = new pf::View(root);
    auto* b = new pf::Label(root);
    EXPECT_EQ(pf::subviews(root), (QList<QWidget*>{a, b}));
    a->raise();
    EXPECT_EQ(pf::subviews(root), (QList<QWidget*>{b, a}));
    pf::setTag(a, 3);
    // removeFromSuperview detaches the view at once, so the very next search and subview list no
    // longer see it.
    pf::removeFromSuperview(a);
    EXPECT_EQ(pf::viewWithTag(root, 3), nullptr); // gone at once
    EXPECT_EQ(pf::subviews(root), QList<QWidget*>{b});
}

TEST_F(ViewTreeTest, ChildrenShowWithTheirParentUnlessHidden) {
    auto* late = new pf::View(QRectF(1, 2, 3, 4), root); // made after the window is on screen
    EXPECT_TRUE(late->isVisible());
    EXPECT_FALSE(pf::isHidden(late));
    pf::setHidden(late, true);
    EXPECT_TRUE(pf::isHidden(late));
    EXPECT_FALSE(pf::isShown(late));

    auto* loose = new pf::View(QRectF(5, 6, 7, 8));
    // addSubview parents and shows a view that was made without a parent, keeps its frame and puts
    // it last in drawing order.
    pf::addSubview(root, loose);
    EXPECT_TRUE(loose->isVisible());
    EXPECT_EQ(pf::frame(loose), QRectF(5, 6, 7, 8));
    EXPECT_EQ(pf::subviews(root).last(), loose);

    pf::setAlpha(loose, 0);
    EXPECT_FALSE(pf::isShown(loose)); // fully transparent views are not seen, nor touched
    EXPECT_FALSE(pf::Touch::tap(loose));
}

TEST_F(ViewTreeTest, DisplayedTextOfEachKindOfView) {
    auto* label = new pf::Label(root);
    label->setText("电费");
    auto* button = new pf::Button(root);
    button->setTitle("登录");
    // A button keeps one title per state, and displayedText reports the title of the current
    // state; it returns nullopt for a view that shows no text.
    button->setTitle("选中", pf::Button::Selected);
    auto* plain = new pf::View(root);
    EXPECT_EQ(pf::displayedText(label), QString("电费"));
    EXPECT_EQ(pf::displayedText(button), QString("登录"));
    button->setSelected(true);
    EXPECT_EQ(pf::displayedText(button), QString("选中"));
    EXPECT_EQ(pf::displayedText(plain), std::nullopt);
}
