/*
 * Keeps an in-memory list of fault reports and a picture store, seeded with two demo reports of
 * the demo phone, and answers the four fault routes from them. Each handler first asks failure
 * whether a scripted result word replaces the call, then resolves the caller's phone through the
 * double's session book, then reads or changes reports_ and pictures_. The Picture, Submit and
 * Upload routes then pass their reply through answer, which may swallow it after the state has
 * changed. Submitted reports are numbered, dated and prepended by file, and uploads append picture
 * ids to their report.
 */
#include "FaultService.h"
#include "SessionBook.h"
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include "AccountService.h"
#include "ServiceApplicationService.h"
#include "ServiceDouble.h"
#include "XmlReply.h"

namespace sd {

namespace {
Reply result(const QString& word) { return XmlReply(word).reply(); }

// The report elements of a list entry, in the service's order.
const char* kElements[] = {"faultid", "fault_date", "consname", "contact_person", "fault_reportdate",
                           "urbanruralflag", "fault_desc", "contact_phone", "fault_addr", "faulttype",
                           "consno", "city", "cityname", "county", "countyname", "gps"};

std::optional<QString> fromBase64(const QByteArray& text) {
    // Any character outside the Base64 alphabet makes the decoding fail, so submit answers
    // "parametererror"; bytes that are not valid UTF-8 still yield text.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return QString::fromUtf8(decoded.decoded);
}
} // namespace

// The double becomes the QObject parent, which phoneOf relies on. seedDemo takes ids GZ00000001-2
// and P00000001-3, and the counters start after them.
FaultService::FaultService(ServiceDouble& service, AccountService& account) : QObject(&service), account_(&account) {
    seedDemo();
    const QString p = AccountService::kRestPath;
    service.route("GET", p + "newbusi/fault/all", [this](const Request& r) { return list(r); });
    // Only Picture, Submit and Upload pass through answer, so loseAnswer has an effect on those
    // three.
    service.route("GET", p + "newbusi/fault/attach/{id}", [this](const Request& r) { return answer(Call::Picture, image(r)); });
    service.route("PUT", p + "newbusi/fault/001", [this](const Request& r) { return answer(Call::Submit, submit(r)); });
    service.route("POST", p + "newbusi/fault/attach/pic/{faultid}",
                  [this](const Request& r) { return answer(Call::Upload, upload(r)); });
}

QByteArray FaultService::demoPicture(int index, const char* format) {
    static const QColor colours[] = {QColor(0x46, 0x82, 0xb4), QColor(0x8f, 0xbc, 0x8f), QColor(0xcd, 0x85, 0x3f)};
    QImage image(240, 180, QImage::Format_RGB32);
    // The index picks one of three colours and shifts the dark block down 10 pixels per index, so
    // pictures 0 and 3 share a colour but still differ.
    image.fill(colours[index % 3]);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawLine(30, 150, 120, 30); // a pole and its line
    painter.drawLine(120, 30, 210, 60);
    painter.setBrush(QColor(0x33, 0x33, 0x33));
    painter.drawRect(100, 100 + index * 10, 50, 40);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

void FaultService::seedDemo() {
    const QString phone = AccountService::kDemoPhone;
    Report first;
    first.phone = phone;
    first.fields = {{"faultid", "GZ00000001"}, {"fault_date", "2024-06-01 09:12:30"}, {"consname", "张伟"},
                    {"contact_person", "张伟"}, {"fault_reportdate", "2024-06-01 09:12:30"}, {"urbanruralflag", "01"},
                    {"fault_desc", "小区3号楼整栋停电，楼道灯也不亮。"}, {"contact_phone", phone},
                    {"fault_addr", "东华门街道南池子大街12号"}, {"faulttype", "01"}, {"consno", "0101234567"},
                    {"city", "990100"}, {"cityname", "中州市"}, {"county", "990101"}, {"countyname", "东城区"},
                    {"gps", "30.593100,114.304900"}};
    // These ids are the keys stored just below; the second report has none, so list omits its res
    // element.
    first.pictures = {"P00000001", "P00000002", "P00000003"};
    pictures_.insert("P00000001", demoPicture(0, "JPEG"));
    pictures_.insert("P00000002", demoPicture(1, "PNG"));
    pictures_.insert("P00000003", demoPicture(2, "JPEG"));
    Report second;
    second.phone = phone;
    second.fields = {{"faultid", "GZ00000002"}, {"fault_date", "2024-05-20 18:40:05"}, {"consname", ""},
                     {"contact_person", "李娜"}, {"fault_reportdate", "2024-05-20 18:40:05"}, {"urbanruralflag", "02"},
                     {"fault_desc", "村口变压器冒烟，有异响。"}, {"contact_phone", "13912345678"},
                     {"fault_addr", "岭南镇东村口"}, {"faulttype", "01"}, {"consno", ""}, {"city", "990200"},
                     {"cityname", "北岭市"}, {"county", "990201"}, {"countyname", "岭南区"}, {"gps", "0.000000,0.000000"}};
    reports_ = {first, second};
}

QList<FaultService::Report> FaultService::reportsOf(const QString& phone) const {
    QList<Report> out;
    for (const Report& r : reports_)
        if (r.phone == phone) out << r;
    return out;
}

void FaultService::fail(Call call, const QString& word, int times, int skip) {
    failures_.insert(int(call), {word, times, skip});
}

std::optional<Reply> FaultService::failure(Call call) {
    // Every call is counted, including those answered normally or by a script.
    ++calls_[int(call)];
    const auto it = failures_.find(int(call));
    if (it == failures_.end()) return std::nullopt;
    // The skip count is spent first: fail(Call::Submit, word, 1, 2) lets calls 1 and 2 through,
    // fails call 3 and lets call 4 through again.
    if (it->skip > 0) {
        --it->skip;
        return std::nullopt;
    }
    // Copied before the erase, which would invalidate the iterator.
    const QString word = it->word;
    // A negative count never reaches zero here, so that failure stays until clearFailures.
    if (it->times > 0 && --it->times == 0) failures_.erase(it);
    return result(word);
}

// Done, and then the answer may be lost on its way.
Reply FaultService::answer(Call call, const Reply& reply) {
    const auto it = lost_.find(int(call));
    // The reply was built before this point, so the call's effect stands even when the answer is
    // lost; a used-up entry stays with times 0 instead of being erased.
    if (it == lost_.end() || it->times <= 0) return reply;
    if (it->skip > 0) {
        --it->skip;
        return reply;
    }
    --it->times;
    return lostAs_.value(int(call), Reply::noAnswer());
}

QString FaultService::phoneOf(const Request& r) const {
    // The double is this service's parent; its one session book knows the live keys.
    return SessionBook::of(*static_cast<ServiceDouble*>(parent())).accountOf(r);
}

Reply FaultService::list(const Request& r) {
    // A scripted failure answers before the session is checked, so it reaches even a caller
    // without a live session.
    if (auto f = failure(Call::List)) return *f;
    const QString phone = phoneOf(r);
    if (phone.isEmpty()) return result(QStringLiteral("sessionisold"));
    XmlReply reply(QStringLiteral("succeed"));
    reply.open(QStringLiteral("faults"));
    for (const Report& report : reportsOf(phone)) {
        reply.open(QStringLiteral("entity"));
        // Every element of the table is written for each report, in the table's order; a field
        // missing from a report's hash is written as empty text.
        for (const char* element : kElements)
            reply.add(QString::fromLatin1(element), report.fields.value(QString::fromLatin1(element)));
        if (!report.pictures.isEmpty()) {
            reply.open(QStringLiteral("res"));
            for (const QString& id : report.pictures)
                reply.open(QStringLiteral("entity")).add("restype", "pic").add("resid", id).close();
            reply.close();
        }
        reply.close();
    }
    reply.close();
    return reply.reply();
}

// The picture in Base64, to the user whose report holds it.
Reply FaultService::image(const Request& r) {
    if (auto f = failure(Call::Picture)) return *f;
    const QString phone = phoneOf(r);
    if (phone.isEmpty()) return result(QStringLiteral("sessionisold"));
    const QString id = r.params.value("id");
    // Only a picture of one of the caller's own reports is served, and another user's picture id
    // answers "parametererror" like an unknown one; givesBack_ receives the stored bytes, not
    // their Base64.
    for (const Report& report : reportsOf(phone))
        if (report.pictures.contains(id))
            return Reply::text(givesBack_ ? givesBack_(pictures_.value(id)) : pictures_.value(id).toBase64());
    return result(QStringLiteral("parametererror"));
}

Reply FaultService::submit(const Request& r) {
    if (auto f = failure(Call::Submit)) return *f;
    const QString phone = phoneOf(r);
    if (phone.isEmpty()) return result(QStringLiteral("sessionisold"));
    // Each of these headers must be present; custname and custno are read but not required.
    for (const char* header : {"citycode", "countycode", "urbanruralflag", "contactaddr", "contactname", "tel", "gps"})
        if (!r.hasHeader(header)) return result(QStringLiteral("parametererror"));
    // The region codes, tel and gps are taken as plain text, while the address, contact and body
    // are Base64 of UTF-8 and must decode to non-empty text.
    const QString city = QString::fromUtf8(r.header("citycode")), county = QString::fromUtf8(r.header("countycode"));
    const auto address = fromBase64(r.header("contactaddr"));
    const auto contact = fromBase64(r.header("contactname"));
    const auto description = fromBase64(r.body);
    // The county must lie under the given city, and the city must lie directly under "990000".
    if (!address || !contact || !description || address->isEmpty() || contact->isEmpty() || description->isEmpty() ||
        ServiceApplicationService::regionParent(county) != city ||
        ServiceApplicationService::regionParent(city) != QLatin1String("990000"))
        return result(QStringLiteral("parametererror"));
    // Every submitted report gets fault type "01" and starts without pictures.
    Report report;
    report.phone = phone;
    report.fields = {{"consname", QString::fromUtf8(r.header("custname"))},
                     {"contact_person", *contact},
                     {"urbanruralflag", QString::fromUtf8(r.header("urbanruralflag"))},
                     {"fault_desc", *description},
                     {"contact_phone", QString::fromUtf8(r.header("tel"))},
                     {"fault_addr", *address},
                     {"faulttype", "01"},
                     {"consno", QString::fromUtf8(r.header("custno"))},
                     {"city", city},
                     {"cityname", ServiceApplicationService::regionName(city)},
                     {"county", county},
                     {"countyname", ServiceApplicationService::regionName(county)},
                     {"gps", QString::fromUtf8(r.header("gps"))}};
    return XmlReply(QStringLiteral("succeed")).add(QStringLiteral("faultid"), file(report)).reply();
}

QString FaultService::file(Report report) {
    // Ids are zero-padded to eight digits: with nextReport_ at 3, the first submission is
    // GZ00000003.
    const QString id = QStringLiteral("GZ%1").arg(nextReport_++, 8, 10, QLatin1Char('0'));
    const QString time =
        reportTime_.isEmpty() ? ServiceDouble::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : reportTime_;
    report.fields.insert(QStringLiteral("faultid"), id);
    report.fields.insert(QStringLiteral("fault_date"), time);
    report.fields.insert(QStringLiteral("fault_reportdate"), time);
    // Prepended so reports_ stays newest first, which is the order list writes.
    reports_.prepend(report);
    return id;
}

QString FaultService::fileAgain(const QString& faultId) {
    const auto standing = std::find_if(reports_.cbegin(), reports_.cend(), [&](const Report& report) {
        return report.fields.value(QStringLiteral("faultid")) == faultId;
    });
    if (standing == reports_.cend()) return QString();
    // The copy keeps every field and the phone; file then overwrites its id and both dates.
    Report again = *standing;
    again.pictures.clear();
    return file(again);
}

// A photograph (Base64 of an image) for a report of the same user.
Reply FaultService::upload(const Request& r) {
    if (auto f = failure(Call::Upload)) return *f;
    const QString phone = phoneOf(r);
    if (phone.isEmpty()) return result(QStringLiteral("sessionisold"));
    const QString faultId = r.params.value("faultid");
    Report* report = nullptr;
    // When several reports match, the last one in the list is taken.
    for (Report& candidate : reports_)
        if (candidate.phone == phone && candidate.fields.value("faultid") == faultId) report = &candidate;
    const auto bytes = QByteArray::fromBase64Encoding(r.body, QByteArray::AbortOnBase64DecodingErrors);
    // The body must be strict Base64 of bytes QImage can decode, and a missing or foreign report
    // gets the same answer.
    if (!report || !bytes || QImage::fromData(bytes.decoded).isNull()) return result(QStringLiteral("parametererror"));
    // Checked after the image: with setMostPictures(3), the first demo report, already holding
    // three pictures, refuses every upload.
    if (mostPictures_ >= 0 && report->pictures.size() >= mostPictures_) return result(QStringLiteral("parametererror"));
    const QString id = QStringLiteral("P%1").arg(nextPicture_++, 8, 10, QLatin1Char('0'));
    pictures_.insert(id, bytes.decoded);
    report->pictures << id;
    return XmlReply(QStringLiteral("succeed")).add(QStringLiteral("resid"), id).reply();
}

FaultService* installFaultService(ServiceDouble& service) {
    // Reuses an AccountService already parented to the double, or else installs one, so the fault
    // routes honour its sessions.
    AccountService* account = service.findChild<AccountService*>();
    if (!account) account = installAccountService(service);
    return new FaultService(service, *account);
}

} // namespace sd
