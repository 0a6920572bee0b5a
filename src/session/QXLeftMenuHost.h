#pragma once
#include <QString>

// What the shell offers the pages through the application delegate: its sliding left
// menu and the panel that asks a guest to log in. The shell page implements it.
class QXLeftMenuHost {
public:
    virtual ~QXLeftMenuHost() = default;
    virtual void ShowOrHideLeftMenus() = 0;
    virtual void HideLeftMenus() = 0;
    virtual void showPassengerChosePanel(const QString& title, const QString& message) = 0;
};
