#pragma once
#include "ServiceDouble.h"

namespace sd {

// The services the application core talks to: the shared deployment strings (the personal
// REST base, the cipher IV and account key unless already published), the echo routes, the
// enterprise JSON service and the payment channels.
void installCoreServices(ServiceDouble& service);

// The shared cipher values this double publishes when no other service did: the
// initialisation vector ("QXCipherIV", 16 hex digits) and the account key (Base64 text of
// 8 bytes, the service's own; its strings-table key is the text itself).
inline constexpr const char* kCipherIvHex = "3a91c07e5d2b4f68";
inline constexpr const char* kAccountKeyBase64 = "Tm7pLq2Vx9E=";

} // namespace sd
