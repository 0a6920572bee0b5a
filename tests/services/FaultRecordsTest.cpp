/*
 * Tests the fault parser on XML fixtures, the picture cache's file naming, storage and read-back,
 * and the requests the DAO sends to the service double. Parser tests call its static functions
 * directly. Cache tests run in the QxTest fixture and work on the cache folder alone. DAO tests
 * install the fault service, and their sent() helper runs one DAO call with a recording delegate.
 * It then reduces the last request to "METHOD path | headers", with the listener's last message
 * handed back for parsing.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include "FaultService.h"
#include "Paths.h"
#include "QXFaultRepairDAO.h"
#include "QXFaultRepairParser.h"
#include "ServicesTestSupport.h"

namespace {
// Encodes a solid-colour image as PNG bytes, 8 by 6 by default, to serve as a known picture in
// round trips.
QByteArray png(const QColor& colour, const QSize& size = QSize(8, 6)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

// --- the parser on fixtures ------------------------------------------------------------

TEST(FaultParser, ReadsEveryFieldAndThePictureEntriesOfEachReport) {
    // The root element is not response, which shows the parser does not look at the root's name.
    // GZ1's res holds four entries: both values, resid alone, restype alone, and an empty resid.
    // GZ2 has an empty res and GZ3 has none.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<whatever><result>succeed</result><faults>
  <entity>
    <faultid>GZ1</faultid><fault_date>2024-06-01 09:12:30</fault_date><consname>张伟</consname>
    <contact_person>李娜</contact_person><fault_reportdate>2024-06-02</fault_reportdate>
    <urbanruralflag>02</urbanruralflag><fault_desc>停电 &amp; 冒烟</fault_desc><contact_phone>13912345678</contact_phone>
    <fault_addr>东村口</fault_addr><faulttype>01</faulttype><consno>0101234567</consno><city>990100</city>
    <cityname>中州市</cityname><county>990101</county><countyname>东城区</countyname><gps>30.1,114.2</gps>
    <res><entity><restype>pic</restype><resid>P1</resid></entity>
         <entity><resid>P2</resid></entity>
         <entity><restype>pic</restype></entity>
         <entity><restype>pic</restype><resid></resid></entity></res>
  </entity>
  <entity><faultid>GZ2</faultid><res/></entity>
  <entity><faultid>GZ3</faultid></entity>
</faults></whatever>)";
    const QList<QXFaultRepairInform> list = QXFaultRepairParser::ParSerData(xml);
    ASSERT_EQ(list.size(), 3);
    const QXFaultRepairInform& r = list.first();
    // contact_phone is read into accountid and fault_reportdate into fault_reportdata. The &amp;
    // entity in fault_desc comes back as a plain ampersand.
    const QStringList fields{r.faultid, r.fault_date, r.consname, r.contact_person, r.fault_reportdata,
                             r.urbanruralflag, r.fault_desc, r.accountid, r.fault_addr, r.faulttype,
                             r.consno, r.city, r.cityname, r.county, r.countyname, r.gps};
    EXPECT_EQ(fields, (QStringList{"GZ1", "2024-06-01 09:12:30", "张伟", "李娜", "2024-06-02", "02", "停电 & 冒烟",
                                   "13912345678", "东村口", "01", "0101234567", "990100", "中州市", "990101",
                                   "东城区", "30.1,114.2"}));
    // ASSERT first, so the dereference below never touches an empty imagelist.
    ASSERT_TRUE(r.imagelist);
    // Built restype, resid, getimage, stopping at the first missing value.
    EXPECT_EQ(*r.imagelist, (QList<QXTextMap>{{{"restype", "pic"}, {"resid", "P1"}, {"getimage", "0"}},
                                              {},
                                              {{"restype", "pic"}},
                                              {{"restype", "pic"}, {"resid", ""}, {"getimage", "0"}}}));
    // An empty "res" and no "res" at all: no list, not an empty one.
    EXPECT_FALSE(list.at(1).imagelist);
    EXPECT_FALSE(list.at(2).imagelist);
    // Missing elements stay null: no telephone shows.
    EXPECT_TRUE(list.at(2).accountid.isNull());
    // A missing element gives a null string rather than an empty one.
    EXPECT_TRUE(list.at(2).contact_person.isNull());
}

TEST(FaultParser, NoReportsReadAsAnEmptyList) {
    // A reply with no faults, an empty faults element, a result other than succeed, malformed XML,
    // and empty bytes all read as an empty list.
    for (const QByteArray& reply : {QByteArray("<response><result>succeed</result></response>"),
                                    QByteArray("<response><result>succeed</result><faults/></response>"),
                                    QByteArray("<response><result>sessionisold</result></response>"),
                                    QByteArray("not xml <at all"), QByteArray()})
        EXPECT_TRUE(QXFaultRepairParser::ParSerData(reply).isEmpty()) << reply.constData();
}

TEST(FaultParser, ResultPairsUseADashForWhatIsMissingOrEmpty) {
    // Each pair is the result followed by the faultid or resid. A missing or empty element reads
    // as "-", while input that does not parse as XML gives an empty list.
    const struct { QByteArray reply; QStringList subid, upload; } cases[] = {
        {"<response><result>succeed</result><faultid>GZ9</faultid><resid>P9</resid></response>",
         {"succeed", "GZ9"}, {"succeed", "P9"}},
        {"<response><result>succeed</result><faultid></faultid></response>", {"succeed", "-"}, {"succeed", "-"}},
        {"<response><result></result></response>", {"-", "-"}, {"-", "-"}},
        {"<other/>", {"-", "-"}, {"-", "-"}},
        {"garbage", {}, {}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QXFaultRepairParser::ParSerSubid(c.reply), c.subid) << c.reply.constData();
        EXPECT_EQ(QXFaultRepairParser::UploadImageParse(c.reply), c.upload) << c.reply.constData();
    }
}

TEST(FaultParser, PictureBodiesAreBase64) {
    const QByteArray picture = png(Qt::red);
    EXPECT_EQ(QXFaultRepairParser::ParSerImageData(picture.toBase64()), picture);
    // Line breaks as a service may wrap them.
    QByteArray wrapped = picture.toBase64();
    // A CRLF inserted at offset 20 of the base64 must be skipped while decoding.
    wrapped.insert(20, "\r\n");
    EXPECT_EQ(QXFaultRepairParser::ParSerImageData(wrapped), picture);
    // Empty input and an XML error document both decode to no picture.
    EXPECT_FALSE(QXFaultRepairParser::ParSerImageData(QByteArray()));
    EXPECT_FALSE(QXFaultRepairParser::ParSerImageData("<response><result>sessionisold</result></response>"));
}

// --- the picture cache -------------------------------------------------------------------

class FaultCacheTest : public QxTest {};

TEST_F(FaultCacheTest, OnlyPlainFileNamesNameTheFilesOthersTheirMd5) {
    // 100 characters is the longest plain name the cases allow; 101 is hashed.
    const QString longest(100, QLatin1Char('a')), tooLong(101, QLatin1Char('a'));
    const struct { QString id; bool plain; } cases[] = {
        {"P00000001", true}, {"a.b_c-D9", true}, {longest, true},
        {"../x", false},     {".hidden", false}, {"a/b", false},  {tooLong, false},
        {"照片1", false},    {"a b", false},     {"..", false},   {"x\\y", false},
    };
    for (const auto& c : cases) {
        // The cases expect plain names made of letters, digits, dots, underscores and hyphens that
        // do not start with a dot. Every other id is named by the md5 of its UTF-8 bytes, so a
        // slash, backslash, space or non-ASCII character cannot reach the file system.
        const QString expected = c.plain ? c.id : tool::md5sum(c.id.toUtf8());
        EXPECT_EQ(QXFaultRepairDAO::cacheFileName(c.id), expected) << c.id.toStdString();
    }
    // "../x" lands inside the cache folder and nowhere else.
    ASSERT_TRUE(QXFaultRepairDAO::strortImage("../x", png(Qt::blue)));
    const QDir cache(QXFaultRepairDAO::cacheDirectory());
    // The cache holds exactly one file, named by the hash, and looking up the same id finds it.
    EXPECT_EQ(cache.entryList(QDir::Files), QStringList{tool::md5sum("../x")});
    EXPECT_FALSE(QFile::exists(pf::Paths::cachesDirectory() + "/x"));
    EXPECT_TRUE(QXFaultRepairDAO::isExitstImageFile("../x"));
}

TEST_F(FaultCacheTest, StoresReplacesAndReadsBackAsPng) {
    // An empty id and an unknown id both count as absent, and reading an unknown id gives empty
    // bytes.
    EXPECT_FALSE(QXFaultRepairDAO::isExitstImageFile(""));
    EXPECT_FALSE(QXFaultRepairDAO::isExitstImageFile("P1"));
    EXPECT_TRUE(QXFaultRepairDAO::getImageById("P1").isEmpty());

    const QByteArray jpeg = sd::FaultService::demoPicture(0, "JPEG");
    ASSERT_TRUE(QXFaultRepairDAO::strortImage("P1", jpeg));
    QFile file(QXFaultRepairDAO::cacheDirectory() + "/P1");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jpeg); // stored as decoded
    file.close();
    // Reading back re-encodes the stored JPEG as PNG, as the PNG signature shows. demoPicture 0
    // keeps its 240 by 180 size.
    const QByteArray back = QXFaultRepairDAO::getImageById("P1");
    EXPECT_TRUE(back.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(back).size(), QSize(240, 180));

    // Storing under an existing id replaces the file; the 3 by 2 size read back proves the new
    // content.
    ASSERT_TRUE(QXFaultRepairDAO::strortImage("P1", png(Qt::green, QSize(3, 2))));
    EXPECT_EQ(QImage::fromData(QXFaultRepairDAO::getImageById("P1")).size(), QSize(3, 2));

    // A cache that cannot be written says so and keeps nothing (the next visit downloads).
    {
        QDir(QXFaultRepairDAO::cacheDirectory()).removeRecursively();
        // A plain file at the cache folder's path stops the folder from being created, so storing
        // fails and nothing is found afterwards.
        QFile blocker(QXFaultRepairDAO::cacheDirectory());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        EXPECT_FALSE(QXFaultRepairDAO::strortImage("P3", jpeg));
        EXPECT_FALSE(QXFaultRepairDAO::isExitstImageFile("P3"));
        // Removing the blocking file lets the later steps create the folder again.
        ASSERT_TRUE(QFile::remove(QXFaultRepairDAO::cacheDirectory()));
    }
    // Bytes that are no image are kept but read back as nothing.
    ASSERT_TRUE(QXFaultRepairDAO::strortImage("P2", "not a picture"));
    EXPECT_TRUE(QXFaultRepairDAO::isExitstImageFile("P2"));
    EXPECT_TRUE(QXFaultRepairDAO::getImageById("P2").isEmpty());
}

// --- the requests on the wire -------------------------------------------------------------

class FaultDAOTest : public ServicesTest {
protected:
    // The base SetUp creates the service, so the fault service can only be installed on it
    // afterwards.
    void SetUp() override {
        ServicesTest::SetUp();
        faults = sd::installFaultService(*service);
    }
    // "METHOD path | header=value ..." of what went out, and what the listener heard.
    QString sent(const std::function<void(QXFaultRepairDAO&)>& send, QString* heard = nullptr) {
        // Each call gets a fresh DAO with a Recorder as its delegate. Clearing the requests first
        // makes the last recorded request this call's own.
        QXFaultRepairDAO dao;
        Recorder r;
        dao.setDelegate(&r);
        service->clearRequests();
        send(dao);
        const QString last = await(r);
        if (heard) *heard = last;
        // The delegate's first call must be "begin", before any result or failure.
        EXPECT_EQ(r.calls.value(0), "begin");
        // When nothing reached the double, "<nothing>" is returned in place of a request line.
        if (service->requests().isEmpty()) return QStringLiteral("<nothing>");
        const sd::Request& q = service->requests().last();
        QStringList headers;
        for (const auto& h : q.headers)
            if (!QByteArray("Host Connection Accept-Encoding Accept-Language User-Agent Content-Length Content-Type")
                     .contains(h.first))
                headers << QString::fromLatin1(h.first) + "=" + QString::fromUtf8(h.second);
        // The path is given relative to the REST prefix, so expectations read as
        // "newbusi/fault/...".
        return QString::fromLatin1(q.method) + " " + q.path.mid(rest(QString()).size()) + " | " + headers.join(' ');
    }
    sd::FaultService* faults = nullptr;
};

TEST_F(FaultDAOTest, EachRequestGoesOutWithItsMethodPathHeadersAndBody) {
    const QString k = sessionKey;
    QString heard;
    EXPECT_EQ(sent([k](QXFaultRepairDAO& d) { d.requestFaultRepairList(k); }, &heard),
              "GET newbusi/fault/all | session_key=" + k);
    // After the listener's eight-character prefix, the text parses as the list with the double's
    // two reports.
    EXPECT_EQ(QXFaultRepairParser::ParSerData(heard.mid(8).toUtf8()).size(), 2);

    EXPECT_EQ(sent([k](QXFaultRepairDAO& d) { d.requestFaultRepairImage(k, "P00000002"); }, &heard),
              "GET newbusi/fault/attach/P00000002 | session_key=" + k);
    EXPECT_EQ(QXFaultRepairParser::ParSerImageData(heard.mid(8).toUtf8()), faults->picture("P00000002"));

    EXPECT_EQ(sent([k](QXFaultRepairDAO& d) {
                  // Every argument but the last goes out as a header in this order. The last
                  // argument is sent as the body unchanged.
                  d.submittext(k, "", "", "990100", "990101", "", "5Zyw5Z2A", "5byg5LiJ", "13912345678",
                               "30.000000,114.000000", "5YGc55S15LqG");
              }),
              "PUT newbusi/fault/001 | session_key=" + k +
                  " custno= custname= citycode=990100 countycode=990101 urbanruralflag= contactaddr=5Zyw5Z2A"
                  " contactname=5byg5LiJ tel=13912345678 gps=30.000000,114.000000");
    EXPECT_EQ(service->requests().last().body, "5YGc55S15LqG");
    // The method word "PUT" carries no form content type; "POST" does.
    EXPECT_FALSE(service->requests().last().hasHeader("Content-Type"));
    // The double files the report and gives it a faultid, which the upload below uses in its path.
    const QString filed = faults->reports().first().fields.value("faultid");
    EXPECT_EQ(faults->reports().first().fields.value("fault_desc"), "停电了");

    const QByteArray photo = sd::FaultService::demoPicture(1, "JPEG").toBase64();
    // The upload POSTs the base64 photo as the body to attach/pic/<faultid>, and the double
    // answers succeed.
    EXPECT_EQ(sent([k, filed, photo](QXFaultRepairDAO& d) { d.submitUploadImage(k, "pic", filed, photo); }, &heard),
              "POST newbusi/fault/attach/pic/" + filed + " | session_key=" + k);
    EXPECT_EQ(service->requests().last().header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(service->requests().last().body, photo);
    EXPECT_EQ(QXFaultRepairParser::UploadImageParse(heard.mid(8).toUtf8()).value(0), "succeed");
}

TEST_F(FaultDAOTest, IdsStayInOnePathSegmentAndFailuresReachTheListener) {
    const QString k = sessionKey;
    // The id appears decoded in the path, but the raw path percent-encodes the slash, question
    // mark and equals sign. The id therefore stays one segment under attach/.
    EXPECT_EQ(sent([k](QXFaultRepairDAO& d) { d.requestFaultRepairImage(k, "../all?x=1"); }),
              "GET newbusi/fault/attach/../all?x=1 | session_key=" + k);
    EXPECT_EQ(QString::fromLatin1(service->requests().last().rawPath), rest("newbusi/fault/attach/..%2Fall%3Fx%3D1"));

    QString heard;
    service->script("GET", rest("newbusi/fault/all"), sd::Reply::empty(), 1);
    sent([k](QXFaultRepairDAO& d) { d.requestFaultRepairList(k); }, &heard);
    // A scripted empty reply reaches the listener as a failure with status 404.
    EXPECT_EQ(heard, "failed:404");
    // Always: the network layer tries a closed keep-alive connection once more.
    service->script("GET", rest("newbusi/fault/all"), sd::Reply::closeConnection());
    sent([k](QXFaultRepairDAO& d) { d.requestFaultRepairList(k); }, &heard);
    // A connection closed on both tries reaches the listener with status 0.
    EXPECT_EQ(heard, "failed:0");
}

TEST_F(FaultDAOTest, TheDoubleRefusesUploadsWithoutTheirReportAndForeignPictures) {
    const QString k = sessionKey;
    const QByteArray photo = sd::FaultService::demoPicture(1, "JPEG").toBase64();
    QString heard;
    // An upload for an unknown report, and one whose body is not an image, are both answered with
    // parametererror.
    sent([k, photo](QXFaultRepairDAO& d) { d.submitUploadImage(k, "pic", "GZ99999999", photo); }, &heard);
    EXPECT_EQ(QXFaultRepairParser::UploadImageParse(heard.mid(8).toUtf8()).value(0), "parametererror");
    sent([k](QXFaultRepairDAO& d) { d.submitUploadImage(k, "pic", "GZ00000001", "bm90IGFuIGltYWdl"); }, &heard);
    EXPECT_EQ(QXFaultRepairParser::UploadImageParse(heard.mid(8).toUtf8()).value(0), "parametererror");
    // A stale session key gets no picture back.
    sent([](QXFaultRepairDAO& d) { d.requestFaultRepairImage("stale", "P00000001"); }, &heard);
    EXPECT_FALSE(QXFaultRepairParser::ParSerImageData(heard.mid(8).toUtf8()));
    // Report 1 still has its three pictures, so neither refused upload added one.
    EXPECT_EQ(faults->reports().first().pictures.size(), 3);
}
