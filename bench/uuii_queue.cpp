// bench-deps: uuii uuiwin32 pdci display peg framework msgi ossi platform thm thmi symi
// The UI thread's queue: kit messages pushed and popped through evUUIPegMessage
// on a live UI thread, with a plain std::mutex + std::condition_variable queue
// pushed and popped the same way in the same run as the peer (the peer reports
// the UI thread's rate divided by its own, "uui_to_plain"); and the latency of
// a pointer press from the send of CMsgPDCPointingStateChanged to the kit's
// message 10 on the UI thread, through the window adapter on the headless display.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "display/headlessdisplay.h"
#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "peg/pegconstants.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegthing.h"
#include "platform/eventflag.h"
#include "support/benchthreads.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "thm/cthreadmgr.h"
#include "thmi/ithreadowner.h"
#include "thmi/iwinthread.h"
#include "uuii/ctqxpegmessagequeue.h"
#include "uuii/cuuiwinthread.h"
#include "uuii/cuuiwinthreadholder.h"
#include "uuii/iuuiwinmsgadapter.h"
#include "uuiwin32/cwinmsgadapter.h"

namespace {

// Runs a function on the thread it is bound to.
struct Job : OMEvent {
    explicit Job(std::function<void()> fn) : OMEvent(0), fn(std::move(fn)) { setId(7001); }
    bool isTypeOf(int16_t id) const override { return id == 7001; }
    std::function<void()> fn;
};
class Runner : public OMReactive {
public:
    explicit Runner(OMThread* thread) : OMReactive(thread) {}
    int takeEvent(IExfEvent* event) override {
        if (!event->isTypeOf(7001)) return OMReactive::takeEvent(event);
        static_cast<Job*>(event)->fn();
        return Consumed;
    }
};

struct UiOwner : THMI::IThreadOwner {
    const char* getName() const override { return "UUI"; }
    bool needsWinThread() const override { return true; }
    uint32_t getDefaultPriority() const override { return 29; }
};

// The window loop's start, confirmed once the loop runs.
struct Started : SYMI::IManagerCB {
    void confirmDone() override { done.signal(); }
    void confirmFailed() override {}
    platform::EventFlag done;
};

// The kit's loop: counts the messages it pops and signals at the expected count.
class CountingAdapter : public UUII::IUUIWinMsgAdapter {
public:
    void run(SYMI::CConfirmationTokenPtr token) override {
        UUII::CTqxPegMessageQueue queue(*UUII::CUUIWinThread::findInstance());
        token.release();
        for (;;) {
            peg::PegMessage message;
            queue.pop(message);
            if (message.type == peg::kMsgExit) return;
            if (++popped == expected) done.signal();
        }
    }
    int64_t popped = 0;
    int64_t expected = -1;
    platform::EventFlag done;
};

// What reaches the kit: signals a press.
class PressSpy : public peg::PegThing {
public:
    explicit PressSpy(const peg::PegRectangle& rect) : PegThing(rect) { addStatus(peg::kStatusVisible); }
    int32_t message(const peg::PegMessage& message) override {
        if (message.type == peg::kMsgPointerDown) pressed.signal();
        return 0;
    }
    platform::EventFlag pressed;
};

struct UiThread {
    UiOwner owner;
    UUII::CUUIWinThreadHolder holder;
    std::unique_ptr<Runner> runner;
    Started started;
    UiThread() {
        bench::startFramework();
        THMI::IWinThread::setInstance(&holder);
        THM::CThreadMgr::instance()->registerThreadOwner(&owner);
        runner = std::make_unique<Runner>(holder.getThread());
    }
    ~UiThread() {
        run([] {});  // nothing of the runner's is left queued; it goes outside its own dispatch
        runner.reset();
        THM::CThreadMgr::instance()->unregisterThreadOwner(&owner);
        THMI::IWinThread::releaseInstance();
    }
    void run(const std::function<void()>& fn) {
        platform::EventFlag ran;
        runner->send(new Job([&] {
            fn();
            ran.signal();
        }));
        ran.wait();
    }
    void post(std::function<void()> fn) { runner->send(new Job(std::move(fn))); }
    void start(UUII::IUUIWinMsgAdapter* adapter) {
        UUII::getUuiWinThread().startWinLoop(adapter,
                                             SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&started)));
        started.done.wait();
    }
    void stop() {
        UUII::getUuiWinThread().terminateWinLoop();
        run([] {});
    }
};

double gUiRate = 0;

double rateOf(int64_t items, std::chrono::steady_clock::time_point start) {
    return static_cast<double>(items) / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PegMessagesThroughTheUiThread(benchmark::State& state) {
    const int64_t batch = state.range(0);
    UiThread ui;
    auto* adapter = new CountingAdapter();
    ui.start(adapter);
    peg::PegThing target;
    int64_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ui.post([&] {
            adapter->expected = adapter->popped + batch;
            peg::PegMessage m;
            m.type = peg::kMsgKeyDown;
            m.target = &target;
            for (int64_t i = 0; i < batch; ++i) {
                m.data = static_cast<uint32_t>(i);
                UUII::getUuiWinThread().pushPegMessage(m);
            }
        });
        adapter->done.wait();
        total += batch;
    }
    gUiRate = rateOf(total, start);
    state.SetItemsProcessed(total);
    ui.stop();
}
BENCHMARK(BM_PegMessagesThroughTheUiThread)->Arg(64)->UseRealTime();

// The peer: one thread pushes a batch into a locked queue and pops it again,
// waking a waiting consumer for each message as the UI thread's queue does.
void BM_PlainQueuePeer(benchmark::State& state) {
    const int64_t batch = state.range(0);
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<peg::PegMessage> queue;
    int64_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        peg::PegMessage m;
        m.type = peg::kMsgKeyDown;
        for (int64_t i = 0; i < batch; ++i) {
            m.data = static_cast<uint32_t>(i);
            {
                std::lock_guard<std::mutex> lock(mutex);
                queue.push_back(m);
            }
            ready.notify_one();
        }
        for (int64_t i = 0; i < batch; ++i) {
            std::unique_lock<std::mutex> lock(mutex);
            ready.wait(lock, [&] { return !queue.empty(); });
            benchmark::DoNotOptimize(queue.front());
            queue.pop_front();
        }
        total += batch;
    }
    state.SetItemsProcessed(total);
    if (gUiRate > 0) state.counters["uui_to_plain"] = gUiRate / rateOf(total, start);
}
BENCHMARK(BM_PlainQueuePeer)->Arg(64)->UseRealTime();

// From the send of a press to the kit's message 10 on the UI thread.
void BM_PressLatency(benchmark::State& state) {
    UiThread ui;
    UUIWin32::CWinMsgAdapter* adapter = nullptr;
    ui.run([&] {
        adapter = new UUIWin32::CWinMsgAdapter(
            [] { return std::make_unique<display::HeadlessDisplay>(display::HeadlessDisplay::Ticks::Manual); });
    });
    ui.start(adapter);
    PressSpy* spy = nullptr;
    ui.run([&] {
        spy = new PressSpy(adapter->presentationManager()->realRect());
        adapter->presentationManager()->add(spy);
    });
    bench::WorkingThread host("HOST", 20);
    PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender* sender = nullptr;
    host.run([&] { sender = new PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender(); });
    for (auto _ : state) {
        host.run([&] {
            sender->send(PDCI::CMsgPDCPointingStateChanged::Pressed, 1, 10, 10);
            spy->pressed.wait();
        });
        state.PauseTiming();
        host.run([&] { sender->send(PDCI::CMsgPDCPointingStateChanged::Released, 1, 10, 10); });
        ui.run([] {});
        state.ResumeTiming();
    }
    host.run([&] { delete sender; });
    ui.stop();
}
BENCHMARK(BM_PressLatency)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
