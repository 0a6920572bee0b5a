#pragma once
#include <QString>
#include "DelegatePtr.h"
#include "MapGeneralDelegate.h"

namespace pf {

// The map service's engine: started once with the deployment's access key; map views,
// location and search need a started engine. Only the start is served here.
class MapEngine {
public:
    // Starts the engine; false (and not started) when no access key is given.
    bool start(const QString& accessKey, MapGeneralDelegate* generalDelegate = nullptr);
    bool isStarted() const { return started_; }
    QString accessKey() const { return key_; }
    MapGeneralDelegate* generalDelegate() const { return delegate_.get(); }

    // The engine started last in this process (null when none is).
    static MapEngine* started();

    MapEngine() = default;
    ~MapEngine();
    MapEngine(const MapEngine&) = delete;
    MapEngine& operator=(const MapEngine&) = delete;

private:
    QString key_;
    bool started_ = false;
    DelegatePtr<MapGeneralDelegate> delegate_;
};

} // namespace pf
