#pragma once
#include <QStringList>
#include "ServiceDouble.h"

namespace sd {

// The enterprise service's home, customer-file, feedback and power-cut calls over the
// enterprise envelope, with demo enterprise customers of the demo account:
//   "/first_page/cons_inf.do"  {"account_id"}            -> the account's customers
//   "/first_page/real_time.do" {"cons_no"}               -> [the customer's real-time figures]
//   "/my_app/cons_inf.do"      {"cons_no"}               -> [the customer file]
//   "/my_app/cons_inf.do"      {"cons_no", "feed_back"}  -> "" (the feedback is kept), 10-200 characters
//   "/one_key/powercut.do"     {"cons_no"}               -> the customer's power cuts
// An account or customer the service does not know is answered with code 1 and its message.
// The envelope's "account_id" must be a known account; a customer must belong to it.
void installEnterpriseDemoService(ServiceDouble& service);

// The feedback texts received so far (tests).
QStringList enterpriseFeedbacks();
// The reply of an expired enterprise session, for scripting.
Reply enterpriseExpiredReply(const ServiceDouble& service);

inline constexpr const char* kEnterpriseExpired = "登录已过期，请重新登录";

} // namespace sd
