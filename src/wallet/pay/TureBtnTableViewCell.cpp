/*
 * Builds the chooser's confirm row: one button, inset 20 from each side, which is given target and
 * the action to run on taps; the row shows no selection highlight.
 */
#include "TureBtnTableViewCell.h"
#include "Button.h"
#include "Font.h"
#include "WalvexPayParts.h"

TureBtnTableViewCell::TureBtnTableViewCell(Style style, const QString& reuseIdentifier, QObject* target,
                                           std::function<void()> action, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("TureBtnTableViewCell"));
    const double w = WalvexPayParts::screenWidth();
    button_ = WalvexPayParts::confirmButton(contentView(), QRectF(20, 60, w - 40, 40), pf::boldSystemFont(16),
                                            QColor(0, 156, 132), target, std::move(action));
    setSelectionStyle(SelectionStyle::None);
}
