#pragma once

namespace pf {

// Listener of the map engine's general state (network and key permission).
class MapGeneralDelegate {
public:
    virtual ~MapGeneralDelegate() = default;
    virtual void onGetNetworkState(int state) = 0;
    virtual void onGetPermissionState(int state) = 0;
};

} // namespace pf
