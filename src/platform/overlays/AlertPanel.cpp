/*
 * Draws AlertView objects as overlays on the key window once install() has registered showAlert
 * and hideAlert as the alert presenter. A static map ties each alert to its panel. showTopmostOnly
 * hides every panel except the one for AlertView::topmost(), so removing the top alert uncovers
 * the next. Each panel fades in and out with an animation that closes a touch gate while it runs.
 * build() lays out a centred box of texts and buttons whose taps go to the alert's press.
 */
#include "AlertPanel.h"
#include "AlertView.h"
#include "Animation.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "TouchGate.h"
#include "ViewFrame.h"
#include "Window.h"
#include <QHash>

namespace pf {

namespace {
// Each guarded value turns null once its panel is deleted, so a lookup then counts as not shown.
QHash<const AlertView*, QPointer<AlertPanel>>& panels() {
    static QHash<const AlertView*, QPointer<AlertPanel>> h;
    return h;
}
constexpr double kBoxWidth = 270;
constexpr double kButtonHeight = 44;
const QColor kButtonColor(0, 122, 255);
const QColor kLineColor(219, 219, 223);
}

void AlertPanel::install() {
    // Only the first call installs the presenter.
    static bool done = false;
    if (done) return;
    done = true;
    AlertView::setPresenter({&AlertPanel::showAlert, &AlertPanel::hideAlert});
}

void AlertPanel::showPending() {
    // Shows alerts that have no panel yet, such as those raised while no visible key window
    // existed and showAlert returned early.
    for (AlertView* a : AlertView::visibleAlerts())
        if (!panels().value(a)) showAlert(a);
}

AlertPanel* AlertPanel::panelFor(const AlertView* alert) { return panels().value(alert); }

void AlertPanel::showAlert(AlertView* alert) {
    Window* w = Window::keyWindow();
    // With no visible key window or an existing panel, nothing is created; showPending can try
    // again later.
    if (!w || !w->isVisible() || panels().value(alert)) return;
    auto* panel = new AlertPanel(alert);
    panels().insert(alert, panel);
    w->addOverlay(panel);
    // The panel covers the whole window, and build() centres the box in that area.
    setFrame(panel, bounds(w));
    panel->build();
    // Hides the other panels before the fade-in starts, so only the newest alert is drawn.
    showTopmostOnly();
    panel->fadeIn();
}

// As on the phone, one alert is drawn at a time: the newest; the one under it comes back
// when the newest is gone.
void AlertPanel::showTopmostOnly() {
    const AlertView* top = AlertView::topmost();
    for (auto it = panels().cbegin(); it != panels().cend(); ++it)
        if (it.value()) pf::setHidden(it.value(), it.key() != top);
    if (AlertPanel* panel = panels().value(top)) panel->raise();
}

void AlertPanel::hideAlert(AlertView* alert) {
    // Taken out of the map before fading, so showTopmostOnly and showPending no longer see it
    // while it fades out.
    QPointer<AlertPanel> panel = panels().take(alert);
    if (!panel) return;
    panel->fadeOutAndGo();
    showTopmostOnly();
}

// The gate's hold lives in the animation's closures: it goes at the latest with the
// animation, also when the panel or its window is gone first.
void AlertPanel::fadeIn() {
    const auto gate = TouchGate::close(this, QString::fromLatin1(TouchGate::kAlertMoves));
    const QPointer<AlertPanel> self(this);
    Animation::run(kFadeSeconds, this, [self](double p) {
        // Once leaving_ is set, the fade-in stops writing opacity and cannot fight the fade-out.
        if (!self || self->leaving_) return;
        self->opacity_ = p;
        showAlpha(self, p);
    }, [gate] { gate->release(); });
}

void AlertPanel::fadeOutAndGo() {
    leaving_ = true;
    const auto gate = TouchGate::close(this, QString::fromLatin1(TouchGate::kAlertMoves));
    const QPointer<AlertPanel> self(this);
    // Fades from wherever the fade-in had reached: leaving at 0.6 runs from 0.6 down to 0.
    const double from = opacity_;
    Animation::run(kFadeSeconds, this, [self, from](double p) {
        if (self) showAlpha(self, from * (1 - p));
    }, [self, gate] {
        gate->release();
        if (!self) return;
        // Hidden and deleted only after the animation, and only if the panel still exists.
        self->hide();
        self->deleteLater();
    });
}

AlertPanel::AlertPanel(AlertView* alert) : alert_(alert) {
    setObjectName(QStringLiteral("_pf_alert"));
    setBackgroundColor(this, QColor(0, 0, 0, 102));
}

void AlertPanel::build() {
    const QRectF area = bounds(this);
    auto* box = new View(this);
    setBackgroundColor(box, QColor(248, 248, 248));
    Layer::of(box)->setCornerRadius(12);
    Layer::of(box)->setMasksToBounds(true);

    // Texts get 16 points of margin on each side inside the 270-wide box, which leaves 238.
    const double inner = kBoxWidth - 32;
    // Padded above and below only what is shown: a sheet of buttons alone starts with them.
    const bool texts = !alert_->title().isEmpty() || !alert_->message().isEmpty();
    double y = texts ? 20 : 0;
    auto addText = [&](const QString& text, const QFont& font) {
        if (text.isEmpty()) return;
        auto* l = new Label(box);
        l->setFont(font);
        l->setNumberOfLines(0);
        l->setTextAlignment(Qt::AlignHCenter);
        l->setText(text);
        const double h = l->sizeThatFits(QSizeF(inner, 0)).height();
        setFrame(l, 16, y, inner, h);
        y += h + 4;
    };
    addText(alert_->title(), systemFont(17, true));
    addText(alert_->message(), systemFont(13));
    // Adds 16 below the texts on top of the 4 after each text: a title 21 high and no message put
    // the buttons at 20 + 25 + 16 = 61.
    if (texts) y += 16;

    const QStringList titles = alert_->buttons();
    // Exactly two buttons sit side by side at half width; any other count stacks full-width rows.
    const bool sideBySide = titles.size() == 2;
    const double bw = sideBySide ? kBoxWidth / 2 : kBoxWidth;
    for (int i = 0; i < titles.size(); ++i) {
        const double bx = sideBySide ? i * bw : 0;
        const double by = sideBySide ? y : y + i * kButtonHeight;
        auto* line = new View(QRectF(0, by, kBoxWidth, 0.5), box);
        setBackgroundColor(line, kLineColor);
        auto* b = new Button(QRectF(bx, by + 0.5, bw, kButtonHeight - 0.5), box);
        b->setObjectName(QStringLiteral("_pf_alertButton%1").arg(i));
        b->setTitle(titles[i]);
        b->setTitleColor(kButtonColor);
        // When there is more than one button, the first one is bold.
        b->setFont(systemFont(17, i == 0 && titles.size() > 1));
        const QPointer<AlertView> alert = alert_;
        // The alert is held through a guarded pointer, so a tap after it is gone does nothing.
        b->onTouchUpInside(this, [alert, i] { if (alert) alert->press(i); });
        // The vertical divider between the two side-by-side buttons.
        if (sideBySide && i == 1) setBackgroundColor(new View(QRectF(bw, by, 0.5, kButtonHeight), box), kLineColor);
    }
    // Two buttons take one row; any other count takes one row per button. Three buttons starting
    // at y 61 make the box 61 + 132 = 193 high.
    const double height = y + (sideBySide ? kButtonHeight : kButtonHeight * titles.size());
    // Centres the box both ways within the panel.
    setFrame(box, (area.width() - kBoxWidth) / 2, (area.height() - height) / 2, kBoxWidth, height);
}

} // namespace pf
