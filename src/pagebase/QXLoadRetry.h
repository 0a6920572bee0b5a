#pragma once
#include <QObject>
#include <QRectF>
#include <functional>

class QWidget;
namespace pf {
class Button;
} // namespace pf

// Telling a customer that what a page needs could not be loaded (no answer, an empty or
// unreadable reply, an error page or a refusal), with a way to try again, so that a
// failed load never looks like a form without choices or a list without rows.
//
//   QXLoadRetry::offer(this, [this] { load(); }, [this] { goOn(); });   // alert: 取消 / 重试
//   QXLoadRetry::cover(table->parentWidget(), frame, this, [this] { load(); });
class QXLoadRetry {
public:
    static constexpr const char* kAlertText = "数据加载失败，请重试";
    static constexpr const char* kCoverText = "数据加载失败，点击重试";
    static constexpr const char* kCoverName = "view_loadfailed";

    // An alert titled "提示信息" with kAlertText and the buttons "取消" and "重试": "重试"
    // calls `retry`, "取消" calls `cancel` (when given); neither once `context` is gone.
    static void offer(QObject* context, std::function<void()> retry, std::function<void()> cancel = {});
    // A tappable cover with kCoverText over `frame` of `parent` (made once, raised and shown
    // again on later calls); a tap hides it and calls `retry`.
    static pf::Button* cover(QWidget* parent, const QRectF& frame, QObject* context, std::function<void()> retry);
    // Hides the cover of `parent`, when there is one.
    static void uncover(QWidget* parent);
    static bool isCovered(QWidget* parent);
};
