#pragma once
#include <QList>
#include <QStringList>
#include <functional>
#include "View.h"

namespace pf { class Button; }

// A row of equal segments, one of them chosen: the chosen one drawn in the tint colour
// on the control's background. A tap on a segment chooses it and tells the listener.
class WalvexSegmentedControl : public pf::View {
    Q_OBJECT
public:
    using Listener = std::function<void(int index)>;

    WalvexSegmentedControl(const QStringList& items, const QRectF& frame, QWidget* parent = nullptr);

    int selectedSegmentIndex() const { return selected_; }
    // Chooses by code: the listener is not told.
    void setSelectedSegmentIndex(int index);
    void setTintColor(const QColor& tint);
    void setListener(Listener listener) { listener_ = std::move(listener); }
    pf::Button* segment(int index) const { return segments_.value(index); }

protected:
    void layoutSubviews() override;

private:
    void paintSegments();

    QList<pf::Button*> segments_;
    int selected_ = 0;
    QColor tint_;
    Listener listener_;
};
