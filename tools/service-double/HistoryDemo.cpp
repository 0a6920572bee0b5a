/*
 * Adds a monthly-billed customer to the demo. The number is registered with the account and
 * consumption services and then bound to the demo phone. The binding keeps any numbers already
 * bound and adds this one only if it is missing, so a repeated install does not list it twice.
 */
#include "HistoryDemo.h"
#include "AccountService.h"
#include "ConsumptionService.h"
#include "ServiceDouble.h"

namespace sd {

const QString kMonthlyBilledConsNo = QStringLiteral("0101357924");

void installHistoryDemo(ServiceDouble& service) {
    auto* account = service.findChild<AccountService*>();
    auto* consumption = service.findChild<ConsumptionService*>();
    if (!account || !consumption) return;
    account->addCustomer(kMonthlyBilledConsNo, AccountService::kDemoName, QStringLiteral("9942101"),
                         QStringLiteral("05"), QStringLiteral("00"));
    consumption->addCustomer(kMonthlyBilledConsNo, QStringLiteral("3300013579246"), QStringLiteral("0.00"), 8200.0, 8.5,
                             260.0);
    QStringList bound = account->boundConsNos(AccountService::kDemoPhone);
    if (!bound.contains(kMonthlyBilledConsNo)) bound << kMonthlyBilledConsNo;
    account->setBound(AccountService::kDemoPhone, bound);
}

} // namespace sd
