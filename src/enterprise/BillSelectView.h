#pragma once
#include <QList>
#include <QPointer>
#include <functional>
#include "BillSelectModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "View.h"

namespace pf {
class Label;
class TableView;
} // namespace pf

// The edition's drop-down selector: a heading over a list of rows, waiting hidden just right
// of the screen (or wherever its user put it) above a dimming cover on the key window. In
// single choice a row closes it 0.1 s later; in multiple choice row 0 is exclusive (it
// clears the others and closes), any other row toggles and clears row 0. Tapping the cover
// closes it without a choice. The selector and its cover are deleted with the selector.
class BillSelectView : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr double kSlide = 0.25;
    static constexpr double kCloseDelay = 0.1;
    static constexpr const char* kNoData = "暂无数据";

    // `prefix` names the selector and its rows, so that each selector's rows can be told
    // apart: "<prefix>SelectView" and "<prefix>SelectRow<n>".
    static BillSelectView* billSelectView(const QString& prefix = QStringLiteral("bill"));
    ~BillSelectView() override;

    pf::View* cover() const { return cover_; }
    pf::Label* label() const { return label_; }
    pf::TableView* tableView() const { return tableView_; }
    const QList<BillSelectModel>& dataSource() const { return dataSource_; }
    void setDataSource(const QList<BillSelectModel>& rows);
    bool mutiSelected() const { return mutiSelected_; }
    void setMutiSelected(bool multi) { mutiSelected_ = multi; }
    void setSelectIndexPath(int row); // behaves as a tap on the row

    std::function<void(int)> selectViewClickdAtIndex;
    std::function<void()> selectHanderWhenHidden;

    // Where the selector rests while hidden (its frame without translation).
    void setRestFrame(const QRectF& frame);
    QRectF restFrame() const { return rest_; }
    // The cover at alpha 0.2 over the window, the selector above it.
    void showCover();
    // Slides the selector by `offset` from its rest frame.
    void translate(const QPointF& offset);
    void show();
    void hide();
    void coverClicked();
    bool isOpen() const { return open_; }

    int numberOfRowsInSection(pf::TableView*, int) override { return int(dataSource_.size()); }
    pf::TableViewCell* cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(pf::TableView*, const pf::IndexPath& indexPath) override;

private:
    explicit BillSelectView(const QString& prefix);

    QPointer<pf::View> cover_;
    pf::Label* label_;
    pf::TableView* tableView_;
    QString rowName_;
    QList<BillSelectModel> dataSource_;
    bool mutiSelected_ = false;
    bool open_ = false;
    QRectF rest_;
};
