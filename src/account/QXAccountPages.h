#pragma once

class QXPageHub;

// Registers the account pages in the navigation hub (login, registration, agreement,
// password recovery and change, all kept) and routes the end of a session to the login
// page through the hub. Called once at start-up.
class QXAccountPages {
public:
    static void registerPages(QXPageHub& hub);
};
