#include <QApplication>
#include <QEvent>
#include <QWidget>

// The start-up benchmark's yardstick: an empty Qt Widgets window of the phone screen's
// size that ends its run at its first frame, as the application does with
// QXPHONE_QUIT_AT_FIRST_FRAME (bench/startup.py starts it beside the application).
class QuitAtFirstFrame : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) QCoreApplication::quit();
        return QObject::eventFilter(watched, event);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 568);
    window.installEventFilter(new QuitAtFirstFrame(&app));
    window.show();
    return app.exec();
}
