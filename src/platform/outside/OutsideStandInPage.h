#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <functional>
#include "ViewController.h"

namespace pf {

// The page an outside payment component shows while it stands in for the real one: a
// title, what it was handed (shortened), and one button per result it can give. The
// user, a test or the automation driver taps a result; the page closes and reports the
// result once. Views: "standInTitle", "standInText", and "standInResult_<code>" per result.
class OutsideStandInPage : public ViewController {
    Q_OBJECT
public:
    struct Choice {
        QString code;   // names the button
        QString label;  // its title
        QVariantMap result;
    };
    using Answer = std::function<void(const QVariantMap& result)>;

    OutsideStandInPage(const QString& title, const QString& text, QList<Choice> choices, Answer answer);

    // Closes the page and reports the result of the choice with that code; false when
    // the page has none or has answered already.
    bool choose(const QString& code);
    // The stand-in page on screen, if any (the topmost one).
    static OutsideStandInPage* current();

    static constexpr int kShownCharacters = 240;

protected:
    void viewDidLoad() override;

private:
    QString title_, text_;
    QList<Choice> choices_;
    Answer answer_;
};

} // namespace pf
