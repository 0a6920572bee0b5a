#pragma once
#include "ServiceDouble.h"

namespace sd {

// The payment channels of a supply organisation, asked for on the personal REST service:
//   POST /appv2/services/rest/contentmanage/buychannels/{orgno}
// answered with <response><CODE>0</CODE><PROP_LIST_NAME>LYF|YGS|ALIPAY</PROP_LIST_NAME></response>,
// or CODE "1" when no organisation number is given. Channels of one organisation can be set.
void installPaymentChannelService(ServiceDouble& service);
void setPaymentChannels(ServiceDouble& service, const QString& orgNo, const QString& channels);

inline constexpr const char* kDemoChannels = "LYF|YGS|ALIPAY";

} // namespace sd
