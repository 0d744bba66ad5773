// bench-deps: ums umsi iopmgr iopi msgi thm thmi osswin32 ossi mmu framework seri tcsi bti platform
// The main drive's encoder edges:
// - one crossing from the position point's callback through the edge object,
//   the window and the window-to-message bridge to a receiver on another
//   thread, against the framework's plain event post-and-dispatch to an
//   object on another thread (as bench/framework_events), in the same run;
//   "ums_to_framework" is the edge path's rate over the plain post's;
// - the CPU the main drive takes per second of real time with the shaft at
//   1200 rpm (28.8 positions per 10 ms, as the emulator steps it) and 20
//   watched windows, each with a receiver ("cpu_per_second": cores busy);
// - the minimum-time manager's recalculation after a window's limit changed,
//   with 20 windows in its list ("max_calc_us": its own observable's figure).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "bti/itypedreader.h"
#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "framework/omthread.h"
#include "iopi/idigitalinput.h"
#include "iopi/iinterruptcb.h"
#include "iopi/iiopointmgr.h"
#include "iopi/imachineposition.h"
#include "iopmgr/ciopointmgr.h"
#include "mmu/cgenericrcptr.h"
#include "msgi/imsgchannel.h"
#include "platform/eventflag.h"
#include "seri/cstringbufferreader.h"
#include "seri/ctextfileinput.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "thm/cthreadmgr.h"
#include "ums/cmanager2encoder.h"
#include "ums/cmintimemanager.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "support/benchthreads.h"
#include "support/iterations.h"

namespace {

// An input that holds one value for good. It refuses interrupt callbacks, so its value can be had
// only by reading it.
class Input : public IOPI::IDigitalInput {
public:
    explicit Input(uint32_t value) : value_(value) {}
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 9999; }
    uint32_t getRangeMin() override { return 0; }
    bool getValue(uint32_t& v) override {
        v = value_;
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return false; }
    bool removeInterruptCB(IOPI::IInterruptCB*) override { return false; }

private:
    uint32_t value_;
};

// The encoder as the emulator steps it: every position passed, each armed one reported.
class Position : public IOPI::IMachinePosition {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    bool getPosition(int32_t& p) override {
        p = position.load();
        return true;
    }
    bool isPositionValid(bool& valid) override {
        valid = true;
        return true;
    }
    bool enablePositionEvent(int32_t p) override {
        // p is used directly as an index and must be from 0 to 143.
        armed[p].store(true);
        return true;
    }
    bool disablePositionEvent(int32_t p) override {
        armed[p].store(false);
        return true;
    }
    bool setPositionCB(IOPI::IInterruptCB* cb) override {
        callback.store(cb);
        return true;
    }
    // Answers at once, on the calling thread, with the present position.
    bool queryPosition(IOPI::IInterruptCB* cb) override {
        cb->onInterruptData(position.load(), true);
        return true;
    }
    // Ignored: the callback runs on whichever thread calls moveTo or queryPosition.
    void setCallbackThread(OMThread*) override {}
    // Goes forward one position at a time and wraps at 144: from 140 to 4 it passes 141, 142, 143,
    // 0 and on to 4, eight steps. The target must be from 0 to 143 or the loop never ends; the
    // present position as target does nothing. A callback must be set before an armed position is
    // passed.
    void moveTo(int32_t target) {
        int32_t p = position.load();
        while (p != target) {
            p = (p + 1) % 144;
            // Stored before the callback, so that code reading the position from inside it sees
            // the one being reported.
            position.store(p);
            if (armed[p].load()) callback.load()->onInterruptData(p, true);
        }
    }
    // Atomic, like the two below, because the drive's thread can arm positions while the
    // benchmark's thread moves the shaft.
    std::atomic<int32_t> position{0};
    std::atomic<bool> armed[144] = {};
    std::atomic<IOPI::IInterruptCB*> callback{nullptr};
};

class Receiver : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached&) override {
        // The test for equality signals once per batch: with 64 expected, the 64th message finds
        // 63, makes it 64 and wakes the sender. expected must therefore be set before the batch is
        // sent.
        if (received.fetch_add(1) + 1 == expected.load()) done.signal();
    }
    std::atomic<int64_t> received{0};
    // The count is at least 1 when compared, so -1 means that done is never signalled.
    std::atomic<int64_t> expected{-1};
    platform::EventFlag done;
};

// The receiving end of the plain comparison. It overrides takeEvent and consumes the event there,
// so little more than post and dispatch is measured; the counting works as in Receiver.
class Counter : public OMReactive {
public:
    explicit Counter(OMThread* thread) : OMReactive(thread) {}
    int takeEvent(IExfEvent*) override {
        if (taken.fetch_add(1) + 1 == expected.load()) done.signal();
        return Consumed;
    }
    std::atomic<int64_t> taken{0};
    std::atomic<int64_t> expected{-1};
    platform::EventFlag done;
};

// initialize reports through a token that needs a callback object; the outcome isn't used here.
struct Outcome : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override {}
};

// 20 windows of 8 positions, 7 apart.
std::string windows() {
    std::string text =
        "<root><UMS_WindowEncoderManager ID=\"1\" VERSION=\"0\"><EncoderSize>144 </EncoderSize>"
        "<ReactionTimeUs>2300 </ReactionTimeUs><Windows>";
    for (int i = 0; i < 20; ++i) {
        // W0 covers 0 to 7, W1 7 to 14 and W19 133 to 140. Neighbours share a border position, and
        // 141 to 143 belong to no window.
        text += "<e><Key>W" + std::to_string(i) + "</Key><Value v=\"UMS_Window2Encoder\"><Start>" +
                std::to_string(i * 7) + " </Start><Stop>" + std::to_string(i * 7 + 7) + " </Stop></Value></e>";
    }
    return text + "</Windows></UMS_WindowEncoderManager></root>";
}

// The main drive with its inputs and threads, shared by the benchmarks. The order of construction
// matters: threads first, then the IO points, then the manager that uses them, and last the two
// receiving objects.
struct World {
    World() {
        // The order fixes the indices used from here on: runners[0] is the drive's thread,
        // runners[1] the window receiver's and runners[2] that of the plain counter.
        for (auto [name, priority] : {std::pair<const char*, uint32_t>{"UMS", 13}, {"RCV", 25}, {"PLAIN", 13}}) {
            runners.push_back(std::make_unique<bench::WorkingThread>(name, priority));
        }
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        // Registered by address, so these members must live as long as the manager uses them, and
        // registered before initialize, which may look them up by name.
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("IO_MachinePosition", &position);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("diUmsAbDirection", &direction);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("diSpeed2", &turning);
        // The manager is made, loaded and initialised on the thread it belongs to. Code after run
        // relies on the work being finished: the lambda captures by reference, and its results are
        // used straight away.
        runners[0]->run([&] {
            manager = std::make_unique<UMS::CWindowEncoderManager>(runners[0]->thread());
            const std::string text = windows();
            // The reader gets a pointer into text, which stays in scope until the loading is over.
            MMU::CGenericRcPtr<BTI::ITypedReader> reader(
                new SERI::CStringBufferReader(text.c_str(), static_cast<int32_t>(text.size())));
            SERI::CTextFileInput input(reader, 2);
            // Fills the manager with the 20 windows, which have to be there before it is
            // initialised.
            input.streamComplexType(manager.get());
            manager->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
        });
        // The receiver is given no thread, so it is made on the one where its messages are to
        // arrive. The counter is told its thread instead.
        runners[1]->run([&] { receiver = std::make_unique<Receiver>(); });
        counter = std::make_unique<Counter>(runners[2]->thread());
    }
    // Registering a window takes effect on another thread, so this polls W0 every millisecond, up
    // to 1,000 times, and then returns whether or not it became active. W0 stands for the others;
    // it must be among those registered.
    void waitForRegistrations() {
        for (int i = 0; i < 1000 && !manager->getWindows().at("W0")->isActive(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::vector<std::unique_ptr<bench::WorkingThread>> runners;
    Position position;
    Input direction{1};
    Input turning{1200};
    Outcome outcome;
    std::unique_ptr<UMS::CWindowEncoderManager> manager;
    std::unique_ptr<Receiver> receiver;
    std::unique_ptr<Counter> counter;
};

// Built at the first call and never deleted, so the threads and the registered inputs last until
// the process ends. State left by one benchmark, such as a registration, is seen by the next.
World& world() {
    static World* w = new World;
    return *w;
}

using Clock = std::chrono::steady_clock;
// Events per second of the plain post, the divisor of "ums_to_framework". It is set by
// BM_FrameworkPostToOtherThread, which must therefore be registered ahead of
// BM_EdgeToWindowReceiver.
double gFrameworkRate = 0;

// Crossings in flight at once: well within the thread's event queue of 100.
constexpr int64_t kBatch = 32;
// At 5,000 iterations a run makes 5,000 x 32 = 160,000 crossings.
constexpr int64_t kBatches = 5000;

double rateOf(int64_t items, Clock::time_point start) {
    return static_cast<double>(items) / std::chrono::duration<double>(Clock::now() - start).count();
}

struct Ping : OMEvent {
    Ping() : OMEvent(1) {}
};

void BM_FrameworkPostToOtherThread(benchmark::State& state) {
    World& w = world();
    int64_t sent = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        // Set before the first send: the other thread might otherwise pass the number before it is
        // known, and the wait below would not end.
        w.counter->expected.store(sent + kBatch);
        for (int64_t i = 0; i < kBatch; ++i) w.counter->send(new Ping());
        sent += kBatch;
        // Waits without a time limit for the batch's last event, so no more than 32 are ever under
        // way.
        w.counter->done.wait(-1);
    }
    gFrameworkRate = rateOf(sent, start);
    state.SetItemsProcessed(sent);
}
BENCHMARK(BM_FrameworkPostToOtherThread)->Iterations(bench::iterations(kBatches))->UseRealTime();

// Leave and enter of W0 alternately, from the inside the registration read at position 0: each
// crossing one message to the receiver.
void BM_EdgeToWindowReceiver(benchmark::State& state) {
    World& w = world();
    // Registration runs on the receiver's own thread, as does unregistering at the end.
    w.runners[1]->run([&] { w.receiver->registerWindow("W0", 0); });
    w.waitForRegistrations();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the state sent at registration
    // Drops the messages counted so far, so that received and sent both start at 0. One left over
    // would signal each batch a message early.
    w.receiver->received.store(0);
    int64_t sent = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        w.receiver->expected.store(sent + kBatch);
        // Even numbers report 8, just outside W0, and odd ones 0, inside it. W0 starts as entered,
        // so the first is a leave, and as a batch has an even length the alternation carries on
        // into the next. The manager is called directly, without Position.
        for (int64_t i = 0; i < kBatch; ++i) w.manager->onInterruptData((sent + i) % 2 == 0 ? 8 : 0, true);
        sent += kBatch;
        w.receiver->done.wait(-1);
    }
    // Taken before unregistering, so that this isn't part of the rate.
    const double rate = rateOf(sent, start);
    w.runners[1]->run([&] { w.receiver->unregisterWindow("W0"); });
    state.SetItemsProcessed(sent);
    state.counters["ums_to_framework"] = rate / gFrameworkRate;
}
BENCHMARK(BM_EdgeToWindowReceiver)->Iterations(bench::iterations(kBatches))->UseRealTime();

// User and system time of the whole process, so it includes the benchmark's own thread, which
// plays the encoder.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Two seconds of the shaft at 1200 rpm with 20 watched windows.
void BM_DriveAt1200RpmWith20Windows(benchmark::State& state) {
    World& w = world();
    w.runners[1]->run([&] {
        for (int i = 0; i < 20; ++i) {
            std::string name = "W";
            name += std::to_string(i);
            w.receiver->registerWindow(name, 0);
        }
    });
    w.waitForRegistrations();
    w.receiver->received.store(0);
    // Messages are just counted here; nothing waits for done.
    w.receiver->expected.store(-1);
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpuStart = processCpuSeconds();
        const auto start = Clock::now();
        double angle = w.position.position.load();
        // 200 ticks of 10 ms make the two seconds. 1200 rpm is 20 turns a second, and 20 x 144 /
        // 100 gives the 28.8 positions per tick.
        for (int tick = 0; tick < 200; ++tick) {
            // The angle keeps its fraction and isn't wrapped, so nothing is lost by rounding: from
            // 0 the ticks reach 28, 57, 86 and 115, steps of 28 or 29 positions.
            angle += 28.8;
            w.position.moveTo(static_cast<int32_t>(angle) % 144);
            // The deadline is counted from the start and not from the last tick, so lateness
            // doesn't add up: after a late tick the next sleep is shorter.
            std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * (tick + 1)));
        }
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        cpu += processCpuSeconds() - cpuStart;
    }
    w.runners[1]->run([&] { w.receiver->unregisterWindow(""); });
    // 0.05 means a twentieth of one core; with several threads busy the figure can exceed 1.
    state.counters["cpu_per_second"] = cpu / wall;
    state.counters["messages_per_second"] = static_cast<double>(w.receiver->received.load()) / wall;
}
// One iteration already lasts two seconds, so the count is fixed and not left to the library to
// find.
BENCHMARK(BM_DriveAt1200RpmWith20Windows)
    ->Iterations(bench::iterations(1))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

// onNewTimeSet on the main drive's thread, the 20 windows in turn.
void BM_MinTimeOnNewTimeSet20Windows(benchmark::State& state) {
    World& w = world();
    std::unique_ptr<UMS::CMinTimeManager> minTime;
    std::vector<UMS::CManager2Encoder*> windows;
    // The manager for the minimum time is created and filled on the drive's thread, where it is
    // also called. The window pointers are borrowed from World's manager, which is never
    // destroyed.
    w.runners[0]->run([&] {
        minTime = std::make_unique<UMS::CMinTimeManager>(w.runners[0]->thread());
        for (int i = 0; i < 20; ++i) {
            std::string name = "W";  // appended, not "W" + ...: GCC 12 warns wrongly on that
            name += std::to_string(i);
            windows.push_back(w.manager->getWindows().at(name));
            minTime->addWindow(windows.back());
        }
    });
    // 1,000 calls share one hop to the drive's thread, so the hop hardly shows in the time per
    // call.
    constexpr int kCalls = 1000;
    for (auto _ : state) {
        w.runners[0]->run([&] {
            // The windows take turns, 50 calls each per iteration. Their limits stay as loaded;
            // what is measured is the recalculation the call sets off.
            for (int i = 0; i < kCalls; ++i) minTime->onNewTimeSet(windows[static_cast<std::size_t>(i % 20)]);
        });
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
    // The longest single calculation over the run, not an average, so one interrupted call can
    // raise it.
    state.counters["max_calc_us"] = minTime->getLongestCalcTimeUs();
    // Destroyed on the thread it was made on; left to the end of the function, it would go on the
    // benchmark's thread.
    w.runners[0]->run([&] { minTime.reset(); });
}
BENCHMARK(BM_MinTimeOnNewTimeSet20Windows)->Iterations(bench::iterations(50))->UseRealTime();

BENCHMARK_MAIN();
