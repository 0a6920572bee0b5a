#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <functional>
#include "AlertView.h"
#include "HomeFile.h"
#include "Label.h"
#include "Paths.h"
#include "QXOpenNotice.h"
#include "QXOpenSubmission.h"
#include "QxTest.h"
#include "UserDefaults.h"

namespace {
using Kind = QXOpenSubmission::Kind;
using State = QXOpenSubmission::State;
const QString kAccount = QStringLiteral("13800138000");
const QString kLost = QStringLiteral("上次提交的报修记录可能已丢失，结果未知：请先在故障报修列表中查看");

QByteArray encoded(Qt::GlobalColor color, const char* format = "JPEG") {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void overwrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}
} // namespace

// The open submissions a home keeps, read as the next start reads them.
class OpenSubmissionStoreTest : public QxTest {
protected:
    static QString store() { return pf::Paths::dataDirectory() + "/OpenSubmissions"; }
    static QString file(const QString& suffix, const QString& account = kAccount) {
        return store() + "/openFaultReport_" + account + suffix;
    }
    // A photograph's file, named by what it is; an earlier version named it by its place.
    static QString photoFile(const QByteArray& photo) { return file(".photo-" + QXOpenSubmission::Photo::of(photo).id + ".jpg"); }
    static QString placeFile(int i) { return file(QString(".photo%1.jpg").arg(i)); }
    // The record as an earlier version wrote it: its photographs by place, none said to have
    // gone (they went in order), and with `digests` false, no digests.
    static void asEarlierVersion(const QList<QByteArray>& photos, bool digests) {
        for (int i = 0; i < photos.size(); ++i) ASSERT_TRUE(QFile::rename(photoFile(photos.at(i)), placeFile(i)));
        QJsonObject o = QJsonDocument::fromJson(readAll(file(".json"))).object();
        ASSERT_TRUE(o.contains("photoDigests") && o.contains("sentPhotos"));
        o.remove("sentPhotos");
        if (!digests) o.remove("photoDigests");
        overwrite(file(".json"), QJsonDocument(o).toJson());
    }
    static QXOpenSubmission::Loaded load() { return QXOpenSubmission::load(Kind::FaultReport, kAccount); }
    // An open fault report whose answer was lost, written down.
    static QXOpenSubmission kept(int photos, const QString& account = kAccount) {
        QXOpenSubmission open(Kind::FaultReport, account);
        open.state = State::Unknown;
        open.values = {{"address", "南池子大街12号"}, {"description", "3号楼整栋停电"}};
        open.before = {"F1"};
        const Qt::GlobalColor colors[] = {Qt::red, Qt::green, Qt::blue};
        for (int i = 0; i < photos; ++i) open.photos << QXOpenSubmission::Photo::of(encoded(colors[i % 3]));
        EXPECT_TRUE(open.keep());
        return open;
    }
    static QString notice(Kind kind, const QXOpenSubmission::Loaded& loaded) {
        pf::Label label;
        QXOpenNotice::show(&label, kind, loaded.open, loaded.damaged);
        return label.isHidden() ? QString() : label.text();
    }
};

// A damaged record met on a full disk cannot be marked: it stays where the next start
// looks, also through a report kept or dropped in the meantime, so that every start with
// room still finds the damage, until a report of the account settles.
TEST_F(OpenSubmissionStoreTest, ADamagedRecordMetOnAFullDiskIsStillKnownAtEveryLaterStart) {
    const struct { const char* name; QByteArray bytes; } damages[] = {
        {"emptied", QByteArray()}, // the read itself moves it aside
        {"not a record", QByteArray("{\"state\":")},
    };
    const struct { const char* name; std::function<void()> step; } meanwhile[] = {
        {"nothing meanwhile", [] {}},
        {"a new report kept", [] { (void)kept(1); }},
        {"a report dropped", [] { QXOpenSubmission(Kind::FaultReport, kAccount).drop(); }},
    };
    for (const auto& d : damages) {
        for (const auto& m : meanwhile) {
            SCOPED_TRACE(std::string(d.name) + ", " + m.name);
            (void)kept(2);
            overwrite(file(".json"), d.bytes);
            {
                pf::HomeFile::FullDiskScope full;
                EXPECT_TRUE(load().damaged);
            }
            m.step();
            for (int start = 0; start < 2; ++start) EXPECT_TRUE(load().damaged) << "start " << start;
            QXOpenSubmission(Kind::FaultReport, kAccount).settle();
            const QXOpenSubmission::Loaded after = load();
            EXPECT_FALSE(after.damaged);
            EXPECT_FALSE(after.open);
        }
    }
}

// A record that cannot be looked at or is not as written is damage, start after start: the
// customer reads that a report may have been lost, never "nothing open".
TEST_F(OpenSubmissionStoreTest, ARecordOutOfSightOrNotAsWrittenIsDamage) {
    const struct { const char* name; std::function<void()> damage; } cases[] = {
        {"a file where the folder belongs", [] {
             ASSERT_TRUE(QDir(store()).removeRecursively());
             overwrite(store(), "not a folder");
         }},
        {"a folder where the record belongs", [] {
             ASSERT_TRUE(QFile::remove(file(".json")));
             ASSERT_TRUE(QDir().mkdir(file(".json")));
         }},
        {"not one digest per photograph", [] {
             QJsonObject o = QJsonDocument::fromJson(readAll(file(".json"))).object();
             o.insert("photos", 3);
             overwrite(file(".json"), QJsonDocument(o).toJson());
         }},
        {"what went not a list of names", [] {
             QJsonObject o = QJsonDocument::fromJson(readAll(file(".json"))).object();
             o.insert("wentPhotos", QJsonArray{1, 2});
             overwrite(file(".json"), QJsonDocument(o).toJson());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(store());
        QDir(store()).removeRecursively();
        (void)kept(2);
        c.damage();
        for (int start = 0; start < 2; ++start) {
            const QXOpenSubmission::Loaded loaded = load();
            EXPECT_TRUE(loaded.damaged) << "start " << start;
            EXPECT_FALSE(loaded.open);
            EXPECT_EQ(notice(Kind::FaultReport, loaded), kLost);
        }
    }
}

// Damage kept aside (the record, or a file where its folder belongs) is proof that a record
// may have been lost, start after start, until a settle of that kind and account answers it.
// What was kept aside stays; damage kept after that settle is proof again.
TEST_F(OpenSubmissionStoreTest, DamageKeptAsideIsProofOfALossUntilASettleAnswersIt) {
    const struct { const char* name; QString first, later; bool everyKind; } cases[] = {
        {"the record kept aside", file(".json.damaged-20260101-080000"), file(".json.damaged-20260101-090000"), false},
        {"a file where the folder belongs, kept aside", store() + ".damaged-20260101-080000",
         store() + ".damaged-20260101-090000", true},
    };
    const QXOpenSubmission report(Kind::FaultReport, kAccount);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(store()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(store()));
        overwrite(c.first, "kept aside");
        for (int start = 0; start < 2; ++start) {
            const QXOpenSubmission::Loaded loaded = load();
            EXPECT_TRUE(loaded.damaged) << "start " << start;
            EXPECT_EQ(notice(Kind::FaultReport, loaded), kLost);
        }
        report.settle();
        EXPECT_FALSE(load().damaged);
        EXPECT_TRUE(QFile::exists(c.first));
        EXPECT_EQ(QXOpenSubmission::load(Kind::ServiceApplication, kAccount).damaged, c.everyKind);

        overwrite(c.later, "kept after the settle");
        EXPECT_TRUE(load().damaged);
        report.settle();
        EXPECT_FALSE(load().damaged);
        QFile::remove(c.first);
        QFile::remove(c.later);
    }
}

// Each photograph's size and digest are kept (by the version before, its photographs named
// by place; by an earlier one, no digests: its photographs must be whole JPEG). One gone,
// cut, added to or replaced is never taken: its place stays, empty, the others are as
// saved, the submission stays open and the customer is told to attach it again.
TEST_F(OpenSubmissionStoreTest, APhotoNotAsSavedIsNeverTakenAndMustBeAttachedAgain) {
    const struct { const char* name; std::function<QByteArray(const QByteArray&)> change; bool damage; } cases[] = {
        {"as saved", [](const QByteArray& b) { return b; }, false},
        {"gone", [](const QByteArray&) { return QByteArray(); }, true},
        {"cut", [](const QByteArray& b) { return b.left(b.size() - 40); }, true},
        {"added to", [](const QByteArray& b) { return b + "trailing"; }, true},
        {"another format", [](const QByteArray&) { return encoded(Qt::green, "PNG"); }, true},
        {"bytes ending as a JPEG ends", [](const QByteArray& b) { return QByteArray(b.size() - 2, 'x') + "\xFF\xD9"; }, true},
    };
    const struct { const char* name; int version; } versions[] = {{"", 0}, {", by the version before", 1}, {", by an earlier version", 2}};
    for (const auto& v : versions) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + v.name);
            const QList<QByteArray> saved = kept(3).photoBytes();
            if (v.version > 0) asEarlierVersion(saved, v.version == 1);
            const QString second = v.version > 0 ? placeFile(1) : photoFile(saved.at(1));
            const QByteArray changed = c.change(saved.at(1));
            if (changed.isEmpty()) ASSERT_TRUE(QFile::remove(second));
            else overwrite(second, changed);

            const QXOpenSubmission::Loaded loaded = load();
            ASSERT_TRUE(loaded.open);
            EXPECT_FALSE(loaded.damaged) << "the report itself is known";
            EXPECT_EQ(loaded.open->state, State::Unknown);
            EXPECT_EQ(loaded.open->damagedPhotos(), c.damage ? QList<int>{1} : QList<int>{});
            EXPECT_EQ(loaded.open->photoBytes(), (QList<QByteArray>{saved.at(0), c.damage ? QByteArray() : saved.at(1), saved.at(2)}));
            // Each is known by what it is, damaged or not (but for one never known here);
            // an earlier version sent them in the order saved.
            QStringList ids;
            for (const QXOpenSubmission::Photo& p : loaded.open->photos) ids << p.id;
            EXPECT_EQ(ids.at(0), QXOpenSubmission::Photo::of(saved.at(0)).id);
            if (v.version < 2 || !c.damage) {
                EXPECT_EQ(ids.at(1), QXOpenSubmission::Photo::of(saved.at(1)).id);
            }
            EXPECT_EQ(loaded.open->sent, v.version > 0 ? ids : QStringList()) << "none went yet";
            const QString checking = "上次提交的报修结果正在核实：点击提交将先查询，不会重复报修";
            EXPECT_EQ(notice(Kind::FaultReport, loaded), c.damage ? checking + "；现场照片已损坏，请重新添加后提交" : checking);
            loaded.open->drop();
        }
    }
}

// A photograph to be attached again stays so through every later step written down, no
// file standing for it, until another takes its place.
TEST_F(OpenSubmissionStoreTest, APhotoToBeAttachedAgainStaysSoUntilItIs) {
    const QByteArray lost = kept(2).photos.first().bytes;
    ASSERT_TRUE(QFile::remove(photoFile(lost)));
    std::optional<QXOpenSubmission> open = load().open;
    ASSERT_TRUE(open);
    open->moveTo(State::Filed);
    EXPECT_FALSE(QFile::exists(photoFile(lost)));
    open = load().open;
    ASSERT_TRUE(open);
    EXPECT_EQ(open->state, State::Filed);
    EXPECT_EQ(open->damagedPhotos(), QList<int>{0});

    open->takePhotos({encoded(Qt::yellow), open->photos.at(1).bytes});
    EXPECT_EQ(open->photos.first(), QXOpenSubmission::Photo::of(encoded(Qt::yellow))) << "in the lost one's place";
    ASSERT_TRUE(open->keep());
    const std::optional<QXOpenSubmission> again = load().open;
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->damagedPhotos().isEmpty());
    EXPECT_EQ(again->photos, open->photos);
}

// Each kind says what is known: a record that may have been lost is no fact of damage, a
// photograph to attach again comes before all else.
TEST_F(OpenSubmissionStoreTest, TheNoticeAndTheQuestionSayWhatIsKnown) {
    const struct { Kind kind; const char* lost; const char* question; const char* photo; } kinds[] = {
        {Kind::FaultReport, "上次提交的报修记录可能已丢失，结果未知：请先在故障报修列表中查看",
         "提示信息|上次提交的报修记录可能已丢失，该报修可能已提交成功。请先在故障报修列表中查看，仍要提交吗？|取消,仍要提交",
         "现场照片已损坏，请重新添加后提交"},
        {Kind::ServiceApplication, "上次提交的申请记录可能已丢失，结果未知：请先在申请列表中查看",
         "提示信息|上次提交的申请记录可能已丢失，该申请可能已提交成功。请先在申请列表中查看，仍要提交吗？|取消,仍要提交",
         "证件照片已损坏，请重新选择后提交"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.lost);
        EXPECT_EQ(notice(k.kind, {std::nullopt, true}), QString::fromUtf8(k.lost));
        QXOpenSubmission open(k.kind, kAccount);
        open.state = State::Filed;
        open.photos = {QXOpenSubmission::Photo{QByteArray(), "lost-0"}};
        EXPECT_EQ(notice(k.kind, {open, false}), QString::fromUtf8(k.photo));
        QObject context;
        bool filed = false;
        QXOpenNotice::askFirst(&context, k.kind, [&] { filed = true; });
        EXPECT_EQ(ui::alerts(), QStringList{QString::fromUtf8(k.question)});
        ASSERT_TRUE(ui::pressAlert(1));
        EXPECT_TRUE(filed);
    }
}

// User defaults found damaged leave a report unknown until one settles after that damage;
// the mark of that settle goes once it answers no damage standing (superseded or gone).
TEST_F(OpenSubmissionStoreTest, ASettledMarkGoesOnceItAnswersNoDamage) {
    auto& defaults = pf::UserDefaults::standard();
    const QString key = QString::fromLatin1(pf::UserDefaults::kDamagedKey);
    const QXOpenSubmission report(Kind::FaultReport, kAccount);
    ASSERT_TRUE(defaults.setObject("2026-12-13T08:00:00Z", key));
    EXPECT_TRUE(load().damaged);
    report.settle();
    EXPECT_TRUE(QFile::exists(file(".settled")));
    EXPECT_FALSE(load().damaged);
    EXPECT_TRUE(QFile::exists(file(".settled")));

    ASSERT_TRUE(defaults.setObject("2026-12-13T09:00:00Z", key));
    EXPECT_TRUE(load().damaged);
    EXPECT_FALSE(QFile::exists(file(".settled"))) << "superseded";
    report.settle();
    ASSERT_TRUE(QFile::exists(file(".settled")));
    ASSERT_TRUE(defaults.removeObjectForKey(key));
    EXPECT_FALSE(load().damaged);
    EXPECT_FALSE(QFile::exists(file(".settled"))) << "no damage left";
}

// Dropped or settled, a report leaves none of its photographs: also those after one already
// gone, one an earlier version named by place, and those kept aside as not as saved; another
// account's stay.
TEST_F(OpenSubmissionStoreTest, AReportDroppedOrSettledLeavesNoneOfItsPhotographs) {
    const QString other = kAccount + ".photo1";
    for (const bool settle : {false, true}) {
        SCOPED_TRACE(settle ? "settled" : "dropped");
        (void)kept(2, other);
        const QXOpenSubmission report = kept(3);
        const QList<QByteArray> photos = report.photoBytes();
        ASSERT_TRUE(QFile::remove(photoFile(photos.at(0))));
        overwrite(photoFile(photos.at(1)), "not as saved");
        overwrite(placeFile(4), encoded(Qt::cyan));
        ASSERT_EQ(load().open->damagedPhotos(), (QList<int>{0, 1}));
        ASSERT_EQ(QDir(store()).entryList({"*.jpg.damaged-*"}, QDir::Files).size(), 1) << "kept aside";
        settle ? report.settle() : report.drop();
        QStringList left = QDir(store()).entryList({"openFaultReport_" + kAccount + ".*"}, QDir::Files);
        left.removeIf([&](const QString& name) { return name.startsWith("openFaultReport_" + other); });
        EXPECT_EQ(left, QStringList());
        EXPECT_EQ(QDir(store()).entryList({"openFaultReport_" + other + ".photo*"}, QDir::Files).size(), 2);
        ASSERT_TRUE(QDir(store()).removeRecursively());
    }
}

// The photographs the form shows become the submission's, each known by what it is: one
// still shown keeps its place, one no longer shown leaves, one attached again in place of a
// lost one takes that place (itself, or another), and new ones go at the end in the form's
// order.
TEST_F(OpenSubmissionStoreTest, ThePhotographsTheFormShowsAreTakenByWhatTheyAre) {
    const QByteArray a = encoded(Qt::red), b = encoded(Qt::green), c = encoded(Qt::blue), d = encoded(Qt::yellow);
    const auto photo = [](const QByteArray& bytes) { return QXOpenSubmission::Photo::of(bytes); };
    const auto lost = [&](const QByteArray& bytes) { return QXOpenSubmission::Photo{QByteArray(), photo(bytes).id, bytes.size()}; };
    const struct {
        const char* name;
        QList<QXOpenSubmission::Photo> had;
        QList<QByteArray> shown;
        QList<QXOpenSubmission::Photo> now;
    } cases[] = {
        {"unchanged", {photo(a), photo(b)}, {a, b}, {photo(a), photo(b)}},
        {"the first removed", {photo(a), photo(b)}, {b}, {photo(b)}},
        {"the first swapped for a third", {photo(a), photo(b)}, {b, c}, {photo(b), photo(c)}},
        {"a lost one attached again, at the end of the form", {lost(a), photo(b)}, {b, a}, {photo(a), photo(b)}},
        {"a lost one replaced by another", {lost(a), photo(b)}, {b, c}, {photo(c), photo(b)}},
        {"a lost one not attached again", {lost(a), photo(b)}, {b}, {lost(a), photo(b)}},
        {"two lost, one attached again, one new", {lost(a), lost(b), photo(c)}, {c, b, d}, {photo(d), photo(b), photo(c)}},
        {"new ones in the form's order", {photo(a)}, {d, a, c}, {photo(a), photo(d), photo(c)}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QXOpenSubmission open(Kind::FaultReport, kAccount);
        open.photos = k.had;
        open.takePhotos(k.shown);
        EXPECT_EQ(open.photos, k.now);
    }
}

// A record's name too long to exist (an account no number is) names no record: nothing is
// open and nothing may have been lost.
TEST_F(OpenSubmissionStoreTest, ANameTooLongToExistHoldsNoRecord) {
    const QString account(260, QLatin1Char('1'));
    ASSERT_TRUE(QDir().mkpath(store()));
    for (const auto slot : {QXOpenSubmission::Slot::Open, QXOpenSubmission::Slot::LetGo}) {
        const QXOpenSubmission::Loaded loaded = QXOpenSubmission::load(Kind::FaultReport, account, slot);
        EXPECT_FALSE(loaded.damaged);
        EXPECT_FALSE(loaded.open);
    }
}

// What an earlier version kept under the number as typed ("138 0013 8000") is the account's:
// read under the number, carried over once, whatever a kill left half done, and never written
// over what the number holds itself: that one is settled first, then the other comes. A file
// under both names is one file when its bytes are alike; a photograph under both is the copy
// whose bytes its name (their digest) says, the other kept aside as damage.
TEST_F(OpenSubmissionStoreTest, WhatWasKeptUnderTheNumberAsTypedIsCarriedOverOnce) {
    const QString typed = QStringLiteral("138 0013 8000");
    const QString typedName = QString::fromLatin1(QUrl::toPercentEncoding(typed));
    const auto typedFiles = [typedName] {
        return QDir(store()).entryList({"*" + typedName + "*"}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    };
    const auto typedCopy = [typedName](const QByteArray& photo) { return QString(photoFile(photo)).replace(kAccount, typedName); };
    const auto cut = [](const QString& path) { overwrite(path, readAll(path).chopped(40)); };
    const struct { const char* name; std::function<void(const QXOpenSubmission&)> meanwhile; int keptAside; } cases[] = {
        {"all of it under the number as typed", [](const QXOpenSubmission&) {}, 0},
        {"a kill once its photographs went over", [typedCopy](const QXOpenSubmission& open) {
             for (const auto& photo : open.photos) ASSERT_TRUE(QFile::rename(typedCopy(photo.bytes), photoFile(photo.bytes)));
         }, 0},
        {"the same photograph under both names", [typedCopy](const QXOpenSubmission& open) {
             ASSERT_TRUE(QFile::copy(typedCopy(open.photos.first().bytes), photoFile(open.photos.first().bytes)));
         }, 0},
        {"a photograph under both names, the number's copy damaged", [typedCopy, cut](const QXOpenSubmission& open) {
             ASSERT_TRUE(QFile::copy(typedCopy(open.photos.first().bytes), photoFile(open.photos.first().bytes)));
             cut(photoFile(open.photos.first().bytes));
         }, 1},
        {"a photograph under both names, the typed copy damaged", [typedCopy, cut](const QXOpenSubmission& open) {
             ASSERT_TRUE(QFile::copy(typedCopy(open.photos.first().bytes), photoFile(open.photos.first().bytes)));
             cut(typedCopy(open.photos.first().bytes));
         }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(store()).removeRecursively());
        const QXOpenSubmission open = kept(2, typed);
        c.meanwhile(open);
        for (int start = 0; start < 2; ++start) {
            const QXOpenSubmission::Loaded loaded = load();
            ASSERT_TRUE(loaded.open) << "start " << start;
            EXPECT_FALSE(loaded.damaged);
            EXPECT_EQ(loaded.open->account(), kAccount);
            EXPECT_EQ(loaded.open->values, open.values);
            EXPECT_EQ(loaded.open->photos, open.photos) << "each photograph as saved, once";
            EXPECT_TRUE(typedFiles().isEmpty()) << typedFiles().join(", ").toStdString();
            EXPECT_EQ(QDir(store()).entryList({"*.damaged-*"}, QDir::Files).size(), c.keptAside) << "kept aside";
        }
    }

    // Kept in the user defaults by a version before that.
    ASSERT_TRUE(QDir(store()).removeRecursively());
    const QVariantMap inDefaults{{"values", QVariantMap{{"description", "3号楼整栋停电"}}}, {"mayHaveLeft", true}};
    ASSERT_TRUE(pf::UserDefaults::standard().setObject(inDefaults, "openFaultReport_" + typed));
    ASSERT_TRUE(load().open);
    EXPECT_EQ(load().open->values.value("description"), "3号楼整栋停电");
    EXPECT_FALSE(pf::UserDefaults::standard().hasKey("openFaultReport_" + typed));
    QXOpenSubmission(Kind::FaultReport, kAccount).settle();

    // Both names hold a record (the other in a file, or in the user defaults beside the
    // number's own file): the number's stands; the other waits, unknown to it, and is taken up
    // once the number's is settled.
    const struct { const char* name; std::function<QXOpenSubmission()> keepOther; } others[] = {
        {"in a file", [typed] { return kept(2, typed); }},
        {"in the user defaults", [typed, inDefaults] {
             EXPECT_TRUE(pf::UserDefaults::standard().setObject(inDefaults, "openFaultReport_" + typed));
             QXOpenSubmission other(Kind::FaultReport, kAccount);
             other.values = {{"description", "3号楼整栋停电"}};
             return other;
         }},
    };
    for (const auto& o : others) {
        SCOPED_TRACE(o.name);
        QXOpenSubmission own = kept(1);
        own.values["description"] = "变压器旁电线掉落在地上";
        ASSERT_TRUE(own.keep());
        const QXOpenSubmission other = o.keepOther();
        for (int start = 0; start < 2; ++start) {
            const QXOpenSubmission::Loaded loaded = load();
            ASSERT_TRUE(loaded.open);
            EXPECT_EQ(loaded.open->values, own.values);
            EXPECT_TRUE(loaded.damaged) << "another may stand";
            ASSERT_TRUE(loaded.open->keep());
        }
        own.settle();
        const QXOpenSubmission::Loaded after = load();
        ASSERT_TRUE(after.open);
        EXPECT_EQ(after.open->values, other.values);
        EXPECT_EQ(after.open->photos, other.photos);
        EXPECT_FALSE(after.damaged);
        EXPECT_TRUE(typedFiles().isEmpty()) << typedFiles().join(", ").toStdString();
        after.open->settle();
    }
}

// An earlier version let a report go under the number as typed while the number holds one let go
// of its own: the typed one waits there, untouched, until the number's is settled. It is no
// open record: the open record reads as it is, with or without one, and no loss is said of it.
TEST_F(OpenSubmissionStoreTest, ALetGoRecordWaitingUnderTheNumberAsTypedLeavesTheOpenRecordSound) {
    using Slot = QXOpenSubmission::Slot;
    const QString typed = QStringLiteral("138 0013 8000");
    const auto letGo = [](const QString& account, const char* description) {
        QXOpenSubmission kept(Kind::FaultReport, account, Slot::LetGo);
        kept.state = State::Filed;
        kept.id = "F9";
        kept.values = {{"description", QString::fromUtf8(description)}};
        EXPECT_TRUE(kept.keep());
        return kept;
    };
    const QXOpenSubmission own = letGo(kAccount, "变压器旁电线掉落在地上");
    (void)letGo(typed, "3号楼整栋停电");
    const QString waiting = store() + "/letGoFaultReport_" + QUrl::toPercentEncoding(typed) + ".json";
    ASSERT_TRUE(QFile::exists(waiting));
    for (const bool withOpen : {false, true}) {
        SCOPED_TRACE(withOpen ? "a report open" : "none open");
        if (withOpen) (void)kept(1);
        const QXOpenSubmission::Loaded loaded = load();
        EXPECT_FALSE(loaded.damaged);
        EXPECT_EQ(bool(loaded.open), withOpen);
        if (!withOpen) EXPECT_EQ(notice(Kind::FaultReport, loaded), "");
        const std::optional<QXOpenSubmission> ownLetGo = QXOpenSubmission::load(Kind::FaultReport, kAccount, Slot::LetGo).open;
        ASSERT_TRUE(ownLetGo);
        EXPECT_EQ(ownLetGo->values, own.values);
        EXPECT_TRUE(QFile::exists(waiting)) << "it waits";
    }
}
