/*
 * Full-screen page changes go through the delegate's view change with the hub's push style and
 * duration. The kept login page's secret fields are cleared separately.
 */
#include "QXPageChange.h"
#include "AppDelegate.h"
#include "LoginViewController.h"
#include "TextField.h"

void QXPageChange::open(const QString& identifier, pf::ViewController* sender, const QVariant& params, From from) {
    // Only the direction changes between From values: the hub's from-left or from-right constant.
    // Push style, duration and sender stay the same.
    AppDelegate::App()->viewChange(identifier, params, true, QLatin1String(QXPageHub::kPush),
                                   QLatin1String(from == From::Left ? QXPageHub::kFromLeft : QXPageHub::kFromRight),
                                   QXPageHub::kDuration, sender);
}

void QXPageChange::emptyLoginFields() {
    // The cast gives null when no login controller is kept or it is another kind of page, and then
    // nothing is cleared.
    auto* login = qobject_cast<LoginViewController*>(AppDelegate::App()->loginviewcontroller());
    if (!login) return;
    if (pf::TextField* pwd = login->tf_userpwd()) pwd->setText(QString());
    if (pf::TextField* code = login->tf_checkcode()) code->setText(QString());
}
