#pragma once
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include "NavigationItem.h"
#include "View.h"

namespace pf {

class Button;
class Label;


// The bar of a navigation container: 64 points (20 of status bar, 44 of bar) showing the
// top page's navigation item: its title or title view in the middle, its left and right
// items, and a back button when a page lies below and the item has no left item.
// Looks not set on the bar come from NavigationBarAppearance.
//
// A translucent bar lets the pages run under it; an opaque one (not translucent, or a
// background image without transparency) puts them below it.
class NavigationBar : public View {
    Q_OBJECT
public:
    static constexpr double kHeight = 64;
    static constexpr double kStatusBarHeight = 20;

    explicit NavigationBar(QWidget* parent = nullptr);

    QPixmap backgroundImage() const { return background_; }
    void setBackgroundImage(const QPixmap& image);
    // An empty image hides the hairline under the bar.
    void setShadowImage(const QPixmap& image);
    bool showsShadowLine() const;

    bool isTranslucent() const;
    void setTranslucent(bool translucent);

    QColor tintColor() const { return tint_; }
    void setTintColor(const QColor& color);
    QColor titleColor() const { return titleColor_; }
    QFont titleFont() const;
    void setTitleTextAttributes(const QColor& color, const QFont& font);

    // Shows `item`; `backTitle` is the title of the page below, null when there is none.
    void showItem(NavigationItem* item, const QString& backTitle);
    NavigationItem* item() const { return item_; }
    Button* backButton() const { return back_; }
    Label* titleLabel() const { return title_; }
    void onBack(QObject* context, std::function<void()> action);

signals:
    // The background or translucency changed (pages may move under or below the bar).
    void lookChanged();

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void place(QWidget* view);
    void takeBack(QWidget* view);
    QPixmap effectiveBackground() const;

    QPixmap background_;
    QPixmap shadow_;
    bool shadowSet_ = false;
    int translucent_ = -1; // -1: follows the background image
    QColor tint_ = QColor(0, 122, 255);
    QColor titleColor_ = Qt::black;
    QFont titleFont_;
    bool titleFontSet_ = false;

    QPointer<NavigationItem> item_;
    QString backTitle_;
    bool hasBack_ = false;
    Label* title_;
    Button* back_;
    QList<QPointer<QWidget>> placed_; // item views the bar shows now
};

} // namespace pf
