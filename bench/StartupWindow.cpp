#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// The start-up benchmark's yardstick: an empty Qt Widgets window of the phone screen's
// size that quits once its first frame is painted (bench/startup.py starts it beside
// the application).
class FirstFrameQuit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 568);
    window.installEventFilter(new FirstFrameQuit(&app));
    window.show();
    return app.exec();
}
