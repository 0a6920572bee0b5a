#include "ServiceDouble.h"
#include "AccountService.h"
#include "ConsumptionService.h"
#include "ContentService.h"
#include "CoreServices.h"
#include "NoticeService.h"
#include "ServiceApplicationService.h"
#include "SiteService.h"
#include "WeatherService.h"

namespace sd {

// Each service area adds its routes and deployment strings here, one line each.
void installDemo(ServiceDouble& service) {
    installAccountService(service);
    installConsumptionService(service);
    installCoreServices(service);
    installContentService(service);
    installWeatherService(service);
    installSiteService(service);
    installServiceApplicationService(service);
    installNoticeService(service);
}

} // namespace sd
