#pragma once
#include <QString>

namespace sd {

class ServiceDouble;

// The demo account's third customer number: billed by the month (prepay mode "05"), so
// that its history comes with fees. Needs the account and consumption services installed.
extern const QString kMonthlyBilledConsNo;
void installHistoryDemo(ServiceDouble& service);

} // namespace sd
