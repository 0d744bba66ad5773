// bench-deps: mgc spdi msb msbi srci msgi exmi thm thmi sym symi osswin32 ossi mmu framework seri tcsi bti platform
// Throughput of the message infrastructure, each beside a plain peer in the
// same run:
// - typed messages (CMsgValue) from a sender on one working thread to a
//   receiver on another, against a std::mutex + std::condition_variable queue
//   carrying the same payload between two threads;
// - copies the message controller writes to port 5 for a subscribed CMsgValue
//   sent at full rate (each written as attribute XML), against the typed
//   delivery of the same messages to a plain receiver on another thread;
// - bus messages dispatched to 1, 8 and 32 bus clients spread over four
//   working threads, against a plain two-hop queue (sender -> bus thread ->
//   client threads) carrying a reference-counted message of the same size.
// Each iteration runs one batch of the project path and one of the peer, so
// both see the same load; "ratio" is the project's rate over the peer's. The
// typed messages also show the sending thread's CPU time per message of each
// side: the sender bounds the rate, and its CPU time is less disturbed than
// the wall clock by other load on the machine.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "framework/omthread.h"
#include "mgc/cmessagereceiver.h"
#include "msb/cmsgbus.h"
#include "msbi/cmsgbusclient.h"
#include "msbi/cmsgsrccommand.h"
#include "msgi/cmsgvalue.h"
#include "msgi/imsgchannel.h"
#include "msgi/msgiregistration.h"
#include "platform/eventflag.h"
#include "seri/crecordwriter.h"
#include "spdi/iprotokollport.h"
#include "spdi/iserialprotokollmgr.h"
#include "support/benchthreads.h"
#include "thm/cthreadmgr.h"

namespace {

// The framework with six working threads, set up once for the program.
struct World {
    World() {
        for (int i = 0; i < 6; ++i) {
            std::string name = "T";  // appended, not "T" + ...: GCC 12 warns wrongly on that
            name += std::to_string(i);
            runners.push_back(std::make_unique<bench::WorkingThread>(name, 25));
        }
    }
    OMThread* thread(int i) { return runners[i]->thread(); }
    std::vector<std::unique_ptr<bench::WorkingThread>> runners;
};

World& world() {
    static World* w = new World;
    return *w;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// CPU time of the calling thread, in seconds: what one side's sending costs
// the sender, least disturbed by other load on the machine.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// CPU time of the whole process (every thread, user and system), in seconds:
// less sensitive than the wall clock to other load on the machine.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Wall and CPU time of one side of a comparison.
struct Side {
    double wall = 0.0;
    double cpu = 0.0;
    template <class Batch>
    void run(Batch batch) {
        const double cpuStart = processCpuSeconds();
        const Clock::time_point start = Clock::now();
        batch();
        wall += secondsSince(start);
        cpu += processCpuSeconds() - cpuStart;
    }
};

// The plain peer: an unbounded queue under one std::mutex with one
// std::condition_variable (two lock acquisitions per item, no pool).
template <class T>
class PlainQueue {
public:
    void push(T item) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            items_.push_back(std::move(item));
        }
        ready_.notify_one();
    }
    T pop() {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return !items_.empty(); });
        T item = std::move(items_.front());
        items_.pop_front();
        return item;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<T> items_;
};

// What a CMsgValue carries.
struct ValuePayload {
    std::string name;
    double value = 0.0;
    bool stop = false;
};

// Consumer thread of the typed-message peer.
class PlainValueReceiver {
public:
    PlainValueReceiver()
        : thread_([this] {
              for (;;) {
                  ValuePayload item = queue.pop();
                  if (item.stop) return;
                  sum_ += item.value;
                  if (++count_ == target) done.signal();
              }
          }) {}
    ~PlainValueReceiver() {
        queue.push(ValuePayload{std::string(), 0.0, true});
        thread_.join();
    }
    PlainQueue<ValuePayload> queue;
    int64_t count() const { return count_.load(); }
    std::atomic<int64_t> target{0};
    platform::EventFlag done;

private:
    std::atomic<int64_t> count_{0};
    double sum_ = 0.0;
    std::thread thread_;
};

class CountingReceiver : public MSGI::CMsgValue::CMsgValueReceiver {
public:
    void onMsgValue(const MSGI::CMsgValue&) override {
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
    PlainValueReceiver plain;
    Side project;
    Side peer;
    double projectSending = 0.0;
    double peerSending = 0.0;
    for (auto _ : state) {
        receiver->target = receiver->count.load() + kBatch;
        project.run([&] {
            w.runners[0]->run([&] {
                const double start = threadCpuSeconds();
                for (int i = 0; i < kBatch; ++i) sender->send("v", i);
                projectSending += threadCpuSeconds() - start;
            });
            receiver->done.wait(-1);
        });
        plain.target = plain.count() + kBatch;
        peer.run([&] {
            const double start = threadCpuSeconds();
            for (int i = 0; i < kBatch; ++i) plain.queue.push(ValuePayload{"v", double(i), false});
            peerSending += threadCpuSeconds() - start;
            plain.done.wait(-1);
        });
    }
    const double messages = double(state.iterations()) * kBatch;
    state.counters["project_msg/s"] = messages / project.wall;
    state.counters["peer_msg/s"] = messages / peer.wall;
    state.counters["ratio"] = peer.wall / project.wall;
    state.counters["project_cpu_ns/msg"] = project.cpu / messages * 1e9;
    state.counters["peer_cpu_ns/msg"] = peer.cpu / messages * 1e9;
    state.counters["project_send_cpu_ns/msg"] = projectSending / messages * 1e9;
    state.counters["peer_send_cpu_ns/msg"] = peerSending / messages * 1e9;
    w.runners[0]->run([&] { sender.reset(); });
    w.runners[1]->run([&] { receiver.reset(); });
}
BENCHMARK(BM_TypedMessageToAnotherThread)->UseRealTime()->Unit(benchmark::kMillisecond);

// Port 5 without the serial protocol: counts the records written to it.
class CountingPort : public SPDI::IProtokollPort {
public:
    explicit CountingPort(SPDI::IProtokollCB* callback) : IProtokollPort(5, callback) {}
    MMU::CGenericRcPtr<BTI::ITypedReader> getReader() override { return MMU::CGenericRcPtr<BTI::ITypedReader>(); }
    MMU::CGenericRcPtr<BTI::ITypedWriter> getWriter() override {
        return MMU::CGenericRcPtr<BTI::ITypedWriter>(new Writer(*this));
    }
    std::atomic<int64_t> records{0};
    std::atomic<int64_t> bytes{0};
    int64_t target = 0;
    platform::EventFlag done;

private:
    // Each flush with something written hands one record to the port.
    class Writer : public SERI::CRecordWriter {
    public:
        explicit Writer(CountingPort& port) : port_(port) {}
        ~Writer() override { flush(); }

    protected:
        void recordWritten(std::string&& record) override {
            port_.bytes += static_cast<int64_t>(record.size());
            if (++port_.records == port_.target) port_.done.signal();
        }

    private:
        CountingPort& port_;
    };
};

// Opens the counting port for the controller's receiver.
class CountingProtocol : public SPDI::ISerialProtokollMGR {
public:
    uint32_t getDefaultPriority() const override { return 12; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    SPDI::IProtokollPort* openPort(uint8_t, SPDI::IProtokollCB* callback) override {
        port = new CountingPort(callback);
        return port;
    }
    void closePort(SPDI::IProtokollPort*&) override {}
    CountingPort* port = nullptr;
};

void BM_ControllerCopiesToPort5(benchmark::State& state) {
    World& w = world();
    constexpr int kBatch = 10000;
    MSGI::registerCreators();
    CountingProtocol protocol;
    std::unique_ptr<MGC::CMessageReceiver> controller;
    std::unique_ptr<CountingReceiver> receiver;
    std::unique_ptr<MSGI::CMsgValue::CMsgValueSender> sender;
    w.runners[2]->run([&] {
        controller = std::make_unique<MGC::CMessageReceiver>(w.thread(2));
        controller->openPort(&protocol);
        controller->startBehavior();
        controller->process("<Register>1 </Register>\r\n<MessageName>\"CMsgValue\"</MessageName>\r\n");
    });
    MGC::CMessageReceiver::CReceiver* copies = controller->findReceiver("CMsgValue");
    w.runners[1]->run([&] { receiver = std::make_unique<CountingReceiver>(); });
    w.runners[0]->run([&] { sender = std::make_unique<MSGI::CMsgValue::CMsgValueSender>(); });
    CountingPort& port = *protocol.port;
    Side project;
    Side peer;
    for (auto _ : state) {
        // The controller alone on the channel, then the plain receiver alone.
        w.runners[1]->run([&] { receiver->detachFromChannel(); });
        w.runners[2]->run([&] { copies->attach(); });
        port.target = port.records.load() + kBatch;
        project.run([&] {
            w.runners[0]->run([&] {
                for (int i = 0; i < kBatch; ++i) sender->send("v", i);
            });
            port.done.wait(-1);
        });
        w.runners[2]->run([&] { copies->detach(); });
        w.runners[1]->run([&] { receiver->attachToChannel(&MSGI::CMsgValue::channel()); });
        receiver->target = receiver->count.load() + kBatch;
        peer.run([&] {
            w.runners[0]->run([&] {
                for (int i = 0; i < kBatch; ++i) sender->send("v", i);
            });
            receiver->done.wait(-1);
        });
    }
    const double messages = double(state.iterations()) * kBatch;
    state.counters["copies/s"] = messages / project.wall;
    state.counters["typed_msg/s"] = messages / peer.wall;
    state.counters["ratio"] = peer.wall / project.wall;
    state.counters["bytes/copy"] = double(port.bytes.load()) / double(port.records.load());
    state.counters["project_cpu_ns/msg"] = project.cpu / messages * 1e9;
    state.counters["peer_cpu_ns/msg"] = peer.cpu / messages * 1e9;
    w.runners[0]->run([&] { sender.reset(); });
    w.runners[1]->run([&] { receiver.reset(); });
    w.runners[2]->run([&] {
        controller->closePort();
        controller.reset();
    });
}
BENCHMARK(BM_ControllerCopiesToPort5)->UseRealTime()->Unit(benchmark::kMillisecond);

class Client : public MSBI::CMsgBusClient {
public:
    Client(OMThread* thread, std::atomic<int64_t>& handled) : CMsgBusClient(thread), handled_(handled) {}
    const char* getName() override { return "BenchClient"; }
    void onMsgSrcCommand(const MSBI::CMsgSrcCommand&) override {
        if (handled_.fetch_add(1) + 1 == target) done->signal();
    }
    int64_t target = 0;
    platform::EventFlag* done = nullptr;

private:
    std::atomic<int64_t>& handled_;
};

// A bus message of the peer: a reference count and a command, like CMsgSrcCommand.
struct PlainBusMsg {
    std::atomic<int32_t> count{0};
    int32_t command = 0;
    void release() {
        if (count.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
};

// The plain two-hop peer: the sender queues to the bus thread, which queues
// the message to each client's thread (four client threads, as the project's
// clients are spread); a null message ends a thread.
class PlainBus {
public:
    PlainBus(int clients, std::atomic<int64_t>& handled) : handled_(handled) {
        for (int i = 0; i < clients; ++i) clientThread_.push_back(i % 4);
        for (int t = 0; t < 4; ++t) {
            clientQueues_.push_back(std::make_unique<PlainQueue<PlainBusMsg*>>());
            threads_.emplace_back([this, t] { clientLoop(*clientQueues_[t]); });
        }
        threads_.emplace_back([this] { busLoop(); });
    }
    ~PlainBus() {
        busQueue_.push(nullptr);
        for (auto& thread : threads_) thread.join();
    }
    void send(PlainBusMsg* message) {
        message->count.fetch_add(1, std::memory_order_relaxed);
        busQueue_.push(message);
    }
    int64_t target = 0;
    platform::EventFlag done;

private:
    void busLoop() {
        while (PlainBusMsg* message = busQueue_.pop()) {
            for (int thread : clientThread_) {
                message->count.fetch_add(1, std::memory_order_relaxed);
                clientQueues_[thread]->push(message);
            }
            message->release();
        }
        for (auto& queue : clientQueues_) queue->push(nullptr);
    }
    void clientLoop(PlainQueue<PlainBusMsg*>& queue) {
        while (PlainBusMsg* message = queue.pop()) {
            if (handled_.fetch_add(1) + 1 == target) done.signal();
            message->release();
        }
    }

    std::atomic<int64_t>& handled_;
    std::vector<int> clientThread_;
    PlainQueue<PlainBusMsg*> busQueue_;
    std::vector<std::unique_ptr<PlainQueue<PlainBusMsg*>>> clientQueues_;
    std::vector<std::thread> threads_;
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
    std::atomic<int64_t> plainHandled{0};
    PlainBus plain(clients, plainHandled);
    Side project;
    Side peer;
    for (auto _ : state) {
        const int64_t target = handled.load() + int64_t(kBatch) * clients;
        for (auto& c : list) c->target = target;
        project.run([&] {
            for (int i = 0; i < kBatch; ++i) bus->sendMsg(new MSBI::CMsgSrcCommand(0));
            done.wait(-1);
        });
        plain.target = plainHandled.load() + int64_t(kBatch) * clients;
        peer.run([&] {
            for (int i = 0; i < kBatch; ++i) plain.send(new PlainBusMsg());
            plain.done.wait(-1);
        });
    }
    const double deliveries = double(state.iterations()) * kBatch * clients;
    state.counters["project_deliveries/s"] = deliveries / project.wall;
    state.counters["peer_deliveries/s"] = deliveries / peer.wall;
    state.counters["ratio"] = peer.wall / project.wall;
    state.counters["project_cpu_ns/delivery"] = project.cpu / deliveries * 1e9;
    state.counters["peer_cpu_ns/delivery"] = peer.cpu / deliveries * 1e9;
    for (auto& c : list) bus->unsubscribeMsgHandler(c.get());
    bus->send(new MSB::evMSBTerminate());
    for (int i = 1; i <= 4; ++i) w.runners[i]->run([] {});
    w.runners[5]->run([] {});
    list.clear();
}
BENCHMARK(BM_BusDispatchToClients)->Arg(1)->Arg(8)->Arg(32)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
