#include "OutsideStandInPage.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "Screen.h"
#include "TextView.h"
#include "View.h"
#include "ViewFrame.h"
#include "Window.h"

namespace pf {

namespace {
// The guarded pointers turn null when a page is destroyed, and current() prunes those entries.
QList<QPointer<OutsideStandInPage>>& shownPages() {
    static QList<QPointer<OutsideStandInPage>> pages;
    return pages;
}
} // namespace

OutsideStandInPage::OutsideStandInPage(const QString& title, const QString& text, QList<Choice> choices, Answer answer)
    : title_(title), text_(text), choices_(std::move(choices)), answer_(std::move(answer)) {
    shownPages().append(this);
}

OutsideStandInPage* OutsideStandInPage::current() {
    auto& pages = shownPages();
    pages.removeAll(nullptr);
    // Scans from the end, so the most recently constructed page that is still on screen wins.
    for (auto it = pages.crbegin(); it != pages.crend(); ++it)
        if (*it && (*it)->isViewLoaded() && (*it)->window()) return *it;
    return nullptr;
}

void OutsideStandInPage::viewDidLoad() {
    QWidget* root = view();
    setBackgroundColor(root, Qt::white);
    const double w = Screen::width();
    auto* title = new Label(QRectF(0, 20, w, 44), root);
    title->setObjectName(QStringLiteral("standInTitle"));
    title->setFont(boldSystemFont(18));
    title->setTextAlignment(Qt::AlignHCenter);
    title->setText(title_);
    auto* text = new TextView(QRectF(15, 70, w - 30, 180), root);
    text->setObjectName(QStringLiteral("standInText"));
    text->setEditable(false);
    text->setFont(systemFont(12));
    // A text longer than kShownCharacters (240) is cut to 240 characters plus an ellipsis; shorter
    // texts are shown whole.
    text->setText(text_.size() > kShownCharacters ? text_.left(kShownCharacters) + QStringLiteral("…") : text_);
    // Buttons start at 270, which is 20 below the text box (70 + 180), and each one steps 48: 40
    // high with 8 between.
    double y = 270;
    for (const Choice& c : choices_) {
        auto* button = new Button(QRectF(20, y, w - 40, 40), root);
        button->setObjectName(QStringLiteral("standInResult_") + c.code);
        button->setTitle(c.label);
        button->setTitleColor(Qt::white);
        button->setFont(systemFont(15));
        setBackgroundColor(button, QColor(2, 122, 255));
        Layer::of(button)->setCornerRadius(5);
        const QString code = c.code;
        button->onTouchUpInside(this, [this, code] { choose(code); });
        y += 48;
    }
}

bool OutsideStandInPage::choose(const QString& code) {
    // answer_ is empty after the first choice, so later taps and calls return false.
    if (!answer_) return false;
    for (const Choice& c : choices_) {
        if (c.code != code) continue;
        // Takes the callback out before dismissing, so a second tap during the dismissal finds
        // answer_ empty and does nothing.
        Answer answer = std::exchange(answer_, {});
        const QVariantMap result = c.result;
        // The closure holds its own copies of the callback and the result, not references into the
        // page.
        dismissViewController(false, [answer, result] { answer(result); });
        return true;
    }
    return false;
}

} // namespace pf
