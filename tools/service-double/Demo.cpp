/*
 * Builds the full demo double by installing every service area into one ServiceDouble. Each
 * install adds its own routes and deployment strings.
 */
#include "ServiceDouble.h"
#include "AccountService.h"
#include "CardWritingService.h"
#include "ConsumptionService.h"
#include "ContentService.h"
#include "CoreServices.h"
#include "EnterpriseChartsService.h"
#include "EnterpriseDemoService.h"
#include "OutletService.h"
#include "NoticeService.h"
#include "ServiceApplicationService.h"
#include "HistoryDemo.h"
#include "MerchantOrderService.h"
#include "OrderSigningService.h"
#include "PurchaseService.h"
#include "FaultService.h"
#include "SiteService.h"
#include "WalletService.h"
#include "WeatherService.h"

namespace sd {

// Each service area adds its routes and deployment strings here, one line each.
void installDemo(ServiceDouble& service) {
    // The account service goes before the core services, because core publishes the cipher IV and
    // account key only when no earlier service has, so the account side's values stay in force.
    // Consumption also comes after the account side, whose keys its session check uses.
    installAccountService(service);
    installConsumptionService(service);
    installCoreServices(service);
    installContentService(service);
    installWeatherService(service);
    installSiteService(service);
    installWalletService(service);
    installOutletServices(service);
    installServiceApplicationService(service);
    installHistoryDemo(service);
    installPurchaseService(service);
    installCardWritingService(service);
    installOrderSigningService(service);
    installMerchantOrderService(service);
    installFaultService(service);
    installEnterpriseDemoService(service);
    installNoticeService(service);
    installEnterpriseChartsService(service);
}

} // namespace sd
