#include <QApplication>
#include <benchmark/benchmark.h>
#include "Animation.h"
#include "Clock.h"
#include "Keyboard.h"
#include "PasswordFieldDemoPage.h"
#include "PasswordTextField.h"
#include "PasswordTextFieldDelegate.h"
#include "Touch.h"
#include "Window.h"

// A finger's tap on a key of the drawn keyboard until its masked unit is on
// screen: the touch, the masked character into the model, the mask character
// into the field, and both views painted again. Target: 2 ms.
static void BM_KeyTapToMaskedUnit(benchmark::State& state) {
    pf::ManualClock clock;
    pf::Clock::install(&clock);
    pf::Animation::setEnabled(false);
    pf::Window window;
    auto* page = new kb::PasswordFieldDemoPage({}, &window);
    window.setRootViewController(page);
    window.makeKeyAndVisible();
    kb::PasswordTextField* field = page->field();
    field->setMaxLength(100);
    auto* keyboard = dynamic_cast<kb::Keyboard*>(field->passwordTextFieldDelegate()->keyboard());
    const QPointF key = keyboard->keyFrame(14).center();
    for (auto _ : state) {
        pf::Touch::tapAt(keyboard, key);
        field->repaint();
        keyboard->repaint();
        if (field->getLength() >= 100) field->clear();
    }
    pf::Clock::install(nullptr);
}
BENCHMARK(BM_KeyTapToMaskedUnit)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
