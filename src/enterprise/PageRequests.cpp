/*
 * Keeps one progress overlay up while any of a page's requests is out, counting starts and ends so
 * the overlay shows only when the count rises from zero and goes only when it falls back to zero.
 * Each request gets a ticket holding its kind, a number unique across all kinds, and the customer
 * chosen when it began, so an answer can be checked against the newest request of that kind and
 * the customer still chosen.
 */
#include "PageRequests.h"
#include "ProgressHUD.h"
#include "QXUserDefault.h"
#include "Toast.h"

PageRequests::~PageRequests() {
    if (pending_ > 0) pf::ProgressHUD::dismiss();
}

PageRequests::Ticket PageRequests::begin(int kind) {
    // The post-increment compares the old count, so two begins in a row show the overlay once.
    if (pending_++ == 0) pf::ProgressHUD::show();
    const quint64 number = ++issued_;
    // Overwrites the kind's latest number, so every earlier ticket of that kind stops being
    // current.
    latest_.insert(kind, number);
    return {kind, number, QXUserDefault::sharedQXUserDefault().selectedConsNo()};
}

bool PageRequests::end(const Ticket& ticket) {
    // The guard keeps the count from going below zero when end is called more often than begin.
    if (pending_ > 0 && --pending_ == 0) pf::ProgressHUD::dismiss();
    return isCurrent(ticket);
}

bool PageRequests::isCurrent(const Ticket& ticket) const {
    // After supersedeAll, value() gives 0, which no ticket holds since numbers start at 1.
    return latest_.value(ticket.kind) == ticket.number
           && QXUserDefault::sharedQXUserDefault().selectedConsNo() == ticket.consNo;
}

std::function<void(const QString&)> PageRequests::failureToast(const Ticket& ticket) {
    return [this, ticket](const QString& message) {
        if (end(ticket)) pf::Toast::show(message);
    };
}

void PageRequests::supersedeAll() { latest_.clear(); }
