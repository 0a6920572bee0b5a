#pragma once
#include <QColor>
#include <QList>
#include <QPointer>
#include <functional>
#include "TabBarItem.h"
#include "View.h"

namespace pf {

class TabBarButton;

// The bar of a tab container: one button per item, side by side, the selected one
// marked. A tap asks the bar's listener; the bar changes its selection only when told.
// Buttons are named "tabBarButton0", "tabBarButton1", ... so scripts can tap them.
class TabBar : public View {
    Q_OBJECT
public:
    static constexpr double kHeight = 49;

    explicit TabBar(QWidget* parent = nullptr);

    void setItems(const QList<TabBarItem>& items);
    void setItem(int index, const TabBarItem& item);
    TabBarItem item(int index) const { return items_.value(index); }
    int count() const { return int(items_.size()); }

    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    TabBarButton* button(int index) const { return buttons_.value(index); }

    // A user's tap on tab `index` (whatever is selected now).
    void onTap(QObject* context, std::function<void(int index)> listener);

    // The background of every tab bar that sets none of its own (an invalid colour:
    // the platform's light grey).
    static void setDefaultBackgroundColor(const QColor& color);
    static QColor defaultBackgroundColor();

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildButtons();
    void tapped(int index);

    QList<TabBarItem> items_;
    QList<TabBarButton*> buttons_;
    int selected_ = -1;
    std::function<void(int)> listener_;
    QPointer<QObject> listenerContext_;
    bool hasContext_ = false;
};

} // namespace pf
