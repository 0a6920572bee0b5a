#pragma once

class QXPageHub;

// The wallet's account screens beside the login: registration, forgotten login password
// and the mall member's binding. They are added to WalvexScreens under their class names
// (the login screen opens them so) and to the view gallery: "wallet-register",
// "wallet-forget" and "wallet-mall" (the last with a mall order in the session entity).
class WalvexAccountPages {
public:
    static void registerPages(QXPageHub& hub);
    // The demo mall order the gallery's "wallet-mall" puts in the session entity.
    static void setDemoMallOrder();
};
