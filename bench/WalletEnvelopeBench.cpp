/*
 * Times two wallet hot paths with Google Benchmark. The first builds one card-binding request and
 * produces its escaped form body. The second parses a bound-card reply and turns it into card
 * records. The reply is written as compact JSON once, outside the timed loop, so only reading is
 * measured. The session id is set once on the shared user entity before the request loop, so every
 * iteration builds against the same session.
 */
#include <benchmark/benchmark.h>
#include <QJsonArray>
#include <QJsonDocument>
#include "QuickBankModel.h"
#include "WalvexBaseViewController.h"
#include "WalvexBuildJsonString.h"
#include "WalvexUserEntity.h"

namespace {
// A bound-card reply of `count` cards, as the wallet service sends it.
QByteArray cardsReply(int count) {
    QJsonArray rec;
    for (int i = 0; i < count; ++i) {
        // Numbers start at 1000, so each card gets a four-digit tail; for example, i = 7 gives
        // "1007" for the card id "C1007" and both last-digit fields.
        const QString n = QString::number(1000 + i);
        // The withdraw flag alternates (even i gives "Y", odd i gives "N"), so the parser meets
        // both values in one reply.
        rec.append(QJsonObject{{"ACTCNM", ""}, {"BIND_CRD_ID", "C" + n}, {"BNKNM", "中国工商银行"}, {"BNKNO", "102"},
                               {"BNKTYP", "1"}, {"CRDNOLAST", n}, {"CRDTYP", "130001"}, {"ISCASH", "0"}, {"ISQUICK", "1"},
                               {"ISWITHDRAWDEPOSIT", i % 2 ? "N" : "Y"}, {"OPNBNKCNM", "中国工商银行"},
                               {"RELCRDNOLAST", n}, {"ISNEWOPEN", "0"}});
    }
    const QJsonObject reply{{"header", QJsonObject{{"repcd", "MCA00000"}, {"repmsg", "交易成功"}}},
                            {"data", QJsonObject{{"REC", rec}}}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}
} // namespace

// One request of the catalogue built, its envelope written and its form body escaped.
static void BM_BuildAndSealRequest(benchmark::State& state) {
    WalvexUserEntity::Instance().SESSIONID = QString("0F3A9C21D4E5B6A7980F1E2D3C4B5A69");
    for (auto _ : state) {
        const WalvexParams params = WalvexBuildJsonString::addQuickBankCardWithBankNo(
            "102", "6222021234567890123", "13800138000", "130001", "", "", "246810",
            "0F3A9C21D4E5B6A7980F1E2D3C4B5A69", "王小明", "110101199003074258");
        // DoNotOptimize keeps the body from being dropped, so escaping is timed together with
        // building.
        benchmark::DoNotOptimize(WalvexHttpPostRequest::formBody(params));
    }
}
BENCHMARK(BM_BuildAndSealRequest)->Unit(benchmark::kMicrosecond);

// A reply of 50 bound cards read, merged and turned into records.
static void BM_MergeFiftyCards(benchmark::State& state) {
    // Built before the loop so that JSON writing is not counted; only the merge and the record
    // conversion are timed.
    const QByteArray body = cardsReply(50);
    for (auto _ : state) {
        const auto merged = WalvexBaseViewController::mergedReply(body);
        // merged is dereferenced without a check, so this relies on the merge of this well-formed
        // reply succeeding. The record count is passed on so the list is not optimised away.
        benchmark::DoNotOptimize(QuickBankModel::listFrom(merged->value("REC")).size());
    }
}
BENCHMARK(BM_MergeFiftyCards)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
