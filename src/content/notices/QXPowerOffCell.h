#pragma once
#include <functional>
#include "QXBusiXmlBody.h"
#include "TableViewCell.h"

namespace pf {
class Button;
} // namespace pf

// One row of the power-cut page, built anew for its notice entry: times, status,
// scope with its badge, kind, the follow button and the on-site report button.
class QXPowerOffCell : public pf::TableViewCell {
    Q_OBJECT
public:
    enum class Follow { Hidden, Followed, NotFollowed };

    // `width` is the screen width; the buttons' tags are the row.
    QXPowerOffCell(const QXTextMap& entry, int row, double width, Follow follow);

    pf::Button* followButton() const { return follow_; }
    pf::Button* reportButton() const { return report_; }

private:
    pf::Button* follow_ = nullptr;
    pf::Button* report_ = nullptr;
};
