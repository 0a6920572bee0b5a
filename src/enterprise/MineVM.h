#pragma once
#include <QList>
#include <functional>
#include "MineInfoModel.h"

class QObject;

// The "mine" pages' requests: the chosen customer's file and feedback (enterprise service),
// and the account's password change (personal REST service, both passwords enciphered in
// headers). Replies never reach a destroyed `context`.
class MineVM {
public:
    static constexpr const char* kPath = "/my_app/cons_inf.do";
    static constexpr const char* kFeedbackReceived = "成功";
    static constexpr const char* kPasswordChanged = "修改成功!";
    static constexpr const char* kPasswordNotChanged = "修改失败,请稍后再试!";
    using Text = std::function<void(const QString&)>;

    static void getMineInfo(std::function<void(const QList<MineInfoModel>&)> success, Text failure, QObject* context);
    static void postAdvice(const QString& text, Text success, Text failure, QObject* context);
    // `expired`: the service said the session is over ("sessionisold").
    static void putChangePwd(const QString& oldPassword, const QString& newPassword, Text success, Text failure,
                             std::function<void()> expired, QObject* context);

    // The password change's outcome from its reply: "result" "succeed" or not.
    static bool passwordChanged(const QByteArray& body);
    static QString resultWord(const QByteArray& body);
};
