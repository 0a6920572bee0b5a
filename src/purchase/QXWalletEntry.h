#pragma once
#include <QString>
#include <functional>

namespace pf { class ViewController; }

// How a purchase reaches the payment wallet module: its one entry, installed by the
// wallet's payment library when it is linked in. The module takes the order string with
// the channel flag and the page on screen, and answers later with the notification
// "payStatus" (user info "payResult": "succeed", "fail" or "pending" while the outcome is
// open, and "ordNo": the wallet's order number). Just before a payment leaves it posts
// "payOpenMark" ("open" true, "ordNo"): the host writes down what it needs in the user
// defaults while it hears it, and the payment leaves only when that write and the module's
// own reached the file; "open" false takes the mark back when either did not, or when the
// payment proved to charge nothing.
//
//   QXWalletEntry::install([](const QString& flag, const QString& order, pf::ViewController* page) { ... });
class QXWalletEntry {
public:
    using MakeOrder = std::function<void(const QString& sFlag, const QString& orderxml, pf::ViewController* control)>;
    static constexpr const char* kFlag = "ldt";
    static constexpr const char* kNotification = "payStatus";
    static constexpr const char* kResultKey = "payResult";
    static constexpr const char* kOrderKey = "ordNo";
    static constexpr const char* kPending = "pending";
    static constexpr const char* kMarkNotification = "payOpenMark";
    static constexpr const char* kMarkKey = "open";

    static void install(MakeOrder entry);
    static bool isInstalled();
    // Starts the module; false when none is installed.
    static bool makeOrder(const QString& orderxml, pf::ViewController* control);
};
