#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

namespace pf {
class ViewController;
class Window;
} // namespace pf

// The navigation hub: every change of the whole screen names a page by its identifier
// ("id_" and the page's class name) and the hub finds or makes the page, hands it the
// caller's parameter and makes it the window's root page.
//
// The hub knows the identifiers, their order, whether a page is kept for the life of
// the process or made anew on every call, and which rows hand a parameter over. It does
// not know the pages: each part of the application registers the factories of its own
// pages, and a known identifier whose page nobody registered does nothing, like an
// unknown one.
//
//   hub.registerPage("id_PageShowViewController",
//                    [] { return new PageShowViewController; },
//                    [](pf::ViewController* page, const QVariant& params) {
//                        static_cast<PageShowViewController*>(page)->setLastpageid(params.toString());
//                    });
//
// The hub owns the pages it stores.
class QXPageHub : public QObject {
    Q_OBJECT
public:
    // What the pages pass: a push of 0.4 s (single precision, as the callers always
    // gave it), from the left to go on and from the right to go back.
    static constexpr const char* kPush = "push";
    static constexpr const char* kFromLeft = "fromLeft";
    static constexpr const char* kFromRight = "fromRight";
    static constexpr double kDuration = double(0.4f);

    enum class Lifetime { Kept, New };
    // When a row passes the caller's parameter to its page.
    enum class HandOver {
        Nothing,        // never
        Always,         // on every call, null included
        NonEmptyString, // only a text of length > 0; anything else keeps the page's value
    };
    struct Row {
        const char* identifier;
        const char* property; // the delegate's property that holds the page
        Lifetime lifetime;
        HandOver handOver;
    };
    // The known identifiers, in the order the hub compares them.
    static const QList<Row>& rows();
    static const Row* rowFor(const QString& identifier);

    // How a page change asked to move the screen.
    struct Transition {
        bool animated = false;
        QString type;     // "push", ...
        QString subType;  // "fromLeft", "fromRight", ...
        double duration = 0;
        // "push fromRight 0.4", or "none" when not animated: what a test compares.
        QString text() const;
    };

    using Factory = std::function<pf::ViewController*()>;
    using ParamsSink = std::function<void(pf::ViewController*, const QVariant&)>;

    explicit QXPageHub(QObject* parent = nullptr);
    ~QXPageHub() override;

    // Registers how to make the page of a known identifier and how to give it the
    // parameter (used as the row's HandOver says). False for an unknown identifier.
    bool registerPage(const QString& identifier, Factory create, ParamsSink handOver = {});
    bool isRegistered(const QString& identifier) const;

    // The page stored for an identifier (null when none was made yet).
    pf::ViewController* page(const QString& identifier) const;
    // Stores a page for a known identifier (the hub takes it over); the page it
    // replaces goes unless a window still shows it.
    void setPage(const QString& identifier, pf::ViewController* page);
    // The stored page, made by the registered factory when there is none yet.
    pf::ViewController* keptPage(const QString& identifier);

    // One page change on `window`. Returns the page made root, or null when the
    // identifier is unknown or its page is not registered (nothing changes then).
    pf::ViewController* viewChange(pf::Window* window, const QString& identifier, const QVariant& params,
                                   bool animation, const QString& animationType, const QString& animationSubType,
                                   double during, pf::ViewController* sender);

signals:
    // Every call, before anything else (also for identifiers that do nothing), with the
    // transition it asked for.
    void viewChangeRequested(const QString& identifier, const QVariant& params, const QXPageHub::Transition& transition);

private:
    struct Registration {
        Factory create;
        ParamsSink handOver;
    };
    pf::ViewController* findOrMake(const Row& row);
    void handOver(const Row& row, pf::ViewController* page, const QVariant& params) const;
    void retire(pf::ViewController* page);

    QHash<QString, Registration> registrations_;
    QHash<QString, QPointer<pf::ViewController>> pages_;
};
