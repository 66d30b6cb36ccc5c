// Costs of the engine's hot paths, Release build:
//   frame loop: at most 50 ns per active component per frame with 10,000 components;
//   routines:   resuming 10,000 waiting routines takes at most 1 ms;
//   JSON:       parsing a 1 MB reply into records takes at most 20 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/runtime.h"

namespace {

// Each callback does one float operation, so the time measured is mostly the loop's own dispatch.
// The shrink in LateUpdate keeps angle bounded: with a deltaTime of 1/60 it settles near 999/60 =
// 16.65 instead of growing for as long as the benchmark runs.
struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += engine::Time::deltaTime(); }
    void LateUpdate() override { angle *= 0.999f; }
};

void BM_FrameLoopPerComponent(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    for (int i = 0; i < count; ++i) {
        auto& o = engine::GameObject::Create("o" + std::to_string(i));
        o.AddComponent<Spinner>();
    }
    // One untimed frame first, so that work done once for new components stays out of the figure.
    runtime.Frame(1.0 / 60.0);
    for (auto _ : state) runtime.Frame(1.0 / 60.0);
    // Reported per component per frame.
    state.SetItemsProcessed(state.iterations() * count);
    // kIsRate divides the total by the elapsed seconds and kInvert turns the result over, which
    // leaves seconds per component per frame. A frame of 500 us with 10,000 components gives 5e-8,
    // printed as 50n.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopPerComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);

engine::Routine Waiter(long* resumes) {
    // Never returns by itself. The count rises only after the co_await, so it counts resumptions
    // and not starts; the long behind the pointer must live as long as the routine is resumed.
    while (true) {
        co_await engine::NextFrame{};
        ++*resumes;
    }
}

void BM_ResumeWaitingRoutines(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    long resumes = 0;
    for (int i = 0; i < count; ++i) engine::StartRoutine(Waiter(&resumes));
    runtime.Frame(1.0 / 60.0);
    for (auto _ : state) runtime.Frame(1.0 / 60.0);
    // A lower bound, since the untimed frame may add resumptions of its own: 10,000 routines over
    // 100 timed frames must reach at least 1,000,000.
    if (resumes < static_cast<long>(count) * static_cast<long>(state.iterations()))
        state.SkipWithError("not every routine resumed each frame");
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The member names are the keys MakeCatalogueText writes, so a rename has to be made in both
// places. loadouts stays one string, "1;2;3;4", while attributes is a real array.
struct CardRecord {
    int id = 0;
    int slot = 0;
    int rarity = 0;
    int level = 0;
    int cards = 0;
    bool owns = false;
    std::string name;
    std::vector<int> attributes;
    std::string loadouts;
    FIVESHOT_FIELDS(CardRecord, id, slot, rarity, level, cards, owns, name, attributes, loadouts)
};

struct Catalogue {
    std::vector<CardRecord> items;
    FIVESHOT_FIELDS(Catalogue, items)
};

// The size is tested before each record, so the text ends up to one record past the target, plus
// the closing brackets. Record 13 gets slot 4, rarity 2 and level 13. A target of 10 bytes or
// fewer gives an empty items array.
std::string MakeCatalogueText(size_t targetBytes) {
    std::string text = "{\"items\":[";
    for (int i = 0; text.size() < targetBytes; ++i) {
        if (i) text += ',';
        text += "{\"id\":" + std::to_string(i) + ",\"slot\":" + std::to_string(i % 5 + 1) +
                ",\"rarity\":" + std::to_string(i % 4 + 1) + ",\"level\":" + std::to_string(i % 14) +
                ",\"cards\":17,\"owns\":true,\"name\":\"Carbon racing ski " + std::to_string(i) +
                "\",\"attributes\":[0,120,340,560,780,900,1100,1300,1500,1700,1900,2100],\"loadouts\":\"1;2;3;4\"}";
    }
    return text + "]}";
}

void BM_ParseOneMegabyteReply(benchmark::State& state) {
    const std::string text = MakeCatalogueText(1 << 20);
    size_t records = 0;
    for (auto _ : state) {
        auto result = engine::JsonFields::Read<Catalogue>(text);
        if (!result.HasValue()) state.SkipWithError(result.error.c_str());
        records = result.value->items.size();
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ParseOneMegabyteReply)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// Parses the same text without naming a record type, to set beside BM_ParseOneMegabyteReply.
void BM_ParseOneMegabyteTreeOnly(benchmark::State& state) {
    const std::string text = MakeCatalogueText(1 << 20);
    for (auto _ : state) {
        auto parsed = engine::JsonFields::Parse(text);
        benchmark::DoNotOptimize(parsed.value);
    }
}
BENCHMARK(BM_ParseOneMegabyteTreeOnly)->Unit(benchmark::kMillisecond);
}  // namespace
