#include "CoreServices.h"
#include "EchoService.h"
#include "EnterpriseService.h"
#include "PaymentChannelService.h"

namespace sd {

void installCoreServices(ServiceDouble& service) {
    service.setDeploymentString("http://app.power.example/appv2/services/rest/", service.baseUrl() + "/appv2/services/rest/");
    // The account service may publish the shared cipher values first; they stay in force.
    if (!service.deploymentStrings().contains("QXCipherIV")) service.setDeploymentString("QXCipherIV", kCipherIvHex);
    if (!service.deploymentStrings().contains(kAccountKeyBase64))
        service.setDeploymentString(kAccountKeyBase64, kAccountKeyBase64);
    // Application keys of the outside map and sharing services, so a demo run starts them.
    service.setDeploymentString("QXMapAccessKey", "demo-map-access-key");
    service.setDeploymentString("QXShareAppKey", "demo-share-app-key");
    installEchoService(service);
    installEnterpriseService(service);
    installPaymentChannelService(service);
}

} // namespace sd
