#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include "QXBusiXmlBody.h"
#include "ScrollViewDelegate.h"

namespace pf {
class Button;
class ScrollView;
class Timer;
class View;
} // namespace pf

// The choice panel of the application forms: a one-column picker of entries ("value"
// shown) with "取消" (tag 0) and "确定" (tag 1) on its top edge. The rows turn on a wheel
// below that strip behind a fixed highlight band; the row in the band is the selected
// one, and when the wheel stops (a drag, a turn of the mouse wheel) it comes to rest
// with a row in the band. Rows are buttons named "picker_row_N"; tapping one turns it
// into the band. The panel tells its owner which button was pressed and the selected
// row (-1 when the list is empty).
class QXPickerPanel : public QObject, public pf::ScrollViewDelegate {
    Q_OBJECT
public:
    using Closed = std::function<void(bool confirmed, int row)>;
    static constexpr double kPickerHeight = 180;
    static constexpr double kButtonTop = 5; // the buttons' top inside the panel
    static constexpr double kButtonHeight = 40;
    static constexpr double kRowHeight = 36;
    static constexpr double kSettleDelay = 0.15; // a still wheel after this long has stopped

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
    // What a form shows for a chosen code whose title it does not know (a record that kept
    // none): the code, said to be unknown.
    static QString unknownTitle(const QString& code);
    // The list's title of the code, or the code said to be unknown where the list names none.
    static QString titleOf(const QString& code, const QList<QXTextMap>& entries);

    void scrollViewDidScroll(pf::ScrollView*) override;
    void scrollViewDidEndDragging(pf::ScrollView*, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(pf::ScrollView*) override;

private:
    void press(bool confirmed);
    void rebuildRows();
    // The row nearest to the band at the wheel's offset now (-1 without rows).
    int rowInBand() const;
    // Turns the wheel so that the selected row sits exactly in the band.
    void settle();

    QPointer<pf::View> panel_;
    QPointer<pf::View> picker_;
    QPointer<pf::ScrollView> wheel_;
    pf::Timer* settleTimer_;
    QList<QXTextMap> entries_;
    QList<QPointer<pf::Button>> rows_;
    int selected_ = -1;
    Closed closed_;
};
