#pragma once

// The local part of a logout that lives in the data layer: the wipe of the signed-in
// user's tables. The session state holds one (created on the first logout) without
// knowing the data-access classes that sit above it.
class QXLocalWipe {
public:
    virtual ~QXLocalWipe() = default;
    virtual void logOut() = 0;
};
