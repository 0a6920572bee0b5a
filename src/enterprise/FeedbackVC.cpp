/*
 * Builds the feedback form: a white box holding a placeholder text view, and a submit button that
 * calls feedBack. feedBack sends the text with a spinner and reports the result through the base
 * form's success and failure handling.
 */
#include "FeedbackVC.h"
#include "Button.h"
#include "Font.h"
#include "MineVM.h"
#include "PlaceholderTextView.h"
#include "Screen.h"
#include "Toast.h"
#include "View.h"

FeedbackVC::FeedbackVC(QObject* parent) : EnterpriseFormVC(parent) {}

void FeedbackVC::viewDidLoad() {
    const double W = pf::Screen::width();
    auto* box = new pf::View(QRectF(0, 15, W, 180), view());
    pf::setBackgroundColor(box, Qt::white);
    textView_ = new PlaceholderTextView(QRectF(10, 5, W - 20, 170), box);
    textView_->setObjectName(QStringLiteral("textView"));
    textView_->setFont(pf::systemFont(15));
    textView_->setPlaceholder(QString::fromUtf8(kPlaceholder));
    // The field itself stops input at kMaxLength, so feedBack only has to check the lower bound.
    textView_->setTextLength(kMaxLength);
    addSubmitButton(215, QStringLiteral("提交"), "feedBack")->onTouchUpInside(this, [this] { feedBack(); });
}

void FeedbackVC::feedBack() {
    // Editing ends before the text is read; a text shorter than kMinLength only shows a toast and
    // sends nothing.
    pf::endEditing(view());
    const QString text = textView_->text();
    if (text.size() < kMinLength) {
        pf::Toast::show(QString::fromUtf8(kTooShort));
        return;
    }
    showSpinner();
    MineVM::postAdvice(
        text, [this](const QString&) { succeeded(QString::fromUtf8(kThanks)); }, [this](const QString& m) { failed(m); },
        this);
}
