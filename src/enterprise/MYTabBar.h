#pragma once
#include <QList>
#include "DelegatePtr.h"
#include "MYTabBarDelegate.h"
#include "View.h"

class MYTabBarButton;

// The enterprise edition's drawn tab bar: white with a faint shadow above, buttons side by
// side, the first selected as soon as it is added. A button is selected on touch down.
class MYTabBar : public pf::View {
    Q_OBJECT
public:
    static constexpr const char* kSelectedColor = "#14bea8";
    explicit MYTabBar(const QRectF& frame, QWidget* parent = nullptr);

    MYTabBarDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(MYTabBarDelegate* delegate) { delegate_ = delegate; }

    void addTabBarButton(const QString& icon, const QString& selIcon, const QString& title);
    void buttonClick(MYTabBarButton* button);
    MYTabBarButton* selectedButton() const { return selectedButton_; }
    void setSelectedButton(MYTabBarButton* button);
    const QList<MYTabBarButton*>& btnArray() const { return btnArray_; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    pf::DelegatePtr<MYTabBarDelegate> delegate_;
    MYTabBarButton* selectedButton_ = nullptr;
    QList<MYTabBarButton*> btnArray_;
};
