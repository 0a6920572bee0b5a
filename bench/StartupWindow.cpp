#include <QApplication>
#include <QWidget>
#include "QuitAtFirstFrame.h"

// The start-up benchmark's yardstick: an empty Qt Widgets window of the phone screen's
// size that ends its run at its first frame, as the application does with
// QXPHONE_QUIT_AT_FIRST_FRAME (bench/startup.py starts it beside the application).
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 568);
    window.installEventFilter(new pf::QuitAtFirstFrame(&app));
    window.show();
    return app.exec();
}
