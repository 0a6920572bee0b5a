#pragma once
#include <QList>
#include <functional>
#include "ConsModel.h"
#include "RealtimeModel.h"

class QObject;

// The home page's requests to the enterprise service: the account's customer numbers and
// the real-time figures of one customer. Replies never reach a destroyed `context`.
class MainVM {
public:
    static constexpr const char* kConsPath = "/first_page/cons_inf.do";
    static constexpr const char* kRealtimePath = "/first_page/real_time.do";
    using Failure = std::function<void(const QString&)>;

    // {"account_id": the session's phone, or ""}.
    static void getBindInfo(std::function<void(const QList<ConsModel>&)> success, Failure failure, QObject* context);
    // {"cons_no": consNo}.
    static void getRealtimeInfo(const QString& consNo, std::function<void(const QList<RealtimeModel>&)> success,
                                Failure failure, QObject* context);
};
