#include <QBuffer>
#include <QDir>
#include "CustomerRoadTest.h"
#include "ImageView.h"
#include "IndexPath.h"
#include "QXFaultDetailsViewController.h"
#include "QXFaultRepairDAO.h"
#include "TableView.h"
#include "TableViewCell.h"

// A report's pictures on the customer's road from the start page: the fault list, the report's
// row, its details. A picture the service gives back cut short shows as one that could not be
// fetched, never half a picture, and is fetched again on the next visit; a whole one shows and
// is kept.
namespace {

QByteArray inFormat(const QByteArray& picture, const char* format) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImage::fromData(picture).save(&buffer, format);
    return out;
}
// The Base64 of the first half of the picture, cut on a whole group of letters.
QByteArray firstHalf(const QByteArray& picture) {
    const QByteArray text = picture.toBase64();
    return text.left(text.size() / 2 / 4 * 4);
}

class FaultDetailsRoadTest : public CustomerRoadTest {
protected:
    // The first report's row tapped on the list: its details, once their pictures came.
    QXFaultDetailsViewController* openReport(QXFaultRepairViewController* list) {
        pf::TableViewCell* cell = list->tb_faultlist()->cellForRowAtIndexPath(pf::IndexPath{0, 0});
        EXPECT_TRUE(cell && ui::tap(cell));
        idle();
        return qobject_cast<QXFaultDetailsViewController*>(root());
    }
    // What the strip's squares show, left to right (a null image: an empty square).
    static QList<QImage> squares() {
        QList<QImage> out;
        for (auto* square : shown("scrollview_images")->findChildren<pf::ImageView*>(QString(), Qt::FindDirectChildrenOnly))
            out << square->image().toImage();
        return out;
    }
    QStringList pictureCalls() const {
        QStringList out;
        const QString prefix = sd::AccountService::kRestPath + "newbusi/fault/attach/";
        for (const sd::Request& r : service->requests())
            if (r.path.startsWith(prefix)) out << r.path.mid(prefix.size());
        return out;
    }
};

} // namespace

TEST_F(FaultDetailsRoadTest, APictureCutShortShowsAsNotFetchedAndIsFetchedAgain) {
    start();
    signIn(sd::AccountService::kDemoPhone, sd::AccountService::kDemoPassword);
    QXFaultRepairViewController* list = faultList();
    ASSERT_TRUE(list);
    const QByteArray second = faults->picture("P00000002");
    const struct { const char* name; QByteArray text; bool whole; } cases[] = {
        {"half a JPEG", firstHalf(inFormat(second, "JPEG")), false},
        {"half a PNG", firstHalf(inFormat(second, "PNG")), false},
        {"whole", second.toBase64(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QXFaultRepairDAO::cacheDirectory()).removeRecursively();
        service->script("GET", sd::AccountService::kRestPath + "newbusi/fault/attach/P00000002", sd::Reply::text(c.text), 1);
        service->clearRequests();
        ASSERT_TRUE(openReport(list));
        EXPECT_EQ(pictureCalls(), (QStringList{"P00000001", "P00000002", "P00000003"}));
        QList<QImage> seen = squares();
        ASSERT_EQ(seen.size(), 3);
        EXPECT_FALSE(seen[0].isNull());
        EXPECT_FALSE(seen[2].isNull());
        EXPECT_EQ(seen[1].isNull(), !c.whole);
        if (c.whole) EXPECT_EQ(seen[1].pixel(5, 5), QImage::fromData(second).pixel(5, 5));
        EXPECT_TRUE(ui::alerts().isEmpty());

        // The next visit: what was cut short is fetched again (whole now), what was whole is kept.
        back();
        service->clearRequests();
        ASSERT_TRUE(openReport(list));
        EXPECT_EQ(pictureCalls(), c.whole ? QStringList() : QStringList{"P00000002"});
        seen = squares();
        ASSERT_EQ(seen.size(), 3);
        for (const QImage& square : seen) EXPECT_FALSE(square.isNull());
        back();
    }
}
