#pragma once
#include <functional>
#include "TableViewCell.h"

namespace pf { class Button; }

// The commit row of the wallet pay screen: "其他支付方式" on the right half above the
// confirm button "确认支付".
class CommitComTableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    CommitComTableViewCell(Style style, const QString& reuseIdentifier, QObject* target, std::function<void()> ture,
                           std::function<void()> other, QWidget* parent = nullptr);

    pf::Button* tureBtn = nullptr;
    pf::Button* otherBtn = nullptr;
};
