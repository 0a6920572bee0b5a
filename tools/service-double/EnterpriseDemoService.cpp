/*
 * Serves the enterprise home page, realtime, customer file, feedback and power-cut calls from a
 * fixed table of demo customers grouped by account. customerOf ties a request to a table entry
 * only when both the customer number in the data and the envelope's account match that entry, and
 * every customer call refuses the request otherwise. Feedback texts are appended to one list for
 * the whole process; installEnterpriseDemoService clears it and enterpriseFeedbacks copies it out
 * for tests.
 */
#include "EnterpriseDemoService.h"
#include <QJsonArray>
#include "EnterpriseService.h"

namespace sd {

namespace {
// One demo customer, with every field held as text. account is the login the customer belongs to,
// and several customers may share one.
struct Customer {
    const char* account;
    const char* no;
    const char* name;
    const char* type;
    const char* addr;
    const char* balance;
    const char* yearLoad;
    const char* monthLoad;
    const char* dayLoad;
    const char* orgName;
    const char* elecType;
    const char* contractCap;
    const char* linkPerson;
};

// The first account holds three customers and the second holds one; an empty contractCap is served
// as it is.
const Customer kCustomers[] = {
    {"13800138000", "3300100001", "杭州云帆机械有限公司", "1", "杭州市余杭区文一西路998号", "12.5", "1280.6", "108.2", "3.6",
     "国网杭州供电公司", "大工业用电", "800", "王立"},
    {"13800138000", "3300100002", "杭州明湖纺织有限公司", "1", "杭州市萧山区北干街道明湖路16号", "86.3", "956.1", "80.4", "2.7",
     "国网萧山供电公司", "一般工商业", "", "陈静"},
    {"13800138000", "3300100003", "浙江恒远物流有限公司", "2", "杭州市钱塘区下沙路299号", "168", "402.8", "35.9", "1.2",
     "国网杭州供电公司", "一般工商业", "315", "刘洋"},
    {"13900139000", "3300200001", "宁波海曙文具厂", "1", "宁波市海曙区中山西路8号", "3.2", "210.5", "17.3", "0.6",
     "国网宁波供电公司", "一般工商业", "100", "周敏"},
};

// A function-local static keeps the feedback list alive across requests and installs until it is
// cleared.
QStringList& feedbacks() {
    static QStringList list;
    return list;
}


bool knownAccount(const QString& account) {
    for (const Customer& c : kCustomers)
        if (account == QLatin1String(c.account)) return true;
    return false;
}

// The customer of the envelope's account with the number in its data.
const Customer* customerOf(const EnterpriseEnvelope& e) {
    // A missing cons_no reads as an empty string and matches no entry. A number that belongs to
    // another account is refused in the same way as an unknown one.
    const QString no = e.data.toObject().value("cons_no").toString();
    for (const Customer& c : kCustomers)
        if (no == QLatin1String(c.no) && e.accountId == QLatin1String(c.account)) return &c;
    return nullptr;
}

QJsonObject consList(const EnterpriseEnvelope& e, const Request&) {
    const QString account = e.data.toObject().value("account_id").toString();
    // The account_id in the data must repeat the envelope's account, and that account must own at
    // least one customer. The list keeps table order.
    if (account != e.accountId || !knownAccount(account)) return enterpriseRefused(QStringLiteral("账号不存在"));
    QJsonArray list;
    for (const Customer& c : kCustomers)
        if (account == QLatin1String(c.account))
            list.append(QJsonObject{{"cons_no", c.no}, {"cons_name", c.name}, {"cons_type", c.type}, {"elec_addr", c.addr}});
    return enterpriseOk(list);
}

QJsonObject realtime(const EnterpriseEnvelope& e, const Request&) {
    const Customer* c = customerOf(e);
    if (!c) return enterpriseRefused(QStringLiteral("用户编号不存在"));
    // Every date and the power balance are fixed; only the balance and the three loads come from
    // the table.
    return enterpriseOk(QJsonArray{QJsonObject{
        {"account_balance", c->balance}, {"account_date", "2026-12-12 08:00:00"}, {"account_unit", "万元"},
        {"year_power_load", c->yearLoad}, {"year_time", "2026-12-12 08:00:00"},
        {"month_power_load", c->monthLoad}, {"month_time", "2026-12-12 08:00:00"},
        {"day_power_load", c->dayLoad}, {"day_time", "2026-12-12 14:15:00"},
        {"power_balance", "5210"}, {"power_date", "2026-12-12 08:00:00"}, {"power_unit", "kWh"}}});
}

// The customer file, or the feedback when the data carries one.
QJsonObject mine(const EnterpriseEnvelope& e, const Request&) {
    const Customer* c = customerOf(e);
    if (!c) return enterpriseRefused(QStringLiteral("用户编号不存在"));
    const QJsonObject data = e.data.toObject();
    // Any feed_back key selects the feedback branch, even one whose value is not text; such a
    // value reads as empty and fails the length check. Texts of 10 to 200 units inclusive are
    // stored and answered with an empty string.
    if (data.contains("feed_back")) {
        const QString text = data.value("feed_back").toString();
        const qsizetype length = text.size(); // counted as the phone counts text: UTF-16 units
        if (length < 10 || length > 200) return enterpriseRefused(QStringLiteral("反馈内容应为10-200字"));
        feedbacks().append(text);
        return enterpriseOk(QString(""));
    }
    // run_cap repeats the contract capacity, and tel ends in the last four digits of the customer
    // number, so 3300100001 gives a tel ending in 0001.
    return enterpriseOk(QJsonArray{QJsonObject{{"cons_no", c->no}, {"cons_name", c->name}, {"org_name", c->orgName},
                                     {"elec_type", c->elecType}, {"contract_cap", c->contractCap},
                                     {"run_cap", c->contractCap}, {"volt_code", "交流10kV"}, {"elec_addr", c->addr},
                                     {"link_person", c->linkPerson}, {"tel", "0571-8888" + QString(c->no).right(4)}}});
}

QJsonObject powerCuts(const EnterpriseEnvelope& e, const Request&) {
    const Customer* c = customerOf(e);
    if (!c) return enterpriseRefused(QStringLiteral("用户编号不存在"));
    QJsonArray list;
    // Every other customer gets the same two planned cuts, in time order.
    if (QLatin1String(c->no) != QLatin1String("3300100002")) { // the second demo customer has none
        list.append(QJsonObject{{"start_time", "2026-12-15 08:00"}, {"end_time", "2026-12-15 17:00"},
                                {"note", "10kV文一线计划检修，文一西路沿线企业停电。"}, {"power_source", "文一线"},
                                {"status", "计划"}});
        list.append(QJsonObject{{"start_time", "2026-12-20 22:00"}, {"end_time", "2026-12-21 04:00"},
                                {"note", "110kV余杭变电站主变压器例行试验，期间由备用线路供电，部分时段可能短时停电，"
                                         "请提前做好生产安排并关注后续通知。"},
                                {"power_source", "余杭变"}, {"status", "计划"}});
    }
    return enterpriseOk(list);
}
} // namespace

// Returns a copy, so later feedback does not change a list a test already holds.
QStringList enterpriseFeedbacks() { return feedbacks(); }

// Answers with code 1001, the shared expiry message and an empty data string.
Reply enterpriseExpiredReply(const ServiceDouble& service) {
    return enterpriseReply(service, {{"code", 1001}, {"msg", kEnterpriseExpired}, {"data", ""}});
}

void installEnterpriseDemoService(ServiceDouble& service) {
    // Clearing first makes each install start with no feedback, since the list outlives any one
    // double.
    feedbacks().clear();
    enterpriseRoute(service, "/first_page/cons_inf.do", consList);
    enterpriseRoute(service, "/first_page/real_time.do", realtime);
    enterpriseRoute(service, "/my_app/cons_inf.do", mine);
    enterpriseRoute(service, "/one_key/powercut.do", powerCuts);
}

} // namespace sd
