/*
 * Checks the share sheet, the photo album and view snapshots. The share sheet answers at once:
 * show() records the content and calls the handler with a begin state and then with the outcome,
 * which is the default unless setOutcome() chose one. SetUp and TearDown reset the sheet around
 * each test, because the first test counts what was recorded. The album writes numbered PNG files
 * under the documents folder and must leave no new file behind on a full disk.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include "FullFileSystem.h"
#include "Label.h"
#include "Paths.h"
#include "PhotoAlbum.h"
#include "QxTest.h"
#include "ShareSheet.h"
#include "View.h"
#include "ViewSnapshot.h"

namespace {

using pf::ShareSheet;

class SharingTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        ShareSheet::reset();
    }
    void TearDown() override {
        ShareSheet::reset();
        QxTest::TearDown();
    }
};

TEST_F(SharingTest, SheetRecordsTheContentAndAnswersBeginThenTheChosenOutcome) {
    QStringList heard;
    // Each call is written as state/platform/code/text with the enums as their integer values, so
    // the expectations compare plain strings.
    auto handler = [&heard](ShareSheet::State s, ShareSheet::Platform p, int code, const QString& text) {
        heard << QStringLiteral("%1/%2/%3/%4").arg(int(s)).arg(int(p)).arg(code).arg(text);
    };
    // The context object guards the handler: once it is destroyed the sheet makes no more calls,
    // as the next test checks.
    QObject context;
    ShareSheet::Content content;
    content.title = QStringLiteral("慧用电");
    content.images = {QImage(4, 4, QImage::Format_ARGB32)};
    ShareSheet::show(nullptr, content, &context, handler);
    EXPECT_EQ(heard, (QStringList{"0/2/0/", "1/2/0/"})); // begin, success on the instant messenger

    heard.clear();
    // The chosen outcome is used by the next show: Failure prints as 2 and Mail as 3, and the code
    // and text pass through unchanged.
    ShareSheet::setOutcome({ShareSheet::State::Failure, ShareSheet::Platform::Mail, 201, QStringLiteral("no account")});
    ShareSheet::show(nullptr, content, &context, handler);
    EXPECT_EQ(heard, (QStringList{"0/3/0/", "2/3/201/no account"}));
    // Both shows were recorded, the latest last, with its title and its single image intact.
    ASSERT_EQ(ShareSheet::shared().size(), 2);
    EXPECT_EQ(ShareSheet::shared().last().title, "慧用电");
    EXPECT_EQ(ShareSheet::shared().last().images.size(), 1);
}

TEST_F(SharingTest, HandlerWhoseContextWentAfterBeginHearsNoOutcome) {
    auto* context = new QObject;
    int calls = 0;
    ShareSheet::show(nullptr, {}, context, [&](ShareSheet::State, ShareSheet::Platform, int, const QString&) {
        ++calls;
        // Deleting the context during the begin call must stop the outcome call, so a count above
        // 1 would mean the sheet called through a destroyed context.
        delete context;
    });
    EXPECT_EQ(calls, 1);
}

TEST_F(SharingTest, AlbumWritesNumberedPngsIntoTheDocumentsFolder) {
    // A null image is refused with an empty path and takes no number, so the first real save still
    // gets 0001.
    EXPECT_TRUE(pf::PhotoAlbum::save(QImage()).isEmpty());
    QImage red(3, 2, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const QString first = pf::PhotoAlbum::save(red);
    const QString second = pf::PhotoAlbum::save(red);
    EXPECT_EQ(first, pf::Paths::documentsDirectory() + "/album/photo-0001.png");
    EXPECT_EQ(second, pf::Paths::documentsDirectory() + "/album/photo-0002.png");
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file starts with the eight-byte PNG signature, so the album really writes PNG data and
    // not just a .png name.
    EXPECT_EQ(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // Pixel (2, 1) is the bottom-right pixel of the 3×2 image, so this checks that the colour
    // survives the round trip through the file.
    EXPECT_EQ(QImage(first).pixelColor(2, 1), QColor(Qt::red));
}

// On a full disk (a file system of its own where the machine allows; elsewhere the home files'
// full-disk seam) the album says it saved nothing and holds no new file, cut or whole; once
// there is room again the next picture takes the next number.
TEST_F(SharingTest, AlbumOnAFullDiskSavesNothingAndSaysSo) {
    QImage red(3, 2, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const QString first = pf::PhotoAlbum::save(red);
    ASSERT_FALSE(first.isEmpty());
    {
        // The album's file system stays full until this scope ends, and its filler file is dropped
        // from the listing below.
        FullFileSystem full(pf::PhotoAlbum::directory());
        EXPECT_TRUE(pf::PhotoAlbum::save(red).isEmpty());
        EXPECT_EQ(pf::PhotoAlbum::photos(), QStringList{first});
        QStringList left = QDir(pf::PhotoAlbum::directory()).entryList(QDir::Files | QDir::Hidden);
        left.removeOne(".filler");
        // Joining the names gives a readable failure if a partial photo-0002.png or any other file
        // was left.
        EXPECT_EQ(left.join(", ").toStdString(), "photo-0001.png");
    }
    // The failed save did not use up number 0002.
    EXPECT_EQ(pf::PhotoAlbum::save(red), pf::PhotoAlbum::directory() + "/photo-0002.png");
}

TEST_F(SharingTest, SnapshotDrawsTheViewWithItsChildrenAtTheScale) {
    pf::View view(QRectF(0, 0, 40, 20));
    pf::setBackgroundColor(&view, Qt::white);
    // The child covers the right half of the parent, from x 20 to 40.
    auto* child = new pf::View(QRectF(20, 0, 20, 20), &view);
    pf::setBackgroundColor(child, Qt::blue);
    const QImage one = pf::snapshot(&view);
    ASSERT_EQ(one.size(), QSize(40, 20));
    EXPECT_EQ(one.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(one.pixelColor(30, 5), QColor(Qt::blue));
    // Scale 2 doubles both sides, so 40×20 becomes 80×40.
    EXPECT_EQ(pf::snapshot(&view, 2).size(), QSize(80, 40));
    pf::View empty(QRectF(0, 0, 0, 10));
    // A view of zero width gives a null image.
    EXPECT_TRUE(pf::snapshot(&empty).isNull());
}

} // namespace
