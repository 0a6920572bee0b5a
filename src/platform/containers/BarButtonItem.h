#pragma once
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace pf {

class Button;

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

    // The least width and height a finger needs.
    static constexpr double kTouchSide = 44;
    // How far bars keep their items, and their back chevron, from the screen's sides.
    static constexpr double kSideMargin = 8;
    // The back chevron of the bars: a stroke bent at its left, as tall as the capital
    // letters of `font`, drawn at twice the point size for sharp edges on dense screens.
    static QPixmap backChevron(const QFont& font, const QColor& colour);
    // A back button as the bars draw theirs, for bars and screens of their own: the chevron
    // of the back buttons' font (appearance()) in `colour`, at `inset` from the button's
    // left edge and centred on its height, in a button kTouchSide wide and high.
    static Button* makeBackButton(const QColor& colour, double inset = 0);
    // A left item of such a back button calling `action`.
    static BarButtonItem* backItem(const QColor& colour, std::function<void()> action, QObject* parent = nullptr);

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
