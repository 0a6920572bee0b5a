/*
 * Answers a supply organisation's payment channels as XML. The default route gives every
 * organisation the demo list. setPaymentChannels routes the same path again so that one
 * organisation gets its own list while every other number keeps the demo list.
 */
#include "PaymentChannelService.h"
#include "XmlReply.h"

namespace sd {

namespace {
const char* kPath = "/appv2/services/rest/contentmanage/buychannels/{orgno}";

Reply channels(const QString& orgNo, const QString& list) {
    // An empty orgno gives CODE 1 before any list is consulted.
    if (orgNo.isEmpty()) return XmlReply().add("CODE", "1").add("MSG", "供电单位为空").reply();
    return XmlReply().add("CODE", "0").add("PROP_LIST_NAME", list).reply();
}
}

void installPaymentChannelService(ServiceDouble& service) {
    service.route("POST", kPath, [](const Request& r) { return channels(r.params.value("orgno"), kDemoChannels); });
}

void setPaymentChannels(ServiceDouble& service, const QString& orgNo, const QString& list) {
    service.route("POST", kPath, [orgNo, list](const Request& r) {
        // Only an exact match of the asked number with orgNo gets the set list.
        const QString asked = r.params.value("orgno");
        return channels(asked, asked == orgNo ? list : QString(kDemoChannels));
    });
}

} // namespace sd
