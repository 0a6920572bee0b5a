#pragma once
#include <QString>

// The one question the personal edition asks a guest who reaches for what needs an
// account: the shell's guest panel, whose "确定" leads to the login page.
class QXGuestPrompt {
public:
    static constexpr const char* kTitle = "消息提示";
    static constexpr const char* kMessage = "该访问需要登录，是否立即登陆？";

    // A session key that is missing, empty or the guest marker.
    static bool isGuest(const QString& sessionKey);
    // The header button of the tab pages: the guest panel for a guest, else the left
    // menu opened or closed.
    static void showMenuOrAskToLogIn();
    // The guest panel, through the application delegate.
    static void askToLogIn();
};
