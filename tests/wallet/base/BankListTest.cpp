/*
 * Tests the bank list screen. The screen's title and segment decide which list it asks the wallet
 * for. Rows are drawn from the reply. Each bank logo is fetched once and then kept in a Documents
 * file named after the MD5 of its address. Failures either empty the list or lay a picture over
 * it. Choosing a row opens the card form of that kind. Logo caching goes through WalvexLogoLoader,
 * and its expected file names are checked against an MD5 worked out independently by Python.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include "ImageView.h"
#include "Label.h"
#include "Paths.h"
#include "ShowBankNameTableViewCell.h"
#include "TableView.h"
#include "View.h"
#include "WalletScreenTest.h"
#include "WalvexAddress.h"
#include "WalvexBankListViewController.h"
#include "WalvexLoginController.h"
#include "WalvexLogoLoader.h"
#include "WalvexScreens.h"
#include "WalvexLook.h"
#include "WalvexUserEntity.h"

namespace {

class BankListTest : public WalletScreenTest {
protected:
    // Each list gets the same amount, so the form test can check it is passed on. settle waits for
    // the list request to be answered.
    WalvexBankListViewController* showList(const QString& title) {
        auto* list = new WalvexBankListViewController;
        list->titleOfBank = title;
        list->payMoneyNum = "128.00";
        push(list);
        settle();
        return list;
    }
    // Reads the bank name label of each row in section 0. A missing table gives an empty list.
    QStringList rowTexts() {
        QStringList names;
        auto* table = ui::find<pf::TableView>("mainTable");
        for (int row = 0; table && row < table->numberOfRowsInSection(0); ++row)
            if (auto* cell = qobject_cast<ShowBankNameTableViewCell*>(table->cellForRowAtIndexPath({0, row})))
                names << cell->bankNum->text();
        return names;
    }
    int logoGets() const {
        int n = 0;
        // Counts requests for logos only, whatever the method.
        for (const auto& r : service.requests()) n += r.path.startsWith("/mobresource/bank/img/");
        return n;
    }
    static QString md5(const QString& text) {
        // Python's hashlib gives an independent upper-case hex digest of the text's bytes.
        return python("import hashlib,sys; print(hashlib.md5(sys.stdin.buffer.read()).hexdigest().upper(), end='')", text);
    }
};

TEST_F(BankListTest, ModeAndSegmentChooseTheListAsked) {
    // The title picks BUS_TYP: "添加银行卡" gives 01, any other title, even an empty one, gives 08. The
    // segment picks CRDTYP: 0 gives 130001, 1 gives 130002.
    struct Case { const char* title; int segment; const char* bus; const char* kind; } cases[] = {
        {"添加银行卡", 0, "01", "130001"}, {"添加银行卡", 1, "01", "130002"},
        {"银行卡支付", 0, "08", "130001"}, {"银行卡支付", 1, "08", "130002"},
        {"", 0, "08", "130001"},
    };
    for (const Case& c : cases) {
        auto* list = showList(c.title);
        EXPECT_EQ(list->title(), c.title);
        if (c.segment) { ASSERT_TRUE(tapNamed("segment1")); }
        settle();
        const QJsonObject data = lastData("cardlistmob/querybanklist");
        EXPECT_EQ(data.value("BUS_TYP").toString(), c.bus) << c.title << c.segment;
        EXPECT_EQ(data.value("CRDTYP").toString(), c.kind) << c.title << c.segment;
        EXPECT_EQ(data.value("SESSIONID").toString(), sd::WalletService::kPlaceholder);
        closeStack();
    }
    // Back to the debit segment: the debit list again.
    auto* list = showList("添加银行卡");
    ASSERT_TRUE(tapNamed("segment1"));
    settle();
    // The segment 1 list has two rows, and a bank is already selected.
    EXPECT_EQ(rowTexts(), QStringList({"招商银行", "中国建设银行"}));
    EXPECT_TRUE(list->selectedBank());
    ASSERT_TRUE(tapNamed("segment0"));
    settle();
    EXPECT_EQ(lastData("cardlistmob/querybanklist").value("CRDTYP").toString(), "130001");
    // Going back to segment 0 asks for the 130001 list again and shows its four rows.
    EXPECT_EQ(rowTexts(), QStringList({"中国工商银行", "中国农业银行", "中国银行", "中国建设银行"}));
}

TEST_F(BankListTest, LogosAreFetchedOnceThenServedFromTheDocumentsFolder) {
    // The cache folder is removed first, so every logo has to be fetched.
    QDir(pf::Paths::home()).removeRecursively(); // the cache folder is made when missing
    showList("添加银行卡");
    // Four logo GETs plus the list request make at least five requests.
    ASSERT_TRUE(waitUntil([this] { return logoGets() == 4 && service.requests().size() >= 5; }));
    const QString url = WalvexAddress::bankLogoUrl("102");
    const QString path = WalvexLogoLoader::cachePath(url);
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(path); }));
    // The file name is the upper-case MD5 of the full logo address.
    EXPECT_EQ(QFileInfo(path).fileName(), md5(url));
    EXPECT_EQ(QFileInfo(path).dir().absolutePath(), QDir(pf::Paths::home() + "/Documents").absolutePath());
    EXPECT_FALSE(QImage(path).isNull());
    auto* table = ui::find<pf::TableView>("mainTable");
    auto* cell = qobject_cast<ShowBankNameTableViewCell*>(table->cellForRowAtIndexPath({0, 0}));
    // The row's logo must match the cached file once both are in the same format.
    ASSERT_TRUE(waitUntil([&] { return cell->BankLogo->image().toImage() == QImage(path).convertToFormat(cell->BankLogo->image().toImage().format()); }));
    // Every logo asked for is in its file before the list goes (its transfers go with it).
    ASSERT_TRUE(waitUntil([this] {
        for (const auto& r : service.requests())
            if (r.path.startsWith("/mobresource/bank/img/") &&
                !QFileInfo::exists(WalvexLogoLoader::cachePath(WalvexAddress::bankLogoUrl(QFileInfo(r.path).baseName()))))
                return false;
        return true;
    }));

    // A second list: every logo from its file, no request.
    closeStack();
    service.clearRequests();
    showList("添加银行卡");
    runUntilIdle();
    EXPECT_EQ(logoGets(), 0);
}

TEST_F(BankListTest, OnlyImagesOfSuccessfulAnswersAreKept) {
    service.script("GET", "/mobresource/bank/img/104.png", sd::Reply::html("<html>maintenance</html>"));
    pf::ImageView view(QRectF(0, 0, 40, 40));
    const QPixmap placeholder = WalvexLook::image("bank2_ic.png");
    // 999 gets a 404. 104 gets a 200 whose body is HTML. In neither case is a file written, and
    // the view keeps the very same placeholder pixmap.
    for (const QString& bank : {QString("999"), QString("104")}) { // 404, then 200 that is no image
        const QString url = WalvexAddress::bankLogoUrl(bank);
        service.clearRequests();
        WalvexLogoLoader::WVXKsetImageWithURL(&view, url, placeholder);
        ASSERT_TRUE(waitUntil([&] { return service.requests().size() == 1; }));
        ASSERT_TRUE(awaitApplication());
        EXPECT_FALSE(QFileInfo::exists(WalvexLogoLoader::cachePath(url))) << bank.toStdString();
        // An equal cacheKey means the view still holds that placeholder pixmap itself, not a copy
        // drawn from it.
        EXPECT_EQ(view.image().cacheKey(), placeholder.cacheKey()) << bank.toStdString();
    }
}

TEST_F(BankListTest, AReusedViewKeepsTheLogoOfTheAddressItAskedForLast) {
    const QString slow = WalvexAddress::bankLogoUrl("308");
    const QString fast = WalvexAddress::bankLogoUrl("102");
    service.route("GET", "/mobresource/bank/img/308.png", [](const sd::Request&) {
        sd::Reply r = sd::Reply::bytes(QFile(":/none").readAll(), "image/png");
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        r.body = png;
        // The slow logo answers 300 ms late, so it arrives after the fast one although it was
        // asked for first.
        r.delayMs = 300;
        return r;
    });
    pf::ImageView view(QRectF(0, 0, 40, 40));
    WalvexLogoLoader::WVXKsetImageWithURL(&view, slow, QPixmap());
    WalvexLogoLoader::WVXKsetImageWithURL(&view, fast, QPixmap());
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(WalvexLogoLoader::cachePath(slow)) &&
                                       QFileInfo::exists(WalvexLogoLoader::cachePath(fast)); }));
    runUntilIdle();
    const QImage shown = view.image().toImage();
    EXPECT_EQ(shown, QImage(WalvexLogoLoader::cachePath(fast)).convertToFormat(shown.format()));
    // The late red image must not overwrite the logo asked for last.
    EXPECT_NE(shown.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(BankListTest, FailuresEmptyTheListAndShowThePicture) {
    showList("添加银行卡");
    ASSERT_EQ(rowTexts().size(), 4);
    EXPECT_FALSE(ui::find("BGImage"));

    // A business failure gives an alert with the reply's message, empties the rows and shows the
    // background picture.
    wallet->setFailure("cardlistmob/querybanklist", "MCA30009", "银行列表维护中");
    ASSERT_TRUE(tapNamed("segment1"));
    EXPECT_EQ(takeAlert(), "银行列表维护中||确定");
    EXPECT_TRUE(rowTexts().isEmpty());
    EXPECT_TRUE(pf::isShown(ui::find("BGImage")));

    ASSERT_TRUE(ui::tap("segment0"));
    settle();
    EXPECT_EQ(rowTexts().size(), 4);
    // The next successful reply takes the picture away again.
    EXPECT_FALSE(ui::find("BGImage")); // removed by the next reply

    // A transport failure lays the picture over the rows already shown.
    wallet->setFault("cardlistmob/querybanklist", sd::WalletService::Fault::Drop, -1);
    ASSERT_TRUE(tapNamed("segment1"));
    EXPECT_EQ(takeAlert(), "请检查您当前网络||确定");
    EXPECT_EQ(rowTexts().size(), 4);
    EXPECT_TRUE(pf::isShown(ui::find("BGImage")));
}

TEST_F(BankListTest, EmptyRecordListIsAnEmptyListWithoutPicture) {
    // A success code with an empty data object counts as an empty list: no alert and no picture.
    service.script("POST", "/shopmobilepay/rest/cardlistmob/querybanklist.dom",
                   sd::Reply::json(R"({"header":{"repcd":"MCA00000","repmsg":""},"data":{}})"));
    showList("添加银行卡");
    EXPECT_TRUE(ui::alerts().isEmpty());
    EXPECT_TRUE(rowTexts().isEmpty());
    EXPECT_FALSE(ui::find("BGImage"));
}

TEST_F(BankListTest, ExpiredSessionReturnsToTheWalletLogin) {
    showStack();
    push(new WalvexLoginController);
    // MCA00002 shows the time-out alert and then returns to the WalvexLoginController pushed under
    // the list.
    wallet->setFailure("cardlistmob/querybanklist", "MCA00002", "会话超时");
    showList("添加银行卡");
    EXPECT_EQ(takeAlert(), "警告|操作超时,请重新登录|确定");
    settle();
    EXPECT_TRUE(qobject_cast<WalvexLoginController*>(top()));
}

TEST_F(BankListTest, ChoosingABankOpensTheFormOfItsKindWithTheModeNameAndAmount) {
    addStandIns({"WalvexAddDebitCardController", "WalvexAddCreditCardController"});
    auto* list = showList("银行卡支付");
    ASSERT_TRUE(tapNamed("segment1"));
    settle();
    // In segment 1, row 0 opens the credit form and stores that bank's number, 308, on the shared
    // user entity.
    list->chooseBank(0);
    runUntilIdle();
    ASSERT_EQ(top()->objectName(), "WalvexAddCreditCardController");
    EXPECT_EQ(top()->property("titleOfBank").toString(), "银行卡支付");
    EXPECT_EQ(top()->property("TheNameOfBank").toString(), "招商银行");
    EXPECT_EQ(top()->property("payMoneyNum").toString(), "128.00");
    EXPECT_EQ(WalvexUserEntity::Instance().bankNo, "308");
    nav->popViewController(false);
    ASSERT_TRUE(tapNamed("segment0"));
    settle();
    // In segment 0, row 1 opens the debit form and stores bank number 104.
    list->chooseBank(1);
    runUntilIdle();
    EXPECT_EQ(top()->objectName(), "WalvexAddDebitCardController");
    EXPECT_EQ(WalvexUserEntity::Instance().bankNo, "104");
}

TEST_F(BankListTest, DigestIsTheUpperCaseMd5OfTheAddressAsGiven) {
    // The digest must match Python's for a URL, for text with a space, and for an empty string.
    for (const QString& text : {QString("https://payres.example/mobresource/bank/img/102.png"), QString("空 格"), QString()})
        EXPECT_EQ(WalvexLogoLoader::MD5Hash(text), md5(text)) << text.toStdString();
}

} // namespace
