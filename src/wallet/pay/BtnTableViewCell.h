#pragma once
#include "TableViewCell.h"

// A one-line row: with the button text "1" the add-card line ("+添加储蓄卡" for the bank
// text "储蓄卡", "+添加信用卡" for "信用卡", else "+添加快捷卡"), otherwise the confirm
// bar "确认提交". It has no buttons: a tap reaches the screen as a row selection.
class BtnTableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    BtnTableViewCell(Style style, const QString& reuseIdentifier, const QString& btnStr, const QString& bankStr,
                     QWidget* parent = nullptr);

    static QString addCardText(const QString& bankStr);

private:
    void createAddBankUI(const QString& bankStr);
    void createBtnUI();
};
