#pragma once
#include <QColor>
#include <QString>
#include "View.h"

namespace pf {

class Label;

// One row of a table. Subviews go into contentView(), which fills the cell; the cell
// draws a hairline along its bottom and, while highlighted (a finger on it) or selected,
// the background of its selection style. A cell made with a reuse identifier can be taken again from
// TableView::dequeueReusableCellWithIdentifier once its row has left the screen.
class TableViewCell : public View {
    Q_OBJECT
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Blue, Gray, Default };

    explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                           QWidget* parent = nullptr);

    Style style() const { return style_; }
    QString reuseIdentifier() const { return reuseIdentifier_; }
    View* contentView() const { return contentView_; }
    // The title label of the default style, made on first use.
    Label* textLabel();

    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // The colour a selected cell shows (none for SelectionStyle::None).
    QColor selectionColor() const;

    // Whether the bottom hairline is drawn (the table sets it from its separator style).
    bool showsSeparator() const { return separator_; }
    void setShowsSeparator(bool shows);

    // The height the cell needs at `width` (rows of automatic height ask it). The
    // default keeps the cell's current height.
    virtual double heightThatFits(double width) const;
    // Before the table hands the cell out again: the cell forgets its row.
    virtual void prepareForReuse();

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
    QString reuseIdentifier_;
    View* contentView_;
    Label* textLabel_ = nullptr;
    SelectionStyle selectionStyle_ = SelectionStyle::Default;
    bool selected_ = false;
    bool highlighted_ = false;
    bool separator_ = true;
};

} // namespace pf
