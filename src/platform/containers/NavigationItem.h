#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include "BarButtonItem.h"

namespace pf {

class ViewController;

// What a page shows in the navigation bar while it is on top of a navigation
// container: a title (or a view in its place), left and right items, and whether it
// hides the back button or, once pushed, the tab bar. One per page, made on first use;
// it owns its title view and items.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    static NavigationItem* of(ViewController* page);       // made on first use
    static NavigationItem* find(const ViewController* page); // null when the page has none
    ~NavigationItem() override;

    // The item's own title, else the page's.
    QString title() const;
    void setTitle(const QString& title);
    QWidget* titleView() const { return titleView_; }
    void setTitleView(QWidget* view);
    BarButtonItem* leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(BarButtonItem* item);
    BarButtonItem* rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(BarButtonItem* item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);
    bool hidesBottomBarWhenPushed() const { return hidesBottomBar_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBar_ = hides; }

signals:
    void changed();

private:
    explicit NavigationItem(ViewController* page);
    void replace(QPointer<BarButtonItem>& slot, BarButtonItem* item);

    ViewController* page_;
    QString title_;
    bool hasTitle_ = false;
    QPointer<QWidget> titleView_;
    QPointer<BarButtonItem> left_;
    QPointer<BarButtonItem> right_;
    bool hidesBackButton_ = false;
    bool hidesBottomBar_ = false;
};

} // namespace pf
