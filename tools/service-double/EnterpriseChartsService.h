#pragma once
#include "ServiceDouble.h"

namespace sd {

// The enterprise service's consumption, load, bill and payment calls, with demo figures
// that follow from the customer number (the same number always gets the same figures):
//   "/elec_pq/getPQ.do"         {"cons_no"}                                  -> {"seven_day", "six_month"}
//   "/elec_pq/getTypePQ.do"     {"cons_no", "date_type" D|M, "p_date", "elec_type" 1..n}
//                               -> {"d": rows} for D, {"m": rows} for M, one row per hour band
//   "/elec_pq/getEletype.do"    ""                                           -> [{"elec_type"}]
//   "/electric_load/getLoad.do" {"cons_no"}                                  -> {"fifteen": 96, "month": 12}
//   "/elec_bill/bill.do"        {"cons_no", "data": [{"ym"}]}                -> one bill per month asked
//   "/elec_bill/pay.do"         {"cons_no", "data": [{"ym"}]}                -> the payments of those months
// Dates of the days and months end at today's, by the double's clock. "ym" is the year and the
// month without a zero before months 1 to 9 ("20263", "202611"); a month in the future has no
// bill. A call without a customer number, or with parameters the service does not know, is
// answered with code 1.
void installEnterpriseChartsService(ServiceDouble& service);

inline constexpr const char* kEnterpriseElecTypes[] = {"尖峰", "高峰", "平段", "低谷"};

} // namespace sd
