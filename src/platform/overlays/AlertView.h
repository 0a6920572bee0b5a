#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace pf {

// A non-blocking modal alert: title, message, buttons, and a listener told the index
// of the pressed button (0 = the first button given, the cancel button when there is one).
// Every alert on screen is listed by visibleAlerts(); tests and the automation driver
// read them and press their buttons. The listener is guarded by its context object:
// when that object is gone, pressing a button only closes the alert.
class AlertView : public QObject {
    Q_OBJECT
public:
    using Listener = std::function<void(int buttonIndex)>;

    AlertView(const QString& title, const QString& message, const QStringList& buttons,
              QObject* listenerContext = nullptr, Listener listener = {});
    ~AlertView() override;

    // Shows an alert and returns it; it deletes itself once a button was pressed.
    static AlertView* show(const QString& title, const QString& message, const QStringList& buttons,
                           QObject* listenerContext = nullptr, Listener listener = {});

    void present();
    void press(int index);          // as if the user tapped button `index`
    void dismiss();                 // closes without telling the listener

    QString title() const { return title_; }
    QString message() const { return message_; }
    QStringList buttons() const { return buttons_; }
    bool isVisible() const { return visible_; }

    // Oldest first; the topmost alert is the last.
    static QList<AlertView*> visibleAlerts();
    static AlertView* topmost();
    static void dismissAll();

    // The widget layer shows alerts on the window; without it (pure data tests) alerts
    // are only listed.
    struct Presenter {
        std::function<void(AlertView*)> show;
        std::function<void(AlertView*)> hide;
    };
    static void setPresenter(Presenter presenter);

signals:
    void buttonPressed(int index);

private:
    QString title_, message_;
    QStringList buttons_;
    QPointer<QObject> context_;
    bool hasContext_ = false;
    Listener listener_;
    bool visible_ = false;
};

} // namespace pf
