/*
 * Declares the feedback page with its length bounds and messages. The text view is made in
 * viewDidLoad and is null until then.
 */
#pragma once
#include "EnterpriseFormVC.h"

class PlaceholderTextView;

// Feedback on the chosen customer: 10 to 200 characters (UTF-16 units, as the field counts).
class FeedbackVC : public EnterpriseFormVC {
    Q_OBJECT
public:
    static constexpr int kMinLength = 10;
    static constexpr int kMaxLength = 200;
    static constexpr const char* kPlaceholder = "请输入10-200字";
    static constexpr const char* kTooShort = "请输入您将要反馈的信息，限10-200字!";
    static constexpr const char* kThanks = "感谢您的反馈，我们将及时处理！";

    explicit FeedbackVC(QObject* parent = nullptr);

    PlaceholderTextView* textView() const { return textView_; }
    void feedBack();

protected:
    void viewDidLoad() override;

private:
    PlaceholderTextView* textView_ = nullptr;
};
