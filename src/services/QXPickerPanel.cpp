#include "QXPickerPanel.h"
#include "Button.h"
#include "Font.h"
#include "Layer.h"
#include "Screen.h"
#include "ScrollView.h"
#include "View.h"

namespace {
constexpr double kRowHeight = 36;
} // namespace

QXPickerPanel::QXPickerPanel(QWidget* parent, double pickerTop, Closed closed) : QObject(parent), closed_(std::move(closed)) {
    const double w = pf::Screen::width();
    panel_ = new pf::View(QRectF(0, pickerTop - kButtonTop, w, kPickerHeight + kButtonTop), parent);
    panel_->setObjectName(QStringLiteral("selectView"));
    picker_ = new pf::ScrollView(QRectF(10, kButtonTop, w - 20, kPickerHeight));
    picker_->setObjectName(QStringLiteral("selectPickerView"));
    pf::addSubview(panel_, picker_);
    pf::Layer* layer = pf::Layer::of(picker_);
    layer->setBackgroundColor(Qt::white);
    layer->setCornerRadius(4);
    layer->setMasksToBounds(true);
    struct { const char* name; const char* title; int tag; double x; bool ok; } buttons[] = {
        {"btn_picker_cancel", "取消", 0, 10, false}, {"btn_picker_ok", "确定", 1, w - 70, true}};
    for (const auto& b : buttons) {
        auto* button = new pf::Button(QRectF(b.x, kButtonTop, 60, 40), panel_);
        button->setObjectName(QString::fromLatin1(b.name));
        pf::setTag(button, b.tag);
        button->setTitle(QString::fromUtf8(b.title));
        button->setTitleColor(Qt::black);
        const bool ok = b.ok;
        button->onTouchUpInside(this, [this, ok] { press(ok); });
    }
    panel_->raise();
    panel_->hide();
}

QWidget* QXPickerPanel::view() const { return panel_; }

bool QXPickerPanel::isShown() const { return panel_ && panel_->isVisible(); }

void QXPickerPanel::show(const QList<QXTextMap>& entries, int row) {
    entries_ = entries;
    rebuildRows();
    selectRow(entries_.isEmpty() ? -1 : qBound(0, row, int(entries_.size()) - 1));
    panel_->raise();
    panel_->show();
}

void QXPickerPanel::hide() { panel_->hide(); }

void QXPickerPanel::rebuildRows() {
    for (const auto& row : rows_) delete row.data();
    rows_.clear();
    const double width = picker_->width();
    // Leave room above and below so that the first and last rows can sit in the middle.
    const double top = (kPickerHeight - kRowHeight) / 2;
    for (int i = 0; i < entries_.size(); ++i) {
        auto* row = new pf::Button(QRectF(0, top + i * kRowHeight, width, kRowHeight));
        row->setObjectName(QStringLiteral("picker_row_%1").arg(i));
        row->setTitle(entries_.at(i).value(QStringLiteral("value")));
        row->setTitleColor(Qt::black);
        row->setFont(pf::systemFont(17));
        row->onTouchUpInside(this, [this, i] { selectRow(i); });
        pf::addSubview(picker_, row);
        rows_ << row;
    }
    picker_->setContentSize(QSizeF(width, 2 * top + entries_.size() * kRowHeight));
}

void QXPickerPanel::selectRow(int row) {
    selected_ = row;
    for (int i = 0; i < rows_.size(); ++i) {
        if (!rows_.at(i)) continue;
        pf::Layer::of(rows_.at(i))->setBackgroundColor(i == row ? QColor(0xdd, 0xe8, 0xf4) : QColor(Qt::white));
    }
    if (row >= 0) picker_->setContentOffset(QPointF(0, row * kRowHeight));
}

void QXPickerPanel::press(bool confirmed) {
    hide();
    if (closed_) closed_(confirmed, entries_.isEmpty() ? -1 : selected_);
}

int QXPickerPanel::GetDicIndexByCode(const QString& code, const QList<QXTextMap>& entries) {
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).value(QStringLiteral("code")) == code) return i;
    return 0;
}

std::optional<QString> QXPickerPanel::GetDicValueByCode(const QString& code, const QList<QXTextMap>& entries) {
    for (const QXTextMap& e : entries)
        if (e.value(QStringLiteral("code")) == code) return e.value(QStringLiteral("value"));
    return std::nullopt;
}
