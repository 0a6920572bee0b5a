/*
 * Serves the outlet list by version. The constructor seeds twelve outlets, redirects the
 * application's REST base address to the double and routes the GET to update. update filters
 * outlets by the caller's version and writes them as XML. It reads both outlets and fault on every
 * request, so a test can edit either between requests. newestVersion gives the version a fully
 * updated client would hold.
 */
#include "OutletService.h"
#include "MapService.h"
#include "ServiceDouble.h"
#include "XmlReply.h"

namespace sd {

const QString OutletService::kPath = QStringLiteral("/appv2/services/rest/contentmanage/updatecontentsingle");

OutletService::OutletService(ServiceDouble& service) : QObject(&service) {
    // Service outlets around the provincial capital; version 5 is the newest.
    outlets = {
        {1, "澜州供电公司中山路营业厅", "澜州市江岸区中山路128号", "027-85550001", "08:30", "-17:30", "30.5928,114.3055", "1", "420102", "42401", 1},
        {2, "江汉营业厅", "澜州市江汉区解放大道66号", "027-85550002", "09:00", "-17:00", "30.5990,114.2870", "1", "420103", "42402", 1},
        {3, "武昌营业厅", "澜州市武昌区民主路8号", "027-85550003", "08:30", "-18:00", "30.5520,114.3100", "1", "420106", "42403", 2},
        {4, "汉阳营业厅", "澜州市汉阳区鹦鹉大道15号", "027-85550004", "09:00", "-17:30", "30.5550,114.2650", "1", "420105", "42404", 2},
        {5, "青山营业厅", "澜州市青山区和平大道300号", "027-85550005", "08:30", "-17:30", "30.6300,114.3850", "1", "420107", "42405", 3},
        {6, "洪山营业厅", "澜州市洪山区珞喻路99号", "027-85550006", "09:00", "-17:00", "30.5120,114.3500", "1", "420111", "42406", 3},
        {7, "东湖自助缴费点", "澜州市武昌区东湖路1号", "027-85550007", "", "", "30.5600,114.3650", "2", "420106", "42403", 4},
        {8, "火车站24小时缴费点", "澜州市洪山区站前路2号", "95598", "24小", "时", "30.6080,114.4230", "2", "420111", "42406", 4},
        {9, "汉口客服中心", "澜州市江岸区沿江大道1号", "027-85550009", "08:00", "-20:00", "30.6050,114.3000", "-1", "420102", "42401", 5},
        {10, "光谷营业厅", "澜州市洪山区光谷大道7号", "027-85550010", "09:00", "-17:30", "30.4780,114.4100", "1", "420111", "42406", 5},
        {11, "河口营业厅", "河口市人民路20号", "0716-8550011", "08:30", "-17:30", "29.8000,112.8000", "1", "421000", "42501", 5},
        {12, "原花桥营业厅(已撤)", "澜州市江岸区花桥街3号", "027-85550012", "08:30", "-17:30", "30.6200,114.3200", "1", "420102", "42401", 5, "1"},
    };
    // Maps the application's built-in REST base onto the double's base URL, so the application's
    // requests under that base reach the route below.
    service.setDeploymentString("http://app.power.example/appv2/services/rest/", service.baseUrl() + "/appv2/services/rest/");
    service.route("GET", kPath, [this](const Request& r) { return update(r); });
}

int OutletService::newestVersion() const {
    int newest = 0;
    // Starts at 0, so an empty list gives 0; with the seeded outlets the result is 5.
    for (const auto& o : outlets) newest = std::max(newest, o.changedIn);
    return newest;
}

Reply OutletService::update(const Request& r) const {
    // A set fault replaces the whole answer before any parameter is looked at.
    switch (fault) {
    case Fault::EmptyBody: return Reply::empty();
    case Fault::NotXml: return Reply::text("Service Unavailable");
    case Fault::Drop: return Reply::closeConnection();
    case Fault::Failed: return XmlReply("fail").add("msg", "服务暂不可用").reply();
    default: break;
    }
    bool numeric = false;
    // toInt reports success through numeric, so "abc" or a missing version is refused below even
    // though it converts to 0.
    const int held = r.queryItem("version").toInt(&numeric);
    if (r.queryItem("ctype") != QLatin1String("netpoint") || !numeric)
        return XmlReply("fail").add("msg", "参数错误").reply();
    XmlReply xml("succeed");
    xml.open("netpoint");
    for (const auto& o : outlets) {
        // Only outlets changed after the held version go out: holding 3 yields the five outlets of
        // versions 4 and 5, and holding 0 yields all of them. NoOutlets still gives a successful,
        // empty netpoint element.
        if (fault == Fault::NoOutlets || o.changedIn <= held) continue;
        xml.open("point").add("pointid", QString::number(o.pointId)).add("districtcode", o.district)
            .add("orgno", o.orgNo).add("pointname", o.name).add("gpsposition", o.gps).add("contact", o.contact);
        // Empty hours leave the elements out rather than sending them empty, as for outlet 7.
        if (!o.start.isEmpty()) xml.add("servicestarttime", o.start);
        if (!o.end.isEmpty()) xml.add("serviceendtime", o.end);
        xml.add("category", o.category).add("netpointaddress", o.address).add("isdelete", o.isDelete).close();
    }
    xml.close();
    return xml.reply();
}

// The constructor parents the object to service, so the caller gets a pointer it need not delete.
OutletService* installOutletService(ServiceDouble& service) { return new OutletService(service); }

void installOutletServices(ServiceDouble& service) {
    installOutletService(service);
    installMapService(service);
}

} // namespace sd
