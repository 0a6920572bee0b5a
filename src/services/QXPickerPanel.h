#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include "QXBusiXmlBody.h"

namespace pf {
class Button;
class ScrollView;
class View;
} // namespace pf

// The choice panel of the application forms: a one-column picker of entries ("value"
// shown) with "取消" (tag 0) and "确定" (tag 1) on its top edge. Rows are buttons named
// "picker_row_N"; tapping one selects it. The panel tells its owner which button was
// pressed and the selected row (-1 when the list is empty).
class QXPickerPanel : public QObject {
    Q_OBJECT
public:
    using Closed = std::function<void(bool confirmed, int row)>;
    static constexpr double kPickerHeight = 180;
    static constexpr double kButtonTop = 5; // the buttons' top inside the panel

    // Builds the panel (hidden) over the whole width of `parent`, the picker's top at y.
    QXPickerPanel(QWidget* parent, double pickerTop, Closed closed);

    // Shows the list with the row selected (clamped into the list).
    void show(const QList<QXTextMap>& entries, int row);
    void hide();
    bool isShown() const;
    int selectedRow() const { return selected_; }
    void selectRow(int row);
    QWidget* view() const;

    // Index of the first entry whose "code" equals the code; 0 when there is none.
    static int GetDicIndexByCode(const QString& code, const QList<QXTextMap>& entries);
    // "value" of the first entry whose "code" equals the code, else nothing.
    static std::optional<QString> GetDicValueByCode(const QString& code, const QList<QXTextMap>& entries);

private:
    void press(bool confirmed);
    void rebuildRows();

    QPointer<pf::View> panel_;
    QPointer<pf::ScrollView> picker_;
    QList<QXTextMap> entries_;
    QList<QPointer<pf::Button>> rows_;
    int selected_ = -1;
    Closed closed_;
};
