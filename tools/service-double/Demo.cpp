#include "ServiceDouble.h"

namespace sd {

// Each service area adds its routes and deployment strings here, one line each.
void installDemo(ServiceDouble& service) {
    Q_UNUSED(service);
}

} // namespace sd
