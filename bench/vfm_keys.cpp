// bench-deps: vfm kici vfmi cmdi msgi seri thm thmi osswin32 ossi mmu framework tcsi bti platform
// A key-state message from the key input control's thread to the callback a
// key-code handler fires on its own thread (send, per-key delivery, the
// registry's pass, the delegator, the callback), one key at a time: the sender
// waits for the callback before the next key. The peer in the same run is the
// framework's plain post-and-dispatch of the same round: an event posted to a
// reactive object on the other thread, which signals the sender. "ratio" is the
// key path's rate over the peer's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "kici/cmsgkickeystatechanged.h"
#include "platform/eventflag.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"
#include "support/benchthreads.h"
#include "support/iterations.h"
#include "vfm/ckeycodehandler.h"
#include "vfm/ckeycodemap.h"
#include "vfm/ivirtualfunctioncb.h"

namespace {

constexpr int kKeyCode = 6;
constexpr int kFunction = 32;

class Fired : public VFM::IVirtualFunctionCB {
public:
    bool execute() override {
        done.signal();
        return true;
    }
    int32_t getDelegatorIndex() override { return index_; }
    void setDelegatorIndex(int32_t index) override { index_ = index; }
    platform::EventFlag done;

private:
    int32_t index_ = 0;
};

class Ping : public OMEvent {
public:
    Ping() : OMEvent(0) { setId(1); }
    bool isTypeOf(int16_t id) const override { return id == 1; }
};

class Answer : public OMReactive {
public:
    explicit Answer(OMThread* thread) : OMReactive(thread) {}
    int rootStateDispatch() override {
        done.signal();
        return 1;
    }
    platform::EventFlag done;
};

struct World {
    World() : sender("KIC", 11), owner("SWC", 13) {
        VFM::CKeyCodeMap::destroyInstance();
        const std::string text =
            "<root><VFM::CKeyCodeMap ID=\"1\"><Entries><Element v=\"KeyCodeMapEntry\"><Priority>0</Priority>"
            "<ActivationOnPressed>1</ActivationOnPressed><KeyCode><e>6</e></KeyCode>"
            "<VirtualFunctionCode>32</VirtualFunctionCode><XOR_Functions></XOR_Functions></Element></Entries>"
            "</VFM::CKeyCodeMap></root>";
        SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
        SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
        streamer.streamComplexType(VFM::CKeyCodeMap::getInstance());
        owner.run([&] {
            handler = std::make_unique<VFM::CKeyCodeHandler>(owner.thread());
            handler->startBehavior();
            handler->registerVirtualFunction(kFunction, &fired);
            answer = std::make_unique<Answer>(owner.thread());
            answer->startBehavior();
        });
        sender.run([&] { keys = std::make_unique<KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender>(); });
    }
    bench::WorkingThread sender;
    bench::WorkingThread owner;
    Fired fired;
    std::unique_ptr<VFM::CKeyCodeHandler> handler;
    std::unique_ptr<Answer> answer;
    std::unique_ptr<KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender> keys;
};

World& world() {
    static World* w = new World();  // lives until exit
    return *w;
}

constexpr int kBatch = 2000;
double gKeyRate = 0;

double rateSince(std::chrono::steady_clock::time_point start, int64_t items) {
    return static_cast<double>(items) / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_KeyStateToCallback(benchmark::State& state) {
    World& w = world();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        w.sender.run([&] {
            for (int i = 0; i < kBatch; ++i) {
                w.keys->send(kKeyCode, true);
                w.fired.done.wait(-1);
            }
        });
    }
    gKeyRate = rateSince(start, state.iterations() * kBatch);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_KeyStateToCallback)->Iterations(bench::iterations(20))->UseRealTime();

void BM_PostAndDispatchPeer(benchmark::State& state) {
    World& w = world();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        w.sender.run([&] {
            for (int i = 0; i < kBatch; ++i) {
                w.answer->send(new Ping());
                w.answer->done.wait(-1);
            }
        });
    }
    const double rate = rateSince(start, state.iterations() * kBatch);
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["ratio"] = gKeyRate / rate;
}
BENCHMARK(BM_PostAndDispatchPeer)->Iterations(bench::iterations(20))->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
