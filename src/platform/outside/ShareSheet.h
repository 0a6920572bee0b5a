#pragma once
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include "SharingRegistry.h"

class QWidget;

namespace pf {

// The social-sharing facility's share sheet. The stand-in records what would be shared
// and answers with the outcome that a test or the automation driver chose beforehand
// (success on the instant messenger unless told otherwise): first the begin state, then
// the outcome, both at once. The handler is not called once its context is gone.
class ShareSheet {
public:
    enum class State { Begin, Success, Failure, Cancel };
    using Platform = SharingRegistry::Platform;

    struct Content {
        QString text;
        QList<QImage> images;
        QString url;
        QString title;
    };
    struct Outcome {
        State state = State::Success;
        Platform platform = Platform::InstantMessenger;
        int errorCode = 0;
        QString errorDescription;
    };
    using Handler = std::function<void(State state, Platform platform, int errorCode, const QString& errorDescription)>;

    static void show(QWidget* anchor, const Content& content, QObject* context, Handler handler);

    // The outcome of every following share (until reset).
    static void setOutcome(const Outcome& outcome);
    static Outcome outcome();
    static void reset();
    // What was shared so far, oldest first.
    static QList<Content> shared();
};

} // namespace pf
