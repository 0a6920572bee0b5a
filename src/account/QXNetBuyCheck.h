#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

class QXNetRequest;
namespace pf {
class Button;
} // namespace pf

// Asking the service whether a bound customer number may apply for online purchase, as
// the pages with an "申请" button on each bound number ask it (GET newbusi/buyreq/<number>).
// A row that cannot be found is told to the user with a numbered failure.
class QXNetBuyCheck {
public:
    // The row the pressed button stands for (its tag), when the list has it.
    static std::optional<qsizetype> pressedRow(const pf::Button* sender, qsizetype rowCount);
    // Whether the row chosen before the check is still on the list the answer came to.
    static bool stillListed(qint64 row, qsizetype rowCount);
    // Sends the check on the page's own request, which alerts when no answer comes (unless
    // the page tells that itself: `alert` false).
    static void send(QXNetRequest& request, const QString& consNo, bool alert = true);
};
