#pragma once
#include <functional>
#include "TableViewCell.h"

namespace pf {
class Button;
class ImageView;
class Label;
} // namespace pf

// A pay-method row: an icon, a text and the round selection mark on the right. A tap on
// the mark calls `action` with the mark (its tag tells the rows apart); the row never
// changes the mark's state itself.
class normalTableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    using Action = std::function<void(pf::Button*)>;
    normalTableViewCell(Style style, const QString& reuseIdentifier, QObject* target, Action action, int btnTag,
                        QWidget* parent = nullptr);

    pf::ImageView* bankImageView = nullptr;
    pf::Label* mainLabel = nullptr;
    pf::Button* statusBtn = nullptr;
};
