#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include "HomeFile.h"
#include "QXFiledSubmissions.h"
#include "QxTest.h"

namespace {
using Kind = QXOpenSubmission::Kind;
const QString kAccount = QStringLiteral("13800138000");

QSet<QString> ids(const QStringList& list) { return QSet<QString>(list.cbegin(), list.cend()); }
} // namespace

// What the submissions of one kind and account were filed as, read as the next form or start
// reads it: the records claimed, so that no look-up takes one for another submission.
class FiledSubmissionsTest : public QxTest {
protected:
    static QString path() { return QXOpenSubmission::homePath(Kind::ServiceApplication, kAccount, ".filed"); }
    static QXFiledSubmissions filed() { return QXFiledSubmissions(Kind::ServiceApplication, kAccount); }
    static void lay(const QJsonObject& o) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).path()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(o).toJson());
    }
    static QJsonObject filing(const char* id) {
        return {{"id", id}, {"values", QJsonObject{{"cons_name", "王芳"}}}, {"photos", QJsonArray()}};
    }
};

// An earlier version kept what was filed and no claims: the records its filings were filed as
// are claimed, also once a form opened with one still open writes them down again. This
// version's record claims only what it says it claims.
TEST_F(FiledSubmissionsTest, AnEarlierVersionsFilingsAreClaimed) {
    const struct { const char* name; QJsonObject laid; QSet<QString> claimed; } cases[] = {
        {"an earlier version's", {{"filed", QJsonArray{filing("B1"), filing("B2")}}}, {"B1", "B2"}},
        {"this version's",
         {{"filed", QJsonArray{filing("B1")}}, {"claimed", QJsonArray{"B3"}}, {"unknown", false}},
         {"B3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lay(c.laid);
        QXFiledSubmissions read = filed();
        EXPECT_EQ(read.claimed(), c.claimed);
        EXPECT_FALSE(read.damaged());
        read.startAnew(true);
        EXPECT_EQ(filed().claimed(), c.claimed) << "written down as claims";
    }
}

// Past 64 claims the oldest goes, never the newest: a record just claimed stays claimed, also
// as the next start reads it, and the record stays one this version reads.
TEST_F(FiledSubmissionsTest, PastSixtyFourClaimsTheOldestGoes) {
    QXFiledSubmissions claims = filed();
    QStringList all;
    for (int i = 1; i <= 66; ++i) {
        all << QStringLiteral("R%1").arg(i);
        claims.claim(all.last());
    }
    const QSet<QString> latest = ids(all.mid(2));
    ASSERT_EQ(latest.size(), 64);
    EXPECT_EQ(claims.claimed(), latest);
    QXFiledSubmissions next = filed();
    EXPECT_EQ(next.claimed(), latest);
    EXPECT_FALSE(next.damaged());
}

// A submission settled without a record of its own (refused, say) claims nothing: an empty id
// is never kept, so nothing is written for it, and the record stays one this version reads.
TEST_F(FiledSubmissionsTest, AnEmptyClaimKeepsNothing) {
    QXFiledSubmissions claims = filed();
    claims.claim(QString());
    EXPECT_FALSE(QFileInfo::exists(path())) << "nothing written";
    claims.claim("R1");
    claims.claim(QString());
    claims.add({QString(), {{"cons_name", "王芳"}}, {}});
    EXPECT_EQ(claims.claimed(), QSet<QString>{"R1"});
    QXFiledSubmissions next = filed();
    EXPECT_FALSE(next.damaged());
    EXPECT_EQ(next.claimed(), QSet<QString>{"R1"});
}

// Damage found while the disk is full cannot be marked in its place (it is kept aside all the
// same): it stays known while this record of it lives, the first write once there is room
// marks it, and only the customer's going on answers it.
TEST_F(FiledSubmissionsTest, DamageWhoseMarkCannotBeWrittenStaysKnown) {
    const struct { const char* name; std::function<void(QXFiledSubmissions&)> meet; } cases[] = {
        {"met by a read", [](QXFiledSubmissions& f) { EXPECT_TRUE(f.damaged()); }},
        {"met as a form opens with one open", [](QXFiledSubmissions& f) { f.startAnew(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pf::HomeFile::clear(path());
        QXFiledSubmissions f = filed();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).path()));
        ASSERT_TRUE(pf::HomeFile::write(path(), "{\"filed\":"));
        {
            pf::HomeFile::FullDiskScope full;
            c.meet(f);
        }
        EXPECT_FALSE(QFileInfo::exists(path())) << "kept aside, no mark in its place";
        EXPECT_TRUE(f.damaged()) << "still known with room again";
        f.claim("R1");
        EXPECT_TRUE(filed().damaged()) << "the next write marks it";
        f.answer();
        EXPECT_FALSE(f.damaged());
        EXPECT_FALSE(filed().damaged());
        EXPECT_EQ(filed().claimed(), QSet<QString>{"R1"});
    }
}
