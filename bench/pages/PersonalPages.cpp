/*
 * Benchmarks the personal edition's pages, each in benchPage's window. The shell tabs, the
 * customer-number list and the binding page first run signedIn. signedIn registers three page
 * groups with the app's hub, then sets the skin, session key and account on the shared app
 * delegate. BM_ShellTab is registered over a dense range of tab indices, giving one run per tab.
 */
#include "AppDelegate.h"
#include "LoadingViewController.h"
#include "LoginViewController.h"
#include "PageBench.h"
#include "PageShowViewController.h"
#include "QXAccountPages.h"
#include "QXAppPages.h"
#include "QXConsBindingViewController.h"
#include "QXNewBindingConsViewController.h"
#include "QXRegViewController.h"
#include "QXShellPages.h"
#include "RootViewController.h"
#include "TabBarController.h"

// The personal edition's pages: start, guide, login, registration, the shell with each
// of its tabs, the customer-number list and the binding page.
namespace {

// A signed-in customer on the blue skin, with the pages registered with the hub.
void signedIn() {
    // Pages are registered with the hub first; only then are the skin and session state set.
    AppDelegate* app = AppDelegate::App();
    QXAppPages::registerPages(app->hub());
    QXAccountPages::registerPages(app->hub());
    QXShellPages::registerPages(app->hub());
    app->setCurrentSkin(QStringLiteral("blue"));
    app->setSessionKey(QStringLiteral("bench-session"));
    app->setCurrentlogionAccount(QStringLiteral("13800138000"));
}

pf::ViewController* shellOnTab(int tab) {
    auto* shell = new RootViewController;
    // The view is loaded before a tab is chosen, so the selection applies to a shell that has
    // already been built.
    shell->view();
    shell->rootTabBarController()->setSelectedIndex(tab);
    return shell;
}

} // namespace

static void BM_StartPage(benchmark::State& s) { benchPage(s, [] { return new LoadingViewController; }); }
static void BM_GuidePages(benchmark::State& s) { benchPage(s, [] { return new PageShowViewController; }); }
static void BM_LoginPage(benchmark::State& s) { benchPage(s, [] { return new LoginViewController; }); }
static void BM_RegistrationPage(benchmark::State& s) { benchPage(s, [] { return new QXRegViewController; }); }
static void BM_ShellTab(benchmark::State& s) {
    // The tab index comes from the benchmark's range argument and is captured by value, because
    // the factory runs once per iteration.
    const int tab = int(s.range(0));
    benchPage(s, [tab] { return shellOnTab(tab); }, signedIn);
}
static void BM_CustomerNumberList(benchmark::State& s) {
    benchPage(s, [] { return new QXConsBindingViewController; }, signedIn);
}
static void BM_BindingPage(benchmark::State& s) {
    benchPage(s, [] { return new QXNewBindingConsViewController; }, signedIn);
}

BENCHMARK(BM_StartPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuidePages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistrationPage)->Unit(benchmark::kMillisecond);
// DenseRange registers every index from HomeTab to SmartTab inclusive, each as a separate run, so
// HomeTab must not be greater than SmartTab.
BENCHMARK(BM_ShellTab)->DenseRange(RootViewController::HomeTab, RootViewController::SmartTab)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerNumberList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BindingPage)->Unit(benchmark::kMillisecond);
