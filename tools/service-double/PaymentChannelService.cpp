#include "PaymentChannelService.h"

namespace sd {

namespace {
const char* kPath = "/appv2/services/rest/contentmanage/buychannels/{orgno}";

QByteArray response(const QList<QPair<QByteArray, QString>>& children) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><response>";
    for (const auto& c : children)
        xml += "<" + c.first + ">" + c.second.toHtmlEscaped().toUtf8() + "</" + c.first + ">";
    return xml + "</response>";
}

Reply channels(const QString& orgNo, const QString& list) {
    if (orgNo.isEmpty()) return Reply::xml(response({{"CODE", "1"}, {"MSG", "供电单位为空"}}));
    return Reply::xml(response({{"CODE", "0"}, {"PROP_LIST_NAME", list}}));
}
}

void installPaymentChannelService(ServiceDouble& service) {
    service.route("POST", kPath, [](const Request& r) { return channels(r.params.value("orgno"), kDemoChannels); });
}

void setPaymentChannels(ServiceDouble& service, const QString& orgNo, const QString& list) {
    service.route("POST", kPath, [orgNo, list](const Request& r) {
        const QString asked = r.params.value("orgno");
        return channels(asked, asked == orgNo ? list : QString(kDemoChannels));
    });
}

} // namespace sd
