/*
 * Serves published content to the application. The constructor seeds the demo content, points
 * three strings-table address keys at the double's own base URL and registers three routes: the
 * version check, the content download and the splash image. The version check lists versions_ and
 * the splash description. The content download compares the client's versions with version() to
 * decide which lists to send. The splash route answers with the image made in seed(), and only
 * under the current splash id. Every handler reads the members when it is called, so changes that
 * tests make through the public lists, setVersion and setSplash show up in later requests.
 */
#include "ContentService.h"
#include "XmlReply.h"
#include <QBuffer>
#include <QImage>
#include <QUrlQuery>
#include "ServiceDouble.h"

namespace sd {

const QString ContentService::kVersionAddressKey =
    QStringLiteral("http://content.power.example/appv2/services/rest/contentmanage/version");
const QString ContentService::kSplashAddressKey =
    QStringLiteral("http://content.power.example/appv2/services/rest/contentmanage/splash/");
const QString ContentService::kRestBaseKey = QStringLiteral("http://app.power.example/appv2/services/rest/");
const QString ContentService::kRestPath = QStringLiteral("/appv2/services/rest/");
const QString ContentService::kVersionPath = QStringLiteral("/appv2/services/rest/contentmanage/version");
const QString ContentService::kContentPath = QStringLiteral("/appv2/services/rest/contentmanage/content");
const QString ContentService::kSplashPath = QStringLiteral("/appv2/services/rest/contentmanage/splash/");
const QStringList ContentService::kTypes = {"elecprice", "agreement", "general", "guide", "netpoint", "orgcity"};

namespace {

// A small portrait picture: the utility's blue fading to white, with a light band.
QByteArray makeSplashPng() {
    // Each row gets one colour. t runs from 0 on the top row to 255 on the bottom one (y = 159:
    // 159 * 255 / 159), so the gradient goes from (30, 96, 176) at the top to (255, 255, 255) at
    // the bottom in integer steps.
    QImage image(90, 160, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const int t = y * 255 / (image.height() - 1);
        // Rows 96 to 103, eight in all, take the fixed band colour instead of the gradient.
        const bool band = y >= 96 && y < 104;
        const QRgb colour = band ? qRgb(255, 214, 64) : qRgb(30 + t * 225 / 255, 96 + t * 159 / 255, 176 + t * 79 / 255);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = colour;
    }
    // The PNG is encoded into memory through a QBuffer over the returned byte array, so no file is
    // written.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}


// Writes one element named by `list` that holds an item per article, in list order. The sequence
// number goes out as decimal text, and isdelete goes out as stored, which is "0" unless a test set
// it.
void addArticles(XmlReply& xml, const QString& list, const QList<ContentService::Article>& articles) {
    xml.open(list);
    for (const auto& a : articles)
        xml.open("item").add("sequenceno", QString::number(a.sequenceNo)).add("title", a.title)
            .add("content", a.content).add("isdelete", a.isDelete).close();
    xml.close();
}

} // namespace

// seed() runs before the routes exist, so the first request already sees the demo content. The
// three strings map the production-style address keys to the same paths under the double's base
// URL. The service is a QObject child of the double and is deleted with it.
ContentService::ContentService(ServiceDouble& service) : QObject(&service) {
    seed();
    service.setDeploymentString(kVersionAddressKey, service.baseUrl() + kVersionPath);
    service.setDeploymentString(kSplashAddressKey, service.baseUrl() + kSplashPath);
    service.setDeploymentString(kRestBaseKey, service.baseUrl() + kRestPath);
    service.route("GET", kVersionPath, [this](const Request& r) { return versionCheck(r); });
    service.route("GET", kContentPath, [this](const Request& r) { return content(r); });
    service.route("GET", kSplashPath + "{sid}", [this](const Request& r) { return splash(r); });
}

// Linear search over versions_; a type that was never set gives an empty string.
QString ContentService::version(const QString& type) const {
    for (const auto& v : versions_)
        if (v.first == type) return v.second;
    return {};
}

// Updates the entry in place when the type is already listed, else appends it. Each type therefore
// appears once and keeps the position of its first setting in the version reply.
void ContentService::setVersion(const QString& type, const QString& version) {
    for (auto& v : versions_)
        if (v.first == type) {
            v.second = version;
            return;
        }
    versions_.append({type, version});
}

// Only the description and the name the image answers under change; the image bytes stay the ones
// made in seed().
void ContentService::setSplash(const QString& version, const QString& sid) {
    splashVersion_ = version;
    splashId_ = sid;
}

// The request is not read. Versions go out in versions_ order, and the splash's showtime and
// enddate are fixed.
Reply ContentService::versionCheck(const Request&) const {
    XmlReply xml;
    xml.add("result", "succeed").open("version");
    for (const auto& v : versions_) xml.add(v.first, v.second);
    xml.close().open("splash").add("version", splashVersion_).add("sid", splashId_)
        .add("showtime", "3").add("enddate", "20991231").close();
    return xml.reply();
}

// ctype and version are "," lists of the same length, both present; every type is one this
// service publishes (an empty item is none). A type asked at its current version gets
// nothing; any other gets its whole list. Tariff tiers and periods travel with every
// successful download.
Reply ContentService::content(const Request& r) const {
    const QUrlQuery query(r.query);
    const QStringList types = r.queryItem("ctype").split(u',');
    const QStringList asked = r.queryItem("version").split(u',');
    // Any of these gives parametererror before anything else is written: a missing header or
    // parameter, lists of different lengths, or a type outside kTypes. Once the request is valid,
    // the equal sizes keep asked[i] below in range.
    bool valid = r.hasHeader("session_key") && query.hasQueryItem("ctype") && query.hasQueryItem("version")
                 && types.size() == asked.size();
    for (const QString& t : types) valid = valid && kTypes.contains(t);
    if (!valid) return XmlReply().add("result", "parametererror").reply();

    // A type counts as changed only when the client asked for it and the version asked differs
    // from the current one; indexOf takes the first occurrence of a repeated type. Example with
    // the seed versions: ctype "guide,general" and version "6,3" send only the general list, since
    // guide is asked at its current 6 and general at 3 against 4.
    const auto changed = [&](const char* type) {
        const qsizetype i = types.indexOf(QLatin1String(type));
        return i >= 0 && asked[i] != version(QLatin1String(type));
    };
    XmlReply xml;
    xml.add("result", "succeed");
    // Elements go out in a fixed order: guide, general, ladder, period, orgcitys, agreement.
    // elecprice and netpoint pass the check above but add no element of their own.
    if (changed("guide")) addArticles(xml, "guide", guides);
    if (changed("general")) addArticles(xml, "general", generals);
    xml.open("ladder");
    for (const auto& l : ladders)
        xml.open("item").add("ladderno", QString::number(l.ladderNo)).add("level", l.level)
            .add("addprice", l.addPrice).close();
    xml.close().open("period");
    for (const auto& p : periods)
        xml.open("item").add("type", p.type).add("monthscope", p.monthScope).add("price_f", p.priceF)
            .add("price_p", p.priceP).add("price_g", p.priceG).close();
    xml.close();
    if (changed("orgcity")) {
        xml.open("orgcitys");
        for (const auto& o : orgs)
            xml.open("item").add("org_no", o.orgNo).add("org_name", o.name).add("org_area", o.area)
                .add("use_state", o.useState).add("attr4", o.parent).close();
        xml.close();
    }
    // The agreement goes out as a single text element, not as a list.
    if (changed("agreement")) xml.add("agreement", agreement);
    return xml.reply();
}

Reply ContentService::splash(const Request& r) const {
    // The sid must equal the current splash id exactly. Any other name, including one replaced
    // through setSplash, answers 404 with no image.
    if (r.params.value("sid") != splashId_) return Reply::withStatus(404);
    return Reply::bytes(splashImage_, "image/png");
}

void ContentService::seed() {
    // This order is the order in which the version reply lists the types; setVersion on a new type
    // appends after these.
    versions_ = {{"elecprice", "3"}, {"agreement", "2"}, {"general", "4"},
                 {"guide", "6"},     {"netpoint", "5"},  {"orgcity", "8"}};
    splashVersion_ = QStringLiteral("2");
    // The splash id is also the path segment the splash route answers under.
    splashId_ = QStringLiteral("splash_20240601.png");
    splashImage_ = makeSplashPng();

    guides = {
        {1, QStringLiteral("新装用电办理"),
         QStringLiteral("居民新装用电可携带本人身份证件和房屋产权证明到就近营业厅办理，"
                        "也可在本应用“业务办理”中在线提交申请。受理后工作人员将在三个工作日内上门勘查。")},
        {2, QStringLiteral("电费缴纳方式"),
         QStringLiteral("电费可通过本应用在线购电、银行代扣、营业厅柜台及自助缴费终端缴纳。"
                        "预付费用户请在余额不足时及时购电，以免影响正常用电。")},
        {3, QStringLiteral("故障报修流程"),
         QStringLiteral("发生停电等用电故障时，请先确认是否为计划停电；如非计划停电，可通过本应用“故障报修”"
                        "上传现场照片并填写地址，抢修人员将尽快与您联系。")},
    };
    generals = {
        {1, QStringLiteral("空调节能小窍门"),
         QStringLiteral("夏季空调温度设定在26℃左右较为适宜，每调高1℃约可节电7%。定期清洗滤网也能提高制冷效率。")},
        {2, QStringLiteral("冰箱合理使用"),
         QStringLiteral("冰箱应放置在通风处，远离热源；热食放凉后再放入，减少开门次数，可有效降低耗电量。")},
        {3, QStringLiteral("照明节能"),
         QStringLiteral("选用LED灯具替代白炽灯，同等亮度下可节电八成以上；养成随手关灯的好习惯。")},
    };
    // Ladder levels are text ranges, and the last tier gives only its lower bound.
    ladders = {
        {1, QStringLiteral("0-2880"), QStringLiteral("0.00")},
        {2, QStringLiteral("2881-4800"), QStringLiteral("0.05")},
        {3, QStringLiteral("4801"), QStringLiteral("0.30")},
    };
    // Period type "01" covers every month except July and August, which type "02" covers; each
    // period carries three price strings.
    periods = {
        {QStringLiteral("01"), QStringLiteral("1,2,3,4,5,6,9,10,11,12"), QStringLiteral("0.5583"),
         QStringLiteral("0.4883"), QStringLiteral("0.2883")},
        {QStringLiteral("02"), QStringLiteral("7,8"), QStringLiteral("0.6183"), QStringLiteral("0.5183"),
         QStringLiteral("0.3083")},
    };
    // Includes the organisations of the account service's demo customers (9942101,
    // 99420020301 -> 9942002, 9942103).
    orgs = {
        {QStringLiteral("99400"), QStringLiteral("省电力公司"), QStringLiteral("中州市"), "1", QStringLiteral("00000")},
        {QStringLiteral("99420"), QStringLiteral("中州市供电公司"), QStringLiteral("中州市"), "1", QStringLiteral("99400")},
        {QStringLiteral("99421"), QStringLiteral("中州城区供电公司"), QStringLiteral("中州市"), "1", QStringLiteral("99420")},
        {QStringLiteral("9942101"), QStringLiteral("东城供电营业所"), QStringLiteral("中州市"), "1", QStringLiteral("99421")},
        {QStringLiteral("9942002"), QStringLiteral("西城供电营业所"), QStringLiteral("中州市"), "1", QStringLiteral("99420")},
        {QStringLiteral("9942103"), QStringLiteral("朝阳供电营业所"), QStringLiteral("中州市"), "1", QStringLiteral("99421")},
        {QStringLiteral("99423"), QStringLiteral("北湖市供电公司"), QStringLiteral("北湖市"), "1", QStringLiteral("99400")},
        {QStringLiteral("99425"), QStringLiteral("南山市供电公司"), QStringLiteral("南山市"), "1", QStringLiteral("99400")},
    };
    agreement = QStringLiteral(
        "用户服务协议\n"
        "一、本应用由供电公司提供，用于办理用电查询、在线购电、故障报修等供电服务。\n"
        "二、您注册时应提供真实、准确的手机号码，并妥善保管账户密码；因密码泄露造成的损失由您自行承担。\n"
        "三、绑定用电户号前，请确认您是该户号的用电人或已获得用电人的授权。\n"
        "四、我们仅为提供服务收集必要的信息，未经您同意不会向第三方提供，法律法规另有规定的除外。\n"
        "五、因系统维护、网络故障等原因暂停服务的，我们将尽可能提前告知。\n"
        "六、点击“同意”即表示您已阅读并接受本协议的全部内容。");
}

// The double owns the returned service through its QObject parent, so callers need not delete it.
ContentService* installContentService(ServiceDouble& service) { return new ContentService(service); }

} // namespace sd
