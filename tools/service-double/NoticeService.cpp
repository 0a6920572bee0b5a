/*
 * Serves power-cut notices over the REST routes and the report pages, keeping the notice list and
 * each phone's followed ids in memory. Notice routes answer as XmlReply documents whose result
 * word is "succeed" or an error word. A forced result set by a test overrides them all before any
 * check, while the report route returns HTML and ignores it. The signed-in phone comes from the
 * SessionBook on each request, and following works by notice id, checked against the current list.
 */
#include "NoticeService.h"
#include "AccountService.h"
#include "ServiceDouble.h"
#include "SessionBook.h"
#include "SiteService.h"
#include "XmlReply.h"

namespace sd {

const QString NoticeService::kReportPath = QStringLiteral("/appv2/notice_ann.jsp");
const QString NoticeService::kSharePath = QStringLiteral("/hydh5/index.jsp");
const QString NoticeService::kPublicServicePath = QStringLiteral("/wxlh/ggfw.html");

namespace {
using N = NoticeService::Notice;
// Fields are filled positionally in Notice's member order, with status left empty. A null status
// leaves hasStatus false, so the entry omits notice_status and expect_time. Only scope is read as
// UTF-8; the other fields are ASCII.
N notice(const char* id, const char* org, const char* city, const char* start, const char* over, const char* kind,
         const char* scope, const char* status = nullptr, const char* expect = "", const char* annid = "") {
    N n{QString::fromLatin1(id), QString::fromLatin1(org), QString::fromLatin1(city), QString::fromLatin1(start),
        QString::fromLatin1(over), {}, QString::fromLatin1(expect), QString::fromLatin1(kind),
        QString::fromUtf8(scope), QString::fromLatin1(annid)};
    if (status) {
        n.hasStatus = true;
        n.status = QString::fromLatin1(status);
    }
    return n;
}

// The demo cities' notices over several days, counties and kinds, in the service's order.
QList<N> demoNotices() {
    return {
        notice("1001", "99421", "990101", "2024-06-12 08:00:00", "2024-06-12 12:00:00", "01",
               "东城区东华门街道南池子大街1号至20号、景山街道景山前街"),
        notice("1002", "99421", "990102", "2024-06-12 09:00:00", "2024-06-12 17:30:00", "02",
               "西城区西长安街街道百万庄大街8号院", "99", "20240612163000"),
        notice("1003", "99421", "990103", "2024-06-13 07:30:00", "2024-06-13 18:00:00", "06",
               "朝阳区建国路88号SOHO现代城", "02", "20240613100000"),
        notice("1004", "99421", "990101", "2024-06-13 14:00:00", "2024-06-13 20:00:00", "07",
               "东城区东四十条甲1号", "04", "20240613203000", "A1004"),
        notice("1005", "99421", "990102", "2024-06-14 06:00:00", "2024-06-14 16:00:00", "01",
               "西城区阜成门外大街2号万通中心", "05", "20240614150000"),
        notice("1006", "99421", "990103", "2024-06-14 08:30:00", "2024-06-14 11:30:00", "01",
               "朝阳区望京街道阜通东大街6号", "06", "20240613180000"),
        notice("1007", "99421", "990101", "2024-06-15 09:00:00", "2024-06-15 15:00:00", "02",
               "东城区景山街道地安门东大街", "03", "20240615180000"),
        notice("1008", "99422", "990201", "2024-06-12 08:00:00", "2024-06-12 18:00:00", "01",
               "岭南区岭南镇岭南大道100号至300号"),
        notice("1009", "99422", "990201", "2024-06-16 09:00:00", "2024-06-16 11:00:00", "99",
               "岭南区岭南镇工业园区"),
    };
}

// Writes one <item> per notice; annid appears only when it is non-empty.
void addEntry(XmlReply& reply, const N& n) {
    reply.open(QStringLiteral("item"))
        .add(QStringLiteral("poweroff_id"), n.id)
        .add(QStringLiteral("starttime"), n.start)
        .add(QStringLiteral("overtime"), n.over)
        .add(QStringLiteral("metatypeid"), n.kind)
        .add(QStringLiteral("scope"), n.scope)
        .add(QStringLiteral("citycode"), n.cityCode);
    if (n.hasStatus) reply.add(QStringLiteral("notice_status"), n.status).add(QStringLiteral("expect_time"), n.expect);
    if (!n.annid.isEmpty()) reply.add(QStringLiteral("annid"), n.annid);
    reply.close();
}

} // namespace

NoticeService::NoticeService(ServiceDouble& service)
    : QObject(&service), service_(&service), notices_(demoNotices()) {
    // Following uses PUT and unfollowing uses DELETE on the same path, with the id in the noticeid
    // header.
    const QString p = AccountService::kRestPath;
    service.route("GET", p + QStringLiteral("contentmanage/notice"), [this](const Request& r) { return organisationNotices(r); });
    service.route("GET", p + QStringLiteral("contentmanage/mynotice"), [this](const Request& r) { return myNotices(r); });
    service.route("PUT", p + QStringLiteral("notice/focus/0"), [this](const Request& r) { return changeFocus(r, true); });
    service.route("DELETE", p + QStringLiteral("notice/focus/0"), [this](const Request& r) { return changeFocus(r, false); });
    service.route("GET", kReportPath, [this](const Request& r) { return report(r); });
    service.route("GET", kSharePath, [](const Request&) {
        return Reply::html(Reply::page(QStringLiteral("慧用电"), QStringLiteral("<p>电费查询、网上购电、故障报修、停电公告，一个应用全办好。</p>")));
    });
    service.route("GET", kPublicServicePath, [](const Request&) {
        return Reply::html(Reply::page(QStringLiteral("公共服务"), QStringLiteral("<p>营业厅查询、电价标准、办电指南。</p>")));
    });
}

// An unknown phone gives an empty list.
QStringList NoticeService::followed(const QString& phone) const { return followed_.value(phone); }

// Linear search that returns the first notice with the id; the pointer stays valid until
// setNotices replaces the list.
const NoticeService::Notice* NoticeService::find(const QString& id) const {
    for (const Notice& n : notices_)
        if (n.id == id) return &n;
    return nullptr;
}

Reply NoticeService::organisationNotices(const Request& r) const {
    // A forced word answers before the header or the session is looked at.
    if (!forced_.isEmpty()) return XmlReply(forced_).reply();
    const QString org = QString::fromUtf8(r.header("orgno"));
    // Notices match orgno exactly and keep list order; an organisation without notices still gets
    // succeed with an empty <notice>.
    if (org.isEmpty()) return XmlReply(QStringLiteral("parametererror")).reply();
    XmlReply reply(QStringLiteral("succeed"));
    reply.open(QStringLiteral("notice"));
    for (const Notice& n : notices_)
        if (n.orgNo == org) addEntry(reply, n);
    reply.close();
    return reply.reply();
}

Reply NoticeService::myNotices(const Request& r) const {
    if (!forced_.isEmpty()) return XmlReply(forced_).reply();
    const QString phone = SessionBook::of(*service_).accountOf(r);
    if (phone.isEmpty()) return XmlReply(QStringLiteral("sessionisold")).reply();
    XmlReply reply(QStringLiteral("succeed"));
    reply.open(QStringLiteral("focus"));
    // Followed ids that are no longer in the list, for example after setNotices, are skipped
    // silently.
    for (const QString& id : followed_.value(phone))
        if (const Notice* n = find(id)) addEntry(reply, *n);
    reply.close();
    return reply.reply();
}

Reply NoticeService::changeFocus(const Request& r, bool add) {
    if (!forced_.isEmpty()) return XmlReply(forced_).reply();
    const QString phone = SessionBook::of(*service_).accountOf(r);
    if (phone.isEmpty()) return XmlReply(QStringLiteral("sessionisold")).reply();
    const QString id = QString::fromUtf8(r.header("noticeid"));
    // An unknown id is refused before the followed list is touched.
    if (!find(id))
        return XmlReply(QStringLiteral("parametererror")).add(QStringLiteral("info"), QStringLiteral("该停电公告不存在")).reply();
    QStringList& mine = followed_[phone];
    // Adding an id already followed, or removing one not followed, is an error: add true with
    // contains true gives the "already followed" info.
    if (add == mine.contains(id))
        return XmlReply(QStringLiteral("parametererror"))
            .add(QStringLiteral("info"), add ? QStringLiteral("已关注该停电公告") : QStringLiteral("未关注该停电公告"))
            .reply();
    if (add) mine << id;
    else mine.removeAll(id);
    return XmlReply(QStringLiteral("succeed")).reply();
}

Reply NoticeService::report(const Request& r) const {
    const Notice* n = find(r.queryItem(QStringLiteral("noticeid")));
    // A report needs an annid of at least two characters; among the demo notices only 1004 has
    // one.
    if (!n || n->annid.size() < 2)
        return Reply::withStatus(404, Reply::page(QStringLiteral("页面不存在"), QStringLiteral("<p>没有这条公告的现场报道。</p>")));
    // mid(11, 5) takes HH:mm from the end time, so "2024-06-13 20:00:00" gives "20:00"; the scope
    // is HTML-escaped before it goes into the page.
    return Reply::html(Reply::page(QStringLiteral("直击现场"),
                            QStringLiteral("<p>%1</p><p>抢修人员已到达现场，正在全力恢复供电，预计 %2 前送电。</p>")
                                .arg(n->scope.toHtmlEscaped(), n->over.mid(11, 5))));
}

NoticeService* installNoticeService(ServiceDouble& service) {
    // Sessions come from the account service's logins.
    if (!service.findChild<AccountService*>()) installAccountService(service);
    // Each prerequisite is installed only when the double has no child of that type yet.
    if (!service.findChild<SiteService*>()) installSiteService(service);
    return new NoticeService(service);
}

} // namespace sd
