#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

struct QXBusiReply;

// The lists a service form asks for one after another (code tables "all", cities "02",
// counties "03", townships "04"): which one was asked for last, which did not come, and
// the offer to ask for it again, so that a choice never silently has no rows.
//
//   QXListLoads loads([this](const QString& code, const QString& region) { ask(code, region); });
//   loads.request("all", "990000");
//   ... reply: if (!QXListLoads::arrived(code, reply)) loads.failed(this); else loads.succeeded(code);
//   ... tap on an empty choice: if (loads.offerAgain(this, "02")) return;
class QXListLoads {
public:
    using Send = std::function<void(const QString& code, const QString& regionCode)>;
    explicit QXListLoads(Send send) : send_(std::move(send)) {}

    void request(const QString& code, const QString& regionCode);
    QString lastCode() const { return last_.first; }
    // The service answered "succeed" with the list (an empty list is then its own word).
    static bool arrived(const QString& code, const std::optional<QXBusiReply>& reply);
    void succeeded(const QString& code) { failed_.remove(code); }
    // The last list asked for did not come: the customer is offered to ask again; `cancel`
    // runs on "取消" with the list's code.
    void failed(QObject* context, std::function<void(const QString& code)> cancel = {});
    // When `code`'s list did not come, offers to ask for it again and returns true.
    bool offerAgain(QObject* context, const QString& code);

private:
    Send send_;
    std::pair<QString, QString> last_;  // code, region code
    QHash<QString, QString> failed_;    // region code by list code
};
