#pragma once
#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>
#include "QXOpenSubmission.h"

namespace pf {
class Label;
} // namespace pf

// What a form tells the customer about the account's open submission: that a photograph of
// it must be attached again, that its outcome is being checked, that its photographs are
// still to go, or that a record that may have held one was lost (damaged, out of sight, or
// in user defaults found damaged); and, in that last case, the question asked before
// anything new is filed (as the purchase asks before a new order while a payment's outcome
// is open).
class QXOpenNotice {
public:
    // The label a form says the notice in, `width` wide at `origin`: red, on as many lines as
    // its text takes, hidden while there is nothing to say.
    static pf::Label* label(QWidget* parent, const QPointF& origin, double width);
    // The notice for this state in `label`, made as high as its text (whole, never cut), or
    // hidden when there is nothing to say.
    static void show(pf::Label* label, QXOpenSubmission::Kind kind, const std::optional<QXOpenSubmission>& open,
                     bool damaged);
    // What the customer is to attach again of `open`. A report that wants more than one, or
    // that holds at the service a photograph the form shows, says how many are still wanted.
    static QString photosWanted(QXOpenSubmission::Kind kind, const std::optional<QXOpenSubmission>& open);
    // "取消" / "仍要提交": `file` runs on the second, unless `context` is gone.
    static void askFirst(QObject* context, QXOpenSubmission::Kind kind, std::function<void()> file);
};
