/*
 * Builds the unified screen's confirm row: a button at y 30, inset 20 from each side, which runs
 * the given action. tureBtn is public so the screen can enable or disable it each time the row is
 * reused.
 */
#include "UniteCommitTableViewCell.h"
#include "Button.h"
#include "Font.h"
#include "WalvexPayParts.h"

UniteCommitTableViewCell::UniteCommitTableViewCell(Style style, const QString& reuseIdentifier, QObject* target,
                                                   std::function<void()> action, QWidget* parent)
    : pf::TableViewCell(style, reuseIdentifier, parent) {
    setObjectName(QStringLiteral("UniteCommitTableViewCell"));
    setSelectionStyle(SelectionStyle::None);
    const double w = WalvexPayParts::screenWidth();
    tureBtn = WalvexPayParts::confirmButton(contentView(), QRectF(20, 30, w - 40, 40), pf::boldSystemFont(15),
                                            QColor(0, 162, 134), target, std::move(action));
}
