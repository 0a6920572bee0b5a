/*
 * Offers a retry after a failed load, either as an alert or as a cover button. The cover is made
 * once per parent widget and found again among its direct children by the name kCoverName, which
 * is how cover, uncover and isCovered share it.
 */
#include "QXLoadRetry.h"
#include "AlertView.h"
#include "Button.h"
#include "Font.h"
#include "View.h"
#include "ViewFrame.h"

void QXLoadRetry::offer(QObject* context, std::function<void()> retry, std::function<void()> cancel) {
    pf::AlertView::show(QStringLiteral("提示信息"), QString::fromUtf8(kAlertText),
                        {QStringLiteral("取消"), QStringLiteral("重试")}, context,
                        [retry = std::move(retry), cancel = std::move(cancel)](int index) {
                            // Index 1 is "重试" and index 0 is "取消". A missing callback makes that
                            // button do nothing.
                            if (index == 1 && retry) retry();
                            else if (index == 0 && cancel) cancel();
                        });
}

pf::Button* QXLoadRetry::cover(QWidget* parent, const QRectF& frame, QObject* context, std::function<void()> retry) {
    auto* button = parent->findChild<pf::Button*>(QString::fromLatin1(kCoverName), Qt::FindDirectChildrenOnly);
    if (!button) {
        button = new pf::Button(frame, parent);
        button->setObjectName(QString::fromLatin1(kCoverName));
        pf::setBackgroundColor(button, Qt::white);
        button->setTitle(QString::fromUtf8(kCoverText));
        button->setTitleColor(QColor(0x66, 0x66, 0x66));
        button->setFont(pf::systemFont(15));
    }
    // The latest retry is the one a tap runs.
    button->disconnect(context);
    button->onTouchUpInside(context, [button, retry = std::move(retry)] {
        // The cover hides before retry runs, so a retry that fails again and calls cover shows it
        // anew.
        button->hide();
        if (retry) retry();
    });
    // The frame is applied on every call, so a reused cover moves to the new frame.
    pf::setFrame(button, frame);
    button->show();
    // Raised so that views added since the last call do not hide it.
    button->raise();
    return button;
}

void QXLoadRetry::uncover(QWidget* parent) {
    if (auto* button = parent->findChild<pf::Button*>(QString::fromLatin1(kCoverName), Qt::FindDirectChildrenOnly))
        button->hide();
}

bool QXLoadRetry::isCovered(QWidget* parent) {
    auto* button = parent->findChild<pf::Button*>(QString::fromLatin1(kCoverName), Qt::FindDirectChildrenOnly);
    return button && !button->isHidden();
}
