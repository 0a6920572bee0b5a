/*
 * Checks the XML reader against one sample reply. It covers XPath reads from the document and from
 * an element, escaped text and CDATA, attributes, children and their texts, and agreement with
 * xmllint's string() for the same paths. Malformed input must give an invalid document with an
 * error string, and every read on it must give nothing. Nested or external entities and external
 * DTDs must not be expanded or loaded, and network fetches are checked through NetFixture's
 * request log. Elements taken from a document must stay readable after the document object is
 * gone.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include "NetFixture.h"
#include "QXXmlDocument.h"

namespace {
// The sample has escaped text, a CDATA section, an id on each item, a second item without orgno
// and an empty element, so each kind of read has a present case and an absent case.
const QByteArray kReply = R"(<?xml version="1.0" encoding="UTF-8"?>
<response>
  <result>succeed</result>
  <consnos>
    <item id="1"><consno>0101234567</consno><consname>王建国</consname><orgno>99420</orgno></item>
    <item id="2"><consno>0109876543</consno><consname><![CDATA[李 & 张]]></consname></item>
  </consnos>
  <msg>a &lt; b &amp; c</msg>
  <empty/>
</response>)";
}

// Only QxTest's home() folder is used, for the files the xmllint and entity tests write.
class XmlTest : public QxTest {};

TEST_F(XmlTest, ReadsByXPathTextNamesAttributesAndChildren) {
    const QXXmlDocument doc = QXXmlDocument::parse(kReply);
    ASSERT_TRUE(doc.isValid()) << doc.errorString().toStdString();
    EXPECT_EQ(doc.root().name(), "response");
    EXPECT_EQ(doc.textAt("/response/result"), "succeed");
    EXPECT_EQ(doc.textAt("/response/msg"), "a < b & c");
    // An empty element reads as an empty string, while a missing path reads as nullopt, so callers
    // can tell "there but blank" from "not there".
    EXPECT_EQ(doc.textAt("/response/empty"), "");
    EXPECT_EQ(doc.textAt("/response/missing"), std::nullopt);

    // The wildcard matches element children only, so the whitespace text between the items is not
    // counted and the size is two.
    const auto items = doc.select("/response/consnos/*");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].attribute("id"), "1");
    EXPECT_EQ(items[0].attribute("none"), std::nullopt);
    EXPECT_EQ(items[0].textAt("consno"), "0101234567");   // relative to the element
    EXPECT_EQ(items[0].textAt("consname"), "王建国");
    EXPECT_EQ(items[1].textAt("consname"), "李 & 张");       // CDATA
    EXPECT_EQ(items[1].textAt("orgno"), std::nullopt);
    // firstChild gives the first child element with that name; a name with no match gives a null
    // element instead of failing.
    EXPECT_EQ(items[1].firstChild("consno").text(), "0109876543");
    EXPECT_TRUE(items[1].firstChild("nothing").isNull());

    // children() lists element children in document order and leaves out the text between them.
    const auto children = doc.root().children();
    QStringList names;
    for (const auto& c : children) names << c.name();
    EXPECT_EQ(names, QStringList({"result", "consnos", "msg", "empty"}));
    // childTexts maps each child element's name to its text; an empty element still gets a key,
    // and an item's map gives the same orgno as textAt.
    const auto fields = doc.root().childTexts();
    EXPECT_EQ(fields.value("result"), "succeed");
    EXPECT_TRUE(fields.contains("empty"));
    EXPECT_EQ(items[0].childTexts().value("orgno"), "99420");

    // A descendant path from the root finds consno under both items, whatever their depth.
    EXPECT_EQ(doc.select("//consno").size(), 2);
    EXPECT_EQ(doc.select("/response/consnos/item[@id='2']/consno").value(0).text(), "0109876543");
    // An attribute step selects attribute nodes, and text() on one gives the attribute's value;
    // value(1) is the second item's id.
    EXPECT_EQ(doc.select("/response/consnos/item/@id").value(1).text(), "2");
    EXPECT_TRUE(doc.select("/response/[").isEmpty()) << "an invalid expression selects nothing";
    EXPECT_TRUE(doc.select("count(//item)").isEmpty()) << "only node sets are selected";
}

// xmllint's string() of an element joins the text of all its descendants. The item[1] path
// therefore checks that textAt on an element with element children follows the same XPath string
// rule, whitespace included.
TEST_F(XmlTest, AgreesWithXmllint) {
    const QString path = home() + "/reply.xml";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kReply);
    f.close();
    const QXXmlDocument doc = QXXmlDocument::parse(kReply);
    for (const QString& xpath : QStringList{"/response/msg", "/response/consnos/item[2]/consname", "/response/consnos/item[1]"}) {
        QProcess p;
        // --nonet keeps xmllint from fetching anything over the network while it reads the file.
        p.start("xmllint", {"--nonet", "--xpath", "string(" + xpath + ")", path});
        ASSERT_TRUE(p.waitForFinished(QxTest::kHangLimitMs));
        QString expected = QString::fromUtf8(p.readAllStandardOutput());
        if (expected.endsWith('\n')) expected.chop(1); // xmllint ends its output with a line break
        EXPECT_EQ(doc.textAt(xpath), expected) << xpath.toStdString();
    }
}

TEST_F(XmlTest, MalformedInputFailsClearly) {
    // Each input fails in a different way: empty or blank input, no markup, unclosed or crossed
    // tags, a declaration with no element, an unquoted attribute, bytes before the root element, a
    // second root element, and a page cut off before its end.
    const QList<QByteArray> bad{
        "", "   ", "not xml at all", "<a>", "<a></b>", "<a><b></a>", "<?xml version=\"1.0\"?>",
        "<a attr=noquote/>", QByteArray("\x00\x01\xff\xfe<a/>", 7), "<response><result>succeed</result></response><extra/>",
        "<html><body>500 Internal Server Error</body>",
    };
    for (const auto& bytes : bad) {
        const QXXmlDocument doc = QXXmlDocument::parse(bytes);
        EXPECT_FALSE(doc.isValid()) << bytes.toStdString();
        EXPECT_FALSE(doc.errorString().isEmpty()) << bytes.toStdString();
        // An invalid document still answers every read: a null root, an empty selection and
        // nullopt text.
        EXPECT_TRUE(doc.root().isNull());
        EXPECT_TRUE(doc.select("/a").isEmpty());
        EXPECT_EQ(doc.textAt("/a"), std::nullopt);
    }
    // Reads on a null element give nothing.
    const QXXmlElement none;
    EXPECT_TRUE(none.name().isEmpty());
    EXPECT_TRUE(none.text().isEmpty());
    EXPECT_TRUE(none.children().isEmpty());
    EXPECT_TRUE(none.select("x").isEmpty());
    // On a null element attribute() gives nullopt, the same as a missing attribute on a real
    // element.
    EXPECT_EQ(none.attribute("x"), std::nullopt);
}

TEST_F(XmlTest, EntitiesAreNeverExpanded) {
    // Nested internal entities (the "billion laughs" shape): no expansion, no blow-up.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY l0 \"lol\">";
    // Each level holds ten references to the level below it, so l9 would expand to 10^9 copies of
    // l0's three letters, about 3×10^9 characters.
    for (int i = 1; i <= 9; ++i)
        laughs += QString("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">").arg(i).arg(i - 1).toUtf8();
    laughs += "]><r><a>&l9;</a><b>x</b></r>";
    QElapsedTimer t;
    t.start();
    const QXXmlDocument doc = QXXmlDocument::parse(laughs);
    // The time limit catches expansion that happens during parsing even if the parser rejects the
    // document afterwards.
    EXPECT_LT(t.elapsed(), 2000);
    // Rejecting the document also passes; a document that does parse must leave l9 unexpanded and
    // still read its sibling.
    if (doc.isValid()) {
        EXPECT_FALSE(doc.textAt("/r/a").value_or("").contains("lol"));
        EXPECT_EQ(doc.textAt("/r/b"), "x");
    }

    // An external entity naming a local file is not read.
    const QString secret = home() + "/secret.txt";
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("TOPSECRET");
    f.close();
    // The SYSTEM entity names the written file by a file URL; if the parser loaded it, the file's
    // bytes would appear in /r's text, and value_or covers a rejected document.
    const QByteArray external = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY s SYSTEM \"file://" + secret.toUtf8() +
                                "\">]><r>&s;</r>";
    const QXXmlDocument doc2 = QXXmlDocument::parse(external);
    EXPECT_FALSE(doc2.textAt("/r").value_or("").contains("TOPSECRET"));
}

// NetFixture supplies url() for a local service and service.requests() as its log, which shows
// whether parsing fetched anything.
class XmlDtdTest : public NetFixture {};

TEST_F(XmlDtdTest, ExternalDtdIsNeverLoaded) {
    // From the network...
    const QByteArray viaHttp = "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"" + url("/echo/evil.dtd").toUtf8() +
                               "\"><r><a>ok</a></r>";
    const QXXmlDocument doc = QXXmlDocument::parse(viaHttp);
    ASSERT_TRUE(doc.isValid()) << doc.errorString().toStdString();
    EXPECT_EQ(doc.textAt("/r/a"), "ok");
    // runUntilIdle lets any request started during parsing reach the service before its log is
    // read.
    runUntilIdle();
    EXPECT_TRUE(service.requests().isEmpty());

    // ...or from a file, whose entities then stay unknown.
    const QString dtd = home() + "/evil.dtd";
    QFile f(dtd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<!ENTITY e \"FROMDTD\">");
    f.close();
    // Only the DTD file defines e, so while that file stays unread &e; stays unresolved and its
    // text cannot appear.
    const QByteArray viaFile = "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"file://" + dtd.toUtf8() + "\"><r>&e;</r>";
    const QXXmlDocument doc2 = QXXmlDocument::parse(viaFile);
    EXPECT_FALSE(doc2.textAt("/r").value_or("").contains("FROMDTD"));
}

// The inner block destroys doc before kept is read, so the element's reads must not depend on the
// document object still existing.
TEST_F(XmlTest, ElementsOutliveTheirDocumentObject) {
    QXXmlElement kept;
    {
        const QXXmlDocument doc = QXXmlDocument::parse(kReply);
        kept = doc.select("/response/consnos/item").value(1);
    }
    EXPECT_EQ(kept.textAt("consno"), "0109876543");
}
