#pragma once

namespace qxmap {

// Listener of the offline maps: type 0 (OfflineMapService::TypeDownloadUpdate) with a
// city identifier as state whenever that city's completion ratio changed.
class OfflineMapDelegate {
public:
    virtual ~OfflineMapDelegate() = default;
    virtual void onGetOfflineMapState(int type, int state) = 0;
};

} // namespace qxmap
