#pragma once

namespace pf {

// Qt keeps its sockets and locks in the private runtime folder XDG_RUNTIME_DIR names; a
// headless machine or a container often sets none, and Qt then warns at every start.
class RuntimeDirectory {
public:
    // When XDG_RUNTIME_DIR is unset or empty, names a folder of the user's own in the
    // temporary folder (made when missing; only the user may enter it). Call before the
    // application object exists.
    static void provide();
};

} // namespace pf
