/*
 * Shared helpers for the online-purchase check: find the list row a pressed button stands for,
 * confirm that row still exists when the answer arrives, and send the GET for a customer number.
 * Every refusal alerts with a numbered message, so callers only stop on nullopt or false.
 */
#include "QXNetBuyCheck.h"
#include "AppDelegate.h"
#include "Button.h"
#include "QXNetRequest.h"
#include "QXTool.h"
#include "View.h"

std::optional<qsizetype> QXNetBuyCheck::pressedRow(const pf::Button* sender, qsizetype rowCount) {
    if (!sender) {
        QXTool::FailAlertView(QStringLiteral("获取绑定用户异常(02)"));
        return std::nullopt;
    }
    const int row = pf::tag(sender);
    // An empty list fails even for tag 0; with three rows, tags 0 to 2 pass and tag 3 fails with
    // (01).
    if (rowCount == 0 || row < 0 || row >= rowCount) {
        QXTool::FailAlertView(QStringLiteral("获取绑定用户异常(01)"));
        return std::nullopt;
    }
    return row;
}

bool QXNetBuyCheck::stillListed(qint64 row, qsizetype rowCount) {
    if (row < 0) {
        QXTool::FailAlertView(QStringLiteral("获取绑定用户异常(03)"));
        return false;
    }
    if (row >= rowCount) {
        QXTool::FailAlertView(QStringLiteral("获取绑定用户异常(04)"));
        return false;
    }
    return true;
}

void QXNetBuyCheck::send(QXNetRequest& request, const QString& consNo, bool alert) {
    request.setIsShowAlert(alert);
    request.RequestDataWithSessionKey(QXNetRequest::restBase() + QStringLiteral("newbusi/buyreq/") +
                                          QXNetRequest::pathSegment(consNo),
                                      AppDelegate::App()->sessionKey());
}
