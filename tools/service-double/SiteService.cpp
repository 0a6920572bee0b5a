/*
 * Serves the utility's mobile site as fixed HTML pages from the service double. The constructor
 * records the double's own base URL under the site's host key in the deployment strings and
 * registers one GET route per page. Each handler builds its page with Reply::page and Reply::html
 * from text compiled in, keeping no state between requests. Articles come from a small table
 * matched by file name.
 */
#include "SiteService.h"
#include "ServiceDouble.h"

namespace sd {

// Used in this file only as the deployment-string key under which the constructor stores the
// double's base URL.
const QString SiteService::kHostKey = QStringLiteral("http://m.power.example");
const QString SiteService::kNewsList = QStringLiteral("/wxlh/news-list.jsp");
const QString SiteService::kCommonQuestions = QStringLiteral("/wxlh/cjwt.html");
const QString SiteService::kTidai = QStringLiteral("/wxlh/tec-tidai.htm");
const QString SiteService::kJieneng = QStringLiteral("/wxlh/tec-jieneng.htm");
// The {file} segment reaches the handler in request.params under "file"; article() matches it
// against "<id>.htm".
const QString SiteService::kArticle = QStringLiteral("/wxlh/news/{file}");

namespace {

struct Article {
    const char* id;
    const char* title;
    const char* text;
};
const Article kArticles[] = {
    {"1", "迎峰度夏：电网负荷创新高，供电平稳有序", "今年入夏以来，全市用电负荷连续三次刷新纪录。供电公司提前完成线路检修与设备巡视，确保高峰时段可靠供电。"},
    {"2", "网上购电服务全面开通", "客户可通过手机客户端随时为预付费电表购电，支付成功后电量将写入电卡或远程充值到表。"},
    {"3", "夏季安全用电小贴士", "雷雨天气请远离变压器和电杆；家中电器长时间不用请拔下插头；发现电线断落请立即拨打服务热线。"},
};

// Links are relative ("news/1.htm"), so from the list at /wxlh/news-list.jsp they resolve under
// /wxlh/news/ and reach the kArticle route.
Reply newsList() {
    QString items;
    for (const Article& a : kArticles)
        items += QStringLiteral("<li><a href=\"news/%1.htm\">%2</a></li>").arg(QLatin1String(a.id), QString::fromUtf8(a.title));
    return Reply::html(Reply::page(QStringLiteral("新闻资讯"), QStringLiteral("<ul>%1</ul>").arg(items)));
}

// Linear search of kArticles for "<id>.htm": file "2.htm" gives the second entry, while "2.html"
// or "4.htm" matches nothing and falls through to the 404 page.
Reply article(const Request& request) {
    for (const Article& a : kArticles)
        if (request.params.value(QStringLiteral("file")) == QLatin1String(a.id) + QLatin1String(".htm"))
            return Reply::html(Reply::page(QString::fromUtf8(a.title),
                                    QStringLiteral("<p>%1</p><p><a href=\"../news-list.jsp\">返回新闻列表</a></p>")
                                        .arg(QString::fromUtf8(a.text))));
    return Reply::withStatus(404, Reply::page(QStringLiteral("页面不存在"), QStringLiteral("<p>您访问的页面不存在。</p>")));
}

Reply commonQuestions() {
    return Reply::html(Reply::page(QStringLiteral("常见问题"),
                            QStringLiteral("<h4>如何绑定用电户号？</h4><p>登录后在“用户绑定”中输入10位用电户号，获取并填写短信验证码，即可完成绑定。</p>"
                                           "<h4>购电后多久到账？</h4><p>远程充值一般在十分钟内到账；IC卡表请用读卡器写卡。</p>"
                                           "<h4>停电了怎么办？</h4><p>先查看“停电公告”，如非计划停电请使用“故障报修”或拨打服务热线。</p>")));
}

Reply substitution() {
    return Reply::html(Reply::page(QStringLiteral("电能替代"),
                            QStringLiteral("<p>电能替代是在终端能源消费中以电代煤、以电代油，推广电采暖、电动汽车、"
                                           "电炊具和港口岸电等技术，减少污染排放。</p>")));
}

Reply energySaving() {
    return Reply::html(Reply::page(QStringLiteral("节能技术"),
                            QStringLiteral("<p>选用一级能效家电，空调温度夏季设在26℃以上，及时关闭待机电器，"
                                           "照明改用LED灯具，可明显降低家庭用电量。</p>")));
}

} // namespace

// Creating the object is what makes the pages reachable, since routes are registered here; the
// QObject parent ties its lifetime to the double.
SiteService::SiteService(ServiceDouble& service) : QObject(&service) {
    service.setDeploymentString(kHostKey, service.baseUrl());
    service.route("GET", kNewsList, [](const Request&) { return newsList(); });
    service.route("GET", kArticle, [](const Request& r) { return article(r); });
    service.route("GET", kCommonQuestions, [](const Request&) { return commonQuestions(); });
    service.route("GET", kTidai, [](const Request&) { return substitution(); });
    service.route("GET", kJieneng, [](const Request&) { return energySaving(); });
}

SiteService* installSiteService(ServiceDouble& service) { return new SiteService(service); }

} // namespace sd
