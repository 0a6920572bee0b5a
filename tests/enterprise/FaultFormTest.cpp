/*
 * Checks the fault form's photo strip, the photo browser opened from it, the city and district
 * selectors, and the fault list. The strip's geometry is checked picture by picture from zero to
 * four. The browser is pushed on a navigation controller, and deleting there is shown to change
 * the strip. `pictureFile()` writes a small PNG that is picked repeatedly.
 */
#include <QImage>
#include "BillSelectView.h"
#include "Button.h"
#include "EnterprisePageFixture.h"
#include "FaultCell.h"
#include "FaultListVC.h"
#include "FaultVC.h"
#include "Label.h"
#include "MYNavgationController.h"
#include "PhotoBrowser.h"
#include "PhotoSource.h"
#include "SelectPhotosView.h"
#include "TableView.h"
#include "Toast.h"
#include "ViewFrame.h"

namespace {

class FaultFormTest : public EnterprisePageFixture {
protected:
    // A small picture file to pick, as the album would deliver it.
    QString pictureFile() {
        // Each call rewrites the same file under the test's home directory.
        const QString path = home() + "/pick.png";
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(path);
        return path;
    }
};

TEST_F(FaultFormTest, PhotoStripLayoutFromNoneToFourPictures) {
    SelectPhotosView strip(QRectF(0, 0, 320, 100));
    double told = -1;
    strip.photosViewHeightChanged = [&told](double h) { told = h; };
    strip.setNumberOfMaxPhotos(4);
    // Three pictures per row with a 10 margin on each side and 10 gaps between them leave 320-40 =
    // 280, so each side is s = 280/3, about 93.3.
    const double s = (320 - 40) / 3.0;
    EXPECT_EQ(strip.photosSize(), QSizeF(s, s));
    const QString file = pictureFile();
    struct Expect { QPointF add; bool addShown; double height; };
    // Entry n describes the strip with n pictures. The add button takes the slot after the last
    // picture at x = 10 + k*(s+10). Height is rows*(s+10)+10, so one row gives s+20 and two rows
    // give 2s+30.
    const Expect expected[] = {
        {{10, 10}, true, s + 20},                  // none
        {{s + 20, 10}, true, s + 20},              // one
        {{2 * s + 30, 10}, true, s + 20},          // two
        {{10, s + 20}, true, 2 * s + 30},          // three: the add button opens the second row
        {{10, s + 20}, false, 2 * s + 30},         // four: full, no add button
    };
    for (int n = 0; n <= 4; ++n) {
        SCOPED_TRACE(n);
        if (n > 0) {
            // `pickFile` hands the file over as if the album had delivered it.
            ASSERT_TRUE(strip.photoSource()->pickFile(file));
        }
        ASSERT_EQ(strip.photosArray().size(), n);
        EXPECT_EQ(pf::isHidden(strip.addButton()), !expected[n].addShown);
        if (expected[n].addShown) {
            EXPECT_EQ(pf::frame(strip.addButton()).topLeft(), expected[n].add);
        }
        EXPECT_DOUBLE_EQ(strip.height(), expected[n].height);
        // The height callback must have reported the same value the strip now has.
        EXPECT_DOUBLE_EQ(told, expected[n].height);
        EXPECT_DOUBLE_EQ(pf::height(&strip), expected[n].height);
    }
    // Pictures carry tags from 0, so tag 3 is the fourth picture, the first in the second row.
    auto* fourth = pf::viewWithTag(&strip, 3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(pf::frame(fourth), QRectF(10, s + 20, s, s));

    // A fifth picture is not taken; removing all brings the add button back to the start.
    EXPECT_TRUE(strip.photoSource()->pickFile(file));
    EXPECT_EQ(strip.photosArray().size(), 4);
    // Removing index 0 four times empties the strip from the front.
    for (int n = 0; n < 4; ++n) strip.removePhotoAtIndex(0);
    EXPECT_FALSE(pf::isHidden(strip.addButton()));
    EXPECT_EQ(pf::frame(strip.addButton()).topLeft(), QPointF(10, 10));
    EXPECT_DOUBLE_EQ(strip.height(), s + 20);
}

TEST_F(FaultFormTest, TappedPictureIsReportedAndTheFormFollowsTheStrip) {
    auto* page = present(new FaultVC);
    SelectPhotosView* strip = page->photoView();
    // This records the index passed to the delegate so the tap can be checked.
    struct Heard : SelectPhotosViewDelegate {
        int index = -1;
        void photosViewDidSelectedPhotosAtIndex(SelectPhotosView*, int i) override { index = i; }
    } heard;
    const QString file = pictureFile();
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(strip->photoSource()->pickFile(file));
    // After three pictures the strip has two rows, and the form's picture area must have grown to
    // match.
    EXPECT_DOUBLE_EQ(pf::height(page->picView()), strip->height());
    strip->setDelegate(&heard);
    // Touching picture 2 both reports index 2 to the delegate and stores it as the strip's index.
    strip->touchImage(2);
    EXPECT_EQ(heard.index, 2);
    EXPECT_EQ(strip->index(), 2);
}

TEST_F(FaultFormTest, TheBrowserDeletesFromTheStripAndClosesWithTheLastPicture) {
    auto* form = new FaultVC;
    // The form sits inside a navigation controller so that the browser can be pushed over it.
    auto* nav = present(new MYNavgationController(form));
    SelectPhotosView* strip = form->photoView();
    QImage red(8, 8, QImage::Format_RGB32), blue(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    // Two solid colours let the test tell by pixel which picture survives a delete.
    strip->setPhotosArray({red, blue});
    strip->touchImage(1);
    auto* browser = qobject_cast<pf::PhotoBrowser*>(nav->topViewController());
    ASSERT_NE(browser, nullptr);
    // The browser opens at the tapped index; its counter is one-based, so index 1 of 2 reads
    // "2/2".
    EXPECT_EQ(browser->currentIndex(), 1);
    EXPECT_EQ(form->mwPhotos().size(), 2);
    browser->view();
    EXPECT_EQ(browser->counter()->text(), "2/2");

    // Deleting the current picture, the blue one at index 1, leaves only red in the strip.
    browser->deleteCurrentPhoto();
    EXPECT_EQ(strip->photosArray().size(), 1);
    EXPECT_EQ(strip->photosArray().first().pixel(0, 0), red.pixel(0, 0));
    EXPECT_EQ(browser->counter()->text(), "1/1");
    browser->deleteCurrentPhoto();
    runUntilIdle();
    // Deleting the last picture empties the strip and pops the browser back to the form.
    EXPECT_TRUE(strip->photosArray().isEmpty());
    EXPECT_EQ(nav->topViewController(), form);
    EXPECT_EQ(pf::frame(strip->addButton()).topLeft(), QPointF(10, 10));
}

TEST_F(FaultFormTest, CityCheckAndRegionChoices) {
    auto* page = present(new FaultVC);
    // The city list must have loaded before the selectors can be used.
    ASSERT_TRUE(waitUntil([page] { return !page->cityModels().isEmpty(); }));
    pf::Toast::reset();
    // Submitting with no city stops at a toast.
    page->submit();
    EXPECT_EQ(pf::Toast::shown(), QStringList{"请选择城市!"});

    page->selectBtnClicked(page->ciryBtn());
    EXPECT_EQ(page->selectView()->label()->text(), "请选择城市");
    EXPECT_EQ(page->selectView()->dataSource().size(), page->cityModels().size());
    page->selectView()->setSelectIndexPath(0);
    EXPECT_EQ(page->ciryBtn()->title(), page->cityModels().first().district_name);
    ASSERT_TRUE(waitUntil([page] { return !page->districtModels().isEmpty(); }));
    // Choosing a city asks for its districts at a path ending in that city's `district_no`.
    EXPECT_TRUE(service.lastRequest()->path.endsWith("business/addr/03/" + page->cityModels().first().district_no));

    page->selectBtnClicked(page->xianBtn());
    EXPECT_EQ(page->selectView()->label()->text(), "请选择区县");
    page->selectView()->setSelectIndexPath(0);
    EXPECT_EQ(page->xianBtn()->title(), page->districtModels().first().district_name);

    // Another city resets the district; a submit with a city sends nothing and says nothing.
    page->selectBtnClicked(page->ciryBtn());
    // Index 1 is taken when there are two or more cities, so that a different city is chosen.
    page->selectView()->setSelectIndexPath(page->cityModels().size() > 1 ? 1 : 0);
    EXPECT_EQ(page->xianBtn()->title(), "请选择");
    const qsizetype requests = service.requests().size();
    pf::Toast::reset();
    page->submit();
    EXPECT_TRUE(pf::Toast::shown().isEmpty());
    runUntilIdle();
    // The only request allowed after the submit is the district list for the new city.
    EXPECT_LE(service.requests().size(), requests + 1); // at most the district list just asked for
}

TEST_F(FaultFormTest, FaultListShowsTwoFramedRows) {
    auto* page = present(new FaultListVC);
    ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 2);
    // The cell is at row 1 of section 0.
    auto* cell = qobject_cast<FaultCell*>(page->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->addLabel()->text().isEmpty());
}

} // namespace
