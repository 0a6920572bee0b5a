#pragma once
#include <QHash>
#include <QString>
#include <functional>

// The requests an enterprise page has out. The progress overlay shows from the first
// request until the last one has ended (it takes every touch, so the customer bar waits
// for the page's own requests), and a reply is taken only while it answers the latest
// request of its kind for the customer still chosen.
//
//   const PageRequests::Ticket asked = requests_.begin(kTotals);
//   DianLiangVM::getTotalDianLiang([this, asked](const DianLiangModel& m) {
//       if (requests_.end(asked)) showTotals(m);   // else an older request's, or another customer's
//   }, ...);
class PageRequests {
public:
    struct Ticket {
        int kind = 0;
        quint64 number = 0;
        QString consNo;
    };
    PageRequests() = default;
    PageRequests(const PageRequests&) = delete;
    PageRequests& operator=(const PageRequests&) = delete;
    // A page that goes with requests out leaves no overlay behind.
    ~PageRequests();

    // A request of that kind is sent for the chosen customer.
    Ticket begin(int kind);
    // Its answer came (or its failure): whether the answer is still the page's to show.
    bool end(const Ticket& ticket);
    // Whether the ticket is still the latest of its kind for the chosen customer.
    bool isCurrent(const Ticket& ticket) const;
    // The failure handler of that request: it ends the request, and its message is shown
    // only while the request is still the page's to show. The page outlives the handler
    // (its requests are made with the page as their context).
    std::function<void(const QString&)> failureToast(const Ticket& ticket);
    // The customer changed: no request out is the latest any more.
    void supersedeAll();
    int pending() const { return pending_; }

private:
    QHash<int, quint64> latest_;
    quint64 issued_ = 0;
    int pending_ = 0;
};
