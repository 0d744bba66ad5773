// bench-deps: msb msbi srci msgi exmi thm thmi sym symi osswin32 ossi mmu framework seri tcsi bti platform
// Throughput of the message infrastructure: typed messages from a sender on
// one working thread to a receiver on another, and bus messages dispatched to
// 1, 8 and 32 bus clients spread over four working threads.
#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/exf.h"
#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "framework/omthread.h"
#include "msb/cmsgbus.h"
#include "msbi/cmsgbusclient.h"
#include "msbi/cmsgsrccommand.h"
#include "msgi/cmsgvalue.h"
#include "msgi/imsgchannel.h"
#include "osswin32/cosservicemgr.h"
#include "platform/eventflag.h"
#include "thm/cthreadmgr.h"
#include "thmi/ithreadowner.h"

namespace {

class Owner : public THMI::IThreadOwner {
public:
    explicit Owner(std::string name) : name_(std::move(name)) {}
    const char* getName() const override { return name_.c_str(); }
    uint32_t getDefaultPriority() const override { return 25; }

private:
    std::string name_;
};

struct RunEvent : OMEvent {
    explicit RunEvent(std::function<void()> f) : OMEvent(7001), fn(std::move(f)) {}
    std::function<void()> fn;
};

class Runner : public OMReactive {
public:
    explicit Runner(OMThread* thread) : OMReactive(thread) {}
    int takeEvent(IExfEvent* event) override {
        static_cast<RunEvent*>(event)->fn();
        return Consumed;
    }
    void run(std::function<void()> fn) {
        platform::EventFlag done;
        send(new RunEvent([&] {
            fn();
            done.signal();
        }));
        done.wait(-1);
    }
};

// The framework with working threads, set up once for the program.
struct World {
    World() {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        EXF::initialize(10, 100, true);
        THM::CThreadMgr::createInstance();
        MSGI::IMsgChannel::startDelivery();
        for (int i = 0; i < 6; ++i) {
            std::string name = "T";
            name += std::to_string(i);
            owners.push_back(std::make_unique<Owner>(name));
            THM::CThreadMgr::instance()->registerThreadOwner(owners.back().get());
            runners.push_back(std::make_unique<Runner>(owners.back()->getThread()));
        }
    }
    OMThread* thread(int i) { return owners[i]->getThread(); }
    std::vector<std::unique_ptr<Owner>> owners;
    std::vector<std::unique_ptr<Runner>> runners;
};

World& world() {
    static World* w = new World;
    return *w;
}

class CountingReceiver : public MSGI::CMsgValue::CMsgValueReceiver {
public:
    void onMsgValue(MSGI::CMsgValue*) override {
        if (++count == target) done.signal();
    }
    std::atomic<int64_t> count{0};
    int64_t target = 0;
    platform::EventFlag done;
};

void BM_TypedMessageToAnotherThread(benchmark::State& state) {
    World& w = world();
    constexpr int kBatch = 10000;
    std::unique_ptr<CountingReceiver> receiver;
    std::unique_ptr<MSGI::CMsgValue::CMsgValueSender> sender;
    w.runners[1]->run([&] { receiver = std::make_unique<CountingReceiver>(); });
    w.runners[0]->run([&] { sender = std::make_unique<MSGI::CMsgValue::CMsgValueSender>(); });
    for (auto _ : state) {
        receiver->target = receiver->count.load() + kBatch;
        w.runners[0]->run([&] {
            for (int i = 0; i < kBatch; ++i) sender->send("v", i);
        });
        receiver->done.wait(-1);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    w.runners[0]->run([&] { sender.reset(); });
    w.runners[1]->run([&] { receiver.reset(); });
}
BENCHMARK(BM_TypedMessageToAnotherThread)->UseRealTime()->Unit(benchmark::kMillisecond);

class Client : public MSBI::CMsgBusClient {
public:
    Client(OMThread* thread, std::atomic<int64_t>& handled) : CMsgBusClient(thread), handled_(handled) {}
    const char* getName() override { return "BenchClient"; }
    void onMsgSrcCommand(MSBI::CMsgSrcCommand*) override {
        if (handled_.fetch_add(1) + 1 == target) done->signal();
    }
    int64_t target = 0;
    platform::EventFlag* done = nullptr;

private:
    std::atomic<int64_t>& handled_;
};

void BM_BusDispatchToClients(benchmark::State& state) {
    World& w = world();
    const int clients = static_cast<int>(state.range(0));
    constexpr int kBatch = 2000;
    MSB::CMsgBus* bus = nullptr;
    w.runners[5]->run([&] { bus = new MSB::CMsgBus(w.thread(5)); });
    bus->startBehavior();
    bus->send(new MSB::evInitializeMSB());
    std::atomic<int64_t> handled{0};
    platform::EventFlag done;
    std::vector<std::unique_ptr<Client>> list;
    for (int i = 0; i < clients; ++i) {
        list.push_back(std::make_unique<Client>(w.thread(1 + i % 4), handled));
        list.back()->enable(MSBI::CMsgSrcCommand::TYPE, true);
        list.back()->startBehavior();
        list.back()->done = &done;
        bus->subscribeMsgHandler(list.back().get(), 1);
    }
    for (auto _ : state) {
        const int64_t target = handled.load() + int64_t(kBatch) * clients;
        for (auto& c : list) c->target = target;
        for (int i = 0; i < kBatch; ++i) bus->sendMsg(new MSBI::CMsgSrcCommand(0));
        done.wait(-1);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["deliveries/s"] =
        benchmark::Counter(double(state.iterations()) * kBatch * clients, benchmark::Counter::kIsRate);
    for (auto& c : list) bus->unsubscribeMsgHandler(c.get());
    bus->send(new MSB::evMSBTerminate());
    for (int i = 1; i <= 4; ++i) w.runners[i]->run([] {});
    w.runners[5]->run([] {});
    list.clear();
}
BENCHMARK(BM_BusDispatchToClients)->Arg(1)->Arg(8)->Arg(32)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
