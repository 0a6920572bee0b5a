#pragma once

namespace qxmap {

// Listener of the offline maps: type 0 (OfflineMapService::TypeDownloadUpdate) with a
// city identifier as state whenever that city's completion ratio changed; type 1
// (OfflineMapService::TypeStoreDamaged) with state 0 when the store was found damaged and kept aside.
class OfflineMapDelegate {
public:
    virtual ~OfflineMapDelegate() = default;
    virtual void onGetOfflineMapState(int type, int state) = 0;
};

} // namespace qxmap
