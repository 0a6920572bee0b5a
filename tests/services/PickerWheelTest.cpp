#include <QApplication>
#include <QRegularExpression>
#include <QWheelEvent>
#include "QXBusiAcceotViewController.h"
#include "QXPickerPanel.h"
#include "ServicesTestSupport.h"
#include "Touch.h"
#include "ViewFrame.h"

// The choice panel of the application form as a customer turns it: what the band
// shows when the wheel stops is what 确定 takes, and no row runs into the buttons' strip.
namespace {

class PickerWheelTest : public ServicePagesTest {
protected:
    QXPickerPanel* openBusinessTypes() {
        auto* page = open<QXBusiAcceotViewController>(QXBusiAcceotViewController::kIdentifier);
        EXPECT_TRUE(awaitIdle(page));
        EXPECT_TRUE(ui::tap("btn_busitype"));
        return page->picker();
    }
    static QWidget* wheel() { return ui::find("picker_wheel"); }
    // The row whose centre lies in the band, as the window shows them.
    static QString rowInBand() {
        QWidget* band = ui::find("picker_band");
        const QRectF bandRect(band->mapTo(band->window(), QPoint()), band->size());
        for (int i = 0;; ++i) {
            QWidget* row = ui::find(QStringLiteral("picker_row_%1").arg(i));
            if (!row) return {};
            const QPointF centre = row->mapTo(row->window(), row->rect().center());
            if (bandRect.contains(centre) && !row->visibleRegion().isEmpty()) return ui::text(row);
        }
    }
    // Turns the mouse wheel over the picker (the rows leave the turn to it).
    static void turnMouseWheel(int notches) {
        const QPointF at = wheel()->rect().center();
        QWheelEvent e(at, wheel()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(wheel(), &e);
    }
};

TEST_F(PickerWheelTest, TheRowInTheBandWhenTheWheelStopsIsTheChoice) {
    const struct { const char* how; std::function<void()> turn; int row; } cases[] = {
        {"a drag of two rows", [] { ASSERT_TRUE(pf::Touch::pressDown(wheel())); pf::Touch::moveBy({0, -72}); pf::Touch::liftUp(); }, 2},
        {"a drag of a row and a half and more", [] { ASSERT_TRUE(pf::Touch::pressDown(wheel())); pf::Touch::moveBy({0, -58}); pf::Touch::liftUp(); }, 2},
        {"one notch of the mouse wheel", [] { turnMouseWheel(1); }, 1},
        {"a drag far past the end", [] { ASSERT_TRUE(pf::Touch::pressDown(wheel())); pf::Touch::moveBy({0, -2000}); pf::Touch::liftUp(); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QXPickerPanel* picker = openBusinessTypes();
        ASSERT_TRUE(picker && picker->isShown());
        const int last = int(ui::find("picker_wheel")->findChildren<QWidget*>(QRegularExpression("^picker_row_")).size()) - 1;
        ASSERT_GE(last, 2);
        c.turn();
        advance(1); // the wheel comes to rest
        const int expected = c.row < 0 ? last : c.row;
        const QString shown = rowInBand();
        EXPECT_EQ(shown, ui::text(QStringLiteral("picker_row_%1").arg(expected)));
        EXPECT_EQ(picker->selectedRow(), expected);
        ASSERT_TRUE(ui::tap("btn_picker_ok"));
        ASSERT_TRUE(awaitIdle(topPage()));
        EXPECT_EQ(ui::text("btn_busitype"), shown);
    }
}

TEST_F(PickerWheelTest, RowsTurnOnlyBelowTheButtonsStrip) {
    ASSERT_TRUE(openBusinessTypes());
    QWidget* ok = ui::find("btn_picker_ok");
    const double stripBottom = ok->mapTo(ok->window(), QPoint(0, ok->height())).y();
    for (double drag : {0.0, -20.0, -50.0, 30.0}) {
        ASSERT_TRUE(pf::Touch::pressDown(wheel()));
        pf::Touch::moveBy({0, drag});
        for (QWidget* row : wheel()->findChildren<QWidget*>(QRegularExpression("^picker_row_"))) {
            const QRegion seen = row->visibleRegion();
            if (seen.isEmpty()) continue;
            EXPECT_GE(row->mapTo(row->window(), seen.boundingRect().topLeft()).y(), stripBottom) << ui::text(row).toStdString();
        }
        pf::Touch::liftUp();
        advance(1);
    }
    // The strip's buttons stay reachable over a turned wheel.
    EXPECT_TRUE(pf::Touch::whyUntouchable(ok).isEmpty());
    EXPECT_TRUE(pf::Touch::whyUntouchable(ui::find("btn_picker_cancel")).isEmpty());
}

} // namespace

// The panel appears and goes as a platform alert does: the second click of a double click on
// either of its buttons is refused while it goes and reaches nothing of the form beneath.
TEST_F(PickerWheelTest, ADoubleClickOnItsButtonsReachesNothingBeneath) {
    for (const char* button : {"btn_picker_ok", "btn_picker_cancel"}) {
        SCOPED_TRACE(button);
        QXPickerPanel* picker = openBusinessTypes();
        ASSERT_TRUE(picker && picker->isShown());
        pf::ViewController* page = topPage();
        EXPECT_TRUE(doubleClickWhileItMoves(ui::find(button)));
        ASSERT_TRUE(awaitIdle(page));
        EXPECT_FALSE(picker->isShown());
        EXPECT_EQ(topPage(), page);
        EXPECT_EQ(alertsText(), QString());
        for (QWidget* panel : ui::window()->findChildren<QWidget*>("selectView"))
            EXPECT_FALSE(panel->isVisible()) << "a picker opened again";
    }
}
