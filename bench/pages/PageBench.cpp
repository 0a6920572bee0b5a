/*
 * Times one page from the factory call to a laid-out view, reusing one window for every iteration.
 * The temporary home, the manual clock and disabled animations are set up before prepare runs, so
 * prepare writes into a home that is removed on return.
 */
#include "PageBench.h"
#include <QApplication>
#include <QTemporaryDir>
#include "Animation.h"
#include "Clock.h"
#include "Paths.h"
#include "ViewController.h"
#include "Window.h"

void benchPage(benchmark::State& state, const std::function<pf::ViewController*()>& make,
               const std::function<void()>& prepare) {
    QTemporaryDir home;
    pf::Paths::setHome(home.path());
    pf::ManualClock clock;
    pf::Clock::install(&clock);
    pf::Animation::setEnabled(false);
    if (prepare) prepare();
    pf::Window window;
    window.makeKeyAndVisible();
    for (auto _ : state) {
        pf::ViewController* page = make();
        window.setRootViewController(page);
        page->view()->ensurePolished();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Detaching, deleting and draining events all run with timing paused, so teardown is
        // excluded. The root is cleared before delete, so the window never holds a deleted page.
        state.PauseTiming();
        window.setRootViewController(nullptr);
        delete page;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    pf::Clock::install(nullptr);
}
