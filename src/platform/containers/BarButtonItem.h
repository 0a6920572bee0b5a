#pragma once
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace pf {

// An item of a navigation bar: a view of the page's own (usually a button), or an
// image button with an action. The item owns its view; the bar shows it while the
// item's page is on top.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    explicit BarButtonItem(QWidget* customView, QObject* parent = nullptr);
    BarButtonItem(const QPixmap& image, std::function<void()> action, QObject* parent = nullptr);
    ~BarButtonItem() override;

    QWidget* customView() const { return view_; }

    // How bar buttons the bars make themselves (the back button) look, application-wide.
    struct Appearance {
        QColor titleColor;                 // invalid: the bar's tint
        QFont titleFont;                   // the system font of 17 unless set
        bool backButtonTitleHidden = false; // back buttons show only their arrow
    };
    static Appearance appearance();
    static void setAppearance(const Appearance& appearance);
    static void resetAppearance();

private:
    QPointer<QWidget> view_;
};

} // namespace pf
