#pragma once
#include <QColor>
#include "WalvexBaseViewController.h"

namespace kb {
class PasswordTextField;
}

// A step that takes one password typed twice in secure fields (the registration's login
// and pay passwords, the forgotten password's new one): the rule note, two rows, one
// button. The button checks the entries (both typed, the first accepted by its field's
// rule, both the same by digest), asks the service for its key and time string, and hands
// the first field's envelope sealed for them to passwordSealed(). Nothing leaves the step
// unsealed, and no request leaves without its envelope.
class WalvexPasswordStepViewController : public WalvexBaseViewController {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QColor background;
        QString rule;               // the note above the rows
        QString firstPlaceholder;
        QString secondPlaceholder;
        QString firstName;          // object names of the two fields
        QString secondName;
        QString button;
        QString buttonName;         // object name of the button (its action)
        QString emptyNotice;        // a field is empty
        QString invalidNotice;      // the first entry fails the rule
        QString keyFailureNotice;   // querydata failed for transport; empty: nothing shown
    };
    static constexpr const char* kMismatch = "请输入一致密码";
    static constexpr const char* kNoEnvelope = "密码为空";

    kb::PasswordTextField* firstPW = nullptr;
    kb::PasswordTextField* secondPW = nullptr;

protected:
    explicit WalvexPasswordStepViewController(Texts texts, QObject* parent = nullptr);

    void viewDidLoad() override;
    // The button: the checks in order, then the key request.
    void submit();
    // The envelope of the first field, sealed for the service's key and time string.
    virtual void passwordSealed(const QString& envelope) = 0;
    // A reply to a request of the subclass (any code but the key request's).
    virtual void stepReply(const std::optional<QJsonObject>& reply) { Q_UNUSED(reply); }
    virtual void stepFailure(const WalvexHttpError& error) { Q_UNUSED(error); }

    void toolBarBtnClick() override;
    void resquestSuccess(const std::optional<QJsonObject>& reply) final;
    void resquestFail(const WalvexHttpError& error) final;

    const Texts texts_;
};
