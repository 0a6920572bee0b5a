/*
 * Benchmarks four wallet screens. The login screen runs after the shared user entity's flag is set
 * to "ldt". The bank list and the two card forms have no prepare step; instead, each factory sets
 * their title and bank-name fields on the new object.
 */
#include "PageBench.h"
#include "WalvexAddCreditCardController.h"
#include "WalvexAddDebitCardController.h"
#include "WalvexBankListViewController.h"
#include "WalvexLoginController.h"
#include "WalvexUserEntity.h"

// The wallet's login, bank list and card forms (their first request is sent, not awaited).
static void BM_WalletLoginPage(benchmark::State& s) {
    // sFlag is set on the singleton once, before the loop, so every login page built in the loop
    // sees the same value.
    benchPage(s, [] { return new WalvexLoginController; }, [] { WalvexUserEntity::Instance().sFlag = "ldt"; });
}
BENCHMARK(BM_WalletLoginPage)->Unit(benchmark::kMillisecond);

static void BM_WalletBankListPage(benchmark::State& s) {
    benchPage(s, [] {
        auto* list = new WalvexBankListViewController;
        // The title is set on the new object before benchPage shows it, so it is present when the
        // view is built.
        list->titleOfBank = "添加银行卡";
        return list;
    });
}
BENCHMARK(BM_WalletBankListPage)->Unit(benchmark::kMillisecond);

static void BM_WalletDebitCardPage(benchmark::State& s) {
    benchPage(s, [] {
        auto* form = new WalvexAddDebitCardController;
        form->titleOfBank = "添加银行卡";
        form->TheNameOfBank = "中国工商银行";
        return form;
    });
}
BENCHMARK(BM_WalletDebitCardPage)->Unit(benchmark::kMillisecond);

static void BM_WalletCreditCardPage(benchmark::State& s) {
    benchPage(s, [] {
        auto* form = new WalvexAddCreditCardController;
        form->titleOfBank = "银行卡支付";
        form->TheNameOfBank = "招商银行";
        return form;
    });
}
BENCHMARK(BM_WalletCreditCardPage)->Unit(benchmark::kMillisecond);
