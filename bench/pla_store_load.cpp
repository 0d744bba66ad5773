// bench-deps: pla plai seri fsawin32 fsai framework osswin32 bti tcsi mmu ossi platform
// The object store through the persistence manager: 10,000 small objects
// stored (asynchronous requests, answered on the persistence thread) and
// loaded again (synchronous requests from the benchmark thread), with the
// size of the record archive they end up in. Then the synced store of one new
// object (a store request answered, the object durable) and of a burst of new
// objects queued together, against their peer in the same run: appending a
// record of the same size to a file and syncing it ("store_to_append_fsync",
// per object).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/exf.h"
#include "framework/omthread.h"
#include "fsawin32/cfileaccessfactory.h"
#include "osswin32/cosservicemgr.h"
#include "pla/cclassclass.h"
#include "pla/cpersistencemgr.h"
#include "pla/cstoragehandler.h"
#include "plai/caccesssynch.h"
#include "plai/ireceivedatacb.h"
#include "platform/eventflag.h"
#include "platform/manualtick.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/csimpleattribute.h"
#include "seri/cstringbufferwriter.h"
#include "seri/icomplextype.h"
#include "seri/isercontext.h"
#include "support/iterations.h"

namespace {

// Stays below 65,536, because object ids are uint16_t: the load benchmark casts 1 to 10,000 to
// that type, and a larger count would wrap to ids already used.
constexpr int kObjects = 10000;
// A file-scope object, so it exists before main and before the first call of store(). The Store is
// a function-local static built later, so it is destroyed first and its teardown still finds this
// service.
OSSWin32::COSServiceMGR gService;

class BenchObject : public SERI::IComplexType {
public:
    const char* getClassName() override { return "BenchObject"; }
    // Each attribute holds a pointer to a member, so one description serves both directions: a
    // store reads the members through it, a load writes them.
    void describeAttributes(SERI::ISerContext& context) override {
        SERI::CSimpleAttribute<int32_t> v("Value", &value, true);
        context.addSimpleAttribute(v);
        SERI::CSimpleAttribute<std::string> t("Text", &text, true);
        context.addSimpleAttribute(t);
    }
    uint16_t getObjectId() override { return id; }
    void setObjectId(uint16_t i) override { id = i; }
    uint16_t id = 0;
    int32_t value = 0;
    std::string text;
};

// Collects the answers of one batch of requests. The benchmark thread sets expected, queues the
// requests and waits on flag; the persistence thread answers through the callbacks, and the last
// answer raises the flag.
class Counting : public PLAI::IReceiveDataCB {
public:
    // An answer that brings data counts as success; failures are counted in onResult alone.
    void onDataReceived(SERI::IComplexType*) override { done(); }
    void onResult(int32_t r) override {
        if (r != PLAI::eResultSuccess) failed.fetch_add(1);
        done();
    }
    // fetch_add returns the old count, hence the + 1: with expected = 20 the twentieth answer sees
    // 19 + 1 == 20 and signals. One answer alone can meet the equality, so the flag is raised once
    // per batch.
    void done() {
        std::lock_guard<std::mutex> lock(signalling);
        if (answered.fetch_add(1) + 1 == expected) flag.signal();
    }
    // The waiter can wake while done() is still inside flag.signal() on the other thread. Taking
    // the mutex here holds destruction back until done() has let go of it; without that the flag
    // could vanish under the signalling thread.
    ~Counting() { std::lock_guard<std::mutex> lock(signalling); }
    std::mutex signalling;
    std::atomic<int> answered{0};
    std::atomic<int> failed{0};
    // Not atomic: it has to be set before the first request is queued, as answers may arrive at
    // once.
    int expected = 0;
    platform::EventFlag flag;
};

// The environment that all benchmarks of this program share: a temporary directory with its
// catalogue file, the persistence thread and manager, and the objects to store. The destructor
// takes it down in roughly the reverse order of construction.
struct Store {
    platform::ManualTick tick;
    std::string root;
    OMThread* thread = nullptr;
    std::unique_ptr<PLA::CPersistenceMGR> manager;
    // Requests carry pointers to these elements, so the vector must not be resized while a request
    // is pending.
    std::vector<BenchObject> objects;

    Store() {
        // mkdtemp replaces the X characters in place, so this has to be a writable array, not a
        // pointer to a literal.
        char dir[] = "/tmp/pla_benchXXXXXX";
        root = mkdtemp(dir);
        ::mkdir((root + "/AppData").c_str(), 0700);
        tick.install();
        EXF::initialize(10, 100, true);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(root + "/prog"));
        std::vector<PLA::IClassClass*> classes{
            new PLA::CClassClass(nullptr, 3, "BenchObject", "Bench.oba", "B_", ".xml")};
        PLA::CStorageHandler::CCatalogLoader loader(&classes);
        std::string xml = "<root>\r\n";
        {
            // The inner block ends the streamer and the writer, both working on xml, before the
            // closing tag is appended.
            SERI::CStringBufferWriter writer(&xml, nullptr, INT_MAX);
            SERI::CObj2XMLENVStreamer s(&writer, nullptr);
            s.streamComplexType(&loader);
            s.flush();
        }
        xml += "</root>\r\n";
        delete classes[0];
        // The temporary stream closes at the end of the statement, so the catalogue is complete on
        // disk before the manager is created.
        std::ofstream(root + "/AppData/EmulatorCorvane612_V34.24.20_1.xml") << xml;
        thread = new OMThread("PLA");
        thread->start();
        manager = std::make_unique<PLA::CPersistenceMGR>();
        manager->setThread(thread);
        manager->doCreateSubSystem();
        objects.resize(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            objects[i].value = i;
            objects[i].text = "object number " + std::to_string(i);
        }
    }
    ~Store() {
        // The manager was given the thread, so it goes before the thread is destroyed.
        manager.reset();
        thread->destroyThread();
        FSAI::IAbstractFactory::deleteInstance();
        EXF::end();
        tick.uninstall();
        std::system(("rm -rf '" + root + "'").c_str());
    }
    double fileSize() {
        struct stat st {};
        return ::stat((root + "/AppData/Bench.oba").c_str(), &st) == 0 ? static_cast<double>(st.st_size) : 0.0;
    }
};

// Built on the first call, which each benchmark makes ahead of its loop, so the setup is not
// timed.
Store& store() {
    static Store s;
    return s;
}

void BM_StoreObjects(benchmark::State& state) {
    Store& s = store();
    for (auto _ : state) {
        Counting cb;
        cb.expected = kObjects;
        // Only queues the request. The object and cb are passed by address and must outlive the
        // answer, which the wait below ensures.
        for (auto& o : s.objects) s.manager->storeObject(&o, &cb);
        cb.flag.wait();
        if (cb.failed.load()) state.SkipWithError("a store failed");
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["archive_bytes"] = s.fileSize();
}
// Real time is used because the storing happens on the persistence thread, whose work the
// benchmark thread's CPU time would not show.
BENCHMARK(BM_StoreObjects)->Iterations(bench::iterations(3))->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LoadObjects(benchmark::State& state) {
    Store& s = store();
    BenchObject o;
    for (auto _ : state) {
        // Asks for ids 1 to 10,000, so the objects must have been stored before; BM_StoreObjects
        // is registered first.
        for (int i = 1; i <= kObjects; ++i) {
            o.id = static_cast<uint16_t>(i);
            if (!s.manager->loadObject(o)) state.SkipWithError("a load failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["archive_bytes"] = s.fileSize();
}
BENCHMARK(BM_LoadObjects)->Iterations(bench::iterations(3))->UseRealTime()->Unit(benchmark::kMillisecond);

// Must be a multiple of each burst size passed to BM_StoreNewObjects, as a partial last burst
// would index past the end of the fresh objects: 200 gives 200 bursts of 1 or 10 bursts of 20.
constexpr int kSyncedStores = 200;
// Set by BM_AppendFsync and read by BM_StoreNewObjects, so the append has to run first; 0 means
// not measured.
double gAppendFsyncSeconds = 0;  // per record

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AppendFsync(benchmark::State& state) {
    Store& s = store();
    // About the archive's record of one bench object.
    const std::size_t length = 64;
    const std::string record(length, 'r');
    const std::string path = s.root + "/AppData/peer.bin";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSyncedStores; ++i) {
            // A short write counts as a failure too, and the sync runs only after a complete
            // write. Each record gets its own fsync, so no cost is shared between records.
            if (::write(fd, record.data(), record.size()) != ssize_t(record.size()) || ::fsync(fd) != 0)
                state.SkipWithError("append failed");
        }
        seconds += secondsSince(start);
    }
    ::close(fd);
    gAppendFsyncSeconds = seconds / double(state.iterations() * kSyncedStores);
    state.counters["us_per_record"] = gAppendFsyncSeconds * 1e6;
    state.counters["record_bytes"] = double(length);
}
BENCHMARK(BM_AppendFsync)->Iterations(bench::iterations(1))->UseRealTime()->Unit(benchmark::kMillisecond);

// New objects stored in bursts of state.range(0) requests, each burst waited for.
void BM_StoreNewObjects(benchmark::State& state) {
    Store& s = store();
    const int burst = static_cast<int>(state.range(0));
    std::vector<BenchObject> fresh(kSyncedStores);
    double seconds = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            fresh[i].value = static_cast<int32_t>(i);
            fresh[i].text = "new object " + std::to_string(i);
        }
        // The clock starts after the texts are built, so string formatting stays out of the time.
        const auto start = std::chrono::steady_clock::now();
        for (int first = 0; first < kSyncedStores; first += burst) {
            Counting cb;
            cb.expected = burst;
            for (int i = first; i < first + burst; ++i) s.manager->storeObject(&fresh[i], &cb);
            cb.flag.wait();
            if (cb.failed.load()) state.SkipWithError("a store failed");
        }
        seconds += secondsSince(start);
    }
    const double perObject = seconds / double(state.iterations() * kSyncedStores);
    state.counters["us_per_object"] = perObject * 1e6;
    // Without a measured append the ratio is left out instead of dividing by zero. For example, 3
    // ms per object against 2 ms per record gives 1.5.
    if (gAppendFsyncSeconds > 0) state.counters["store_to_append_fsync"] = perObject / gAppendFsyncSeconds;
}
BENCHMARK(BM_StoreNewObjects)
    ->Arg(1)
    ->Arg(20)
    ->Iterations(bench::iterations(1))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
