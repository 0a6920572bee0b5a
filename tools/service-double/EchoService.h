#pragma once
#include "ServiceDouble.h"

namespace sd {

// Routes for checking what a client puts on the wire (any method):
//   /echo/...           200, a JSON text {"method", "path", "query", "headers": [[name, value]...], "body"}
//   /echo/status/{code} that HTTP status with a short HTML page
//   /echo/empty         200 with an empty body
//   /echo/silent        never answers
// Every request is recorded by the double as well (requests()).
void installEchoService(ServiceDouble& service);

} // namespace sd
