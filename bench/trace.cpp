// bench-deps: tcs tcsi seri mmu osswin32 ossi bti platform framework fsai fsawin32
// Cost of a trace record: the test of a disabled level, and a record of four
// values encoded into a binary sink. Records into the stored log (a log writer
// per record, the log controller on its own thread writing "logData.log" in a
// temporary folder) against fwrite of the same bytes to a FILE* in the same
// run ("log_to_fwrite" is the ratio of the two rates; "log_bytes_to_fwrite" the
// same for the encoded bytes written into a log writer), and the decoding of a
// 128 KiB log into entries.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "osswin32/cosservicemgr.h"
#include "seri/cbinarybufferwriter.h"
#include "fatal/assertionfailed.h"
#include "framework/exf.h"
#include "framework/omthread.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "platform/eventflag.h"
#include "platform/manualtick.h"
#include "tcs/clogcontroller.h"
#include "tcs/clogwriter.h"
#include "tcs/ctracesourceadmin.h"
#include "tcs/tcsevents.h"
#include "tcsi/ctracewriter.h"
#include "tcsi/cpackagetrace.h"
#include "tcsi/ctracesource.h"
#include "tcsi/itracecontroller.h"
#include "support/iterations.h"

namespace {

// Connected: every record is encoded into the same byte string.
class Controller : public TCSI::ITraceController {
public:
    std::string bytes;
    MMU::CGenericRcPtr<BTI::ITypedWriter> getTraceSink() override {
        if (bytes.size() > (1u << 20)) bytes.clear();
        return MMU::CGenericRcPtr<BTI::ITypedWriter>(new SERI::CBinaryBufferWriter(&bytes, nullptr, 0));
    }
    void getUptime(uint32_t& s, uint32_t& ms) override {
        s = 12;
        ms = 345;
    }
    bool isConnected() override { return true; }
    void reportAssertion(uint32_t, const char*, int32_t) override {}
};

struct Setup {
    Setup() {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        setTraceController(&controller);
    }
    Controller controller;
};

Setup& setup() {
    static Setup* s = new Setup;
    return *s;
}

TCSI::CTraceSource gSource("BENCH", 3);

void BM_TraceDisabledLevel(benchmark::State& state) {
    setup();
    int32_t value = 0;
    for (auto _ : state) {
        if (gSource.isTraceEnabled(4)) {
            *gSource.getTraceWriter(4, 1) << "value " << value << " of " << 3.5;
        }
        benchmark::DoNotOptimize(++value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TraceDisabledLevel);

void BM_TraceEnabledRecord(benchmark::State& state) {
    Setup& s = setup();
    int32_t value = 0;
    for (auto _ : state) {
        if (gSource.isTraceEnabled(3)) {
            *gSource.getTraceWriter(3, 1) << "value " << value << " of " << 3.5;
        }
        ++value;
    }
    benchmark::DoNotOptimize(s.controller.bytes.data());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TraceEnabledRecord);

// The same records through a package's trace (its peer: the two above).
TCSI::CPackageTrace gPackage{"BENCH_PACKAGE", TCSI::TL_WARNING};

void BM_PackageTraceDisabledLevel(benchmark::State& state) {
    setup();
    int32_t value = 0;
    for (auto _ : state) {
        auto writer = gPackage.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << "value " << value << " of " << 3.5;
        benchmark::DoNotOptimize(++value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PackageTraceDisabledLevel);

void BM_PackageTraceEnabledRecord(benchmark::State& state) {
    Setup& s = setup();
    int32_t value = 0;
    for (auto _ : state) {
        auto writer = gPackage.writer(TCSI::TL_WARNING);
        if (BTI::ITypedWriter* w = writer.get()) *w << "value " << value << " of " << 3.5;
        ++value;
    }
    benchmark::DoNotOptimize(s.controller.bytes.data());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PackageTraceEnabledRecord);

// A temporary working folder with the file facade on it.
struct Folder {
    Folder() {
        char pattern[] = "/tmp/tqx_bench_trace_XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directories(root + "/AppData");
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(root + "/tqx"));
        working = static_cast<FSAWin32::CFileAccessFactory*>(FSAI::IAbstractFactory::getInstance())->workingFolder();
    }
    ~Folder() {
        FSAI::IAbstractFactory::deleteInstance();
        std::filesystem::remove_all(root);
    }
    std::string root;
    std::string working;
};

// A drain event flushes the log, as the trace controller's drain does; the
// first drain after the expected number of bytes were taken signals (the
// records sent before the drain are taken before it, and the log is left alone
// once it signalled).
class CountingLog : public TCS::CLogController {
public:
    using CLogController::CLogController;
    int takeEvent(IExfEvent* event) override {
        if (!event->isTypeOf(TCS::evTCSDrain_id)) return CLogController::takeEvent(event);
        flush();
        if (!signalled && getTakenBytes() >= expected.load()) {
            signalled = true;
            done.signal();
        }
        return 0;
    }
    bool signalled = false;
    std::atomic<uint64_t> expected{~0ull};
    platform::EventFlag done;
};

// Like the trace controller's drain: what waits in memory goes to the file.
void drain(CountingLog& log) {
    auto* event = new TCS::evTCSDrain;
    if (!log.send(event)) delete event;
}

double gLogRate = 0;
double gLogBytesRate = 0;

double rateOf(int64_t items, std::chrono::steady_clock::time_point start) {
    return static_cast<double>(items) / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The bytes of the record the log benchmarks write.
std::string encodedRecord() {
    std::string bytes;
    TCSI::CTraceWriter record(gSource.getId(), 3, 1,
                              TCSI::CTraceWriter::Sink(new SERI::CBinaryBufferWriter(&bytes, nullptr, 0)));
    record << "value " << 1234 << " of " << 3.5;
    return bytes;
}

// Runs write(log, record's bytes) once per iteration against a log on its own
// thread, each writing the record, and answers the records per second until the
// log has taken them all.
template <typename Write>
double storedLogRate(benchmark::State& state, Write write) {
    setup();
    Folder folder;
    platform::ManualTick tick;
    tick.install();
    EXF::initialize(10, 100, true);
    auto* worker = new OMThread("TCS");
    worker->start();
    TCS::CTraceSourceAdmin admin;
    double rate = 0;
    {
        CountingLog log(&admin, worker);
        log.startBehavior();
        const int64_t total = state.max_iterations;
        const std::string one = encodedRecord();
        log.expected.store(static_cast<uint64_t>(total) * one.size());
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) write(log, one);
        drain(log);
        log.done.wait();
        rate = rateOf(total, start);
        state.SetItemsProcessed(state.iterations());
    }
    worker->destroyThread();
    EXF::end();
    tick.uninstall();
    return rate;
}

void BM_StoredLogRecord(benchmark::State& state) {
    int32_t value = 1234;
    gLogRate = storedLogRate(state, [&value](CountingLog& log, const std::string&) {
        TCSI::CTraceWriter record(gSource.getId(), 3, 1, TCSI::CTraceWriter::Sink(new TCS::CLogWriter(&log)));
        record << "value " << value << " of " << 3.5;
    });
}
BENCHMARK(BM_StoredLogRecord)->Iterations(bench::iterations(200000))->UseRealTime();

// The log path alone: the encoded bytes of the same record written into a
// log writer per record.
void BM_StoredLogBytes(benchmark::State& state) {
    gLogBytesRate = storedLogRate(state, [](CountingLog& log, const std::string& one) {
        TCS::CLogWriter writer(&log);
        writer.writeRaw(one.data(), static_cast<int32_t>(one.size()));
    });
}
BENCHMARK(BM_StoredLogBytes)->Iterations(bench::iterations(200000))->UseRealTime();

// The peer: the same record bytes written with fwrite.
void BM_StoredLogRecordFwrite(benchmark::State& state) {
    setup();
    Folder folder;
    const std::string bytes = encodedRecord();
    FILE* file = std::fopen((folder.working + "/logData.log").c_str(), "ab");
    const int64_t total = state.max_iterations;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    const double rate = rateOf(total, start);
    state.SetItemsProcessed(state.iterations());
    state.counters["log_to_fwrite"] = gLogRate / rate;
    state.counters["log_bytes_to_fwrite"] = gLogBytesRate / rate;
}
BENCHMARK(BM_StoredLogRecordFwrite)->Iterations(bench::iterations(200000))->UseRealTime();

// Decoding a 128 KiB log into entries.
void BM_DecodeStoredLog(benchmark::State& state) {
    setup();
    std::string bytes;
    for (int32_t value = 0; bytes.size() < 131072; ++value) {
        TCSI::CTraceWriter record(gSource.getId(), 3, 1,
                                  TCSI::CTraceWriter::Sink(new SERI::CBinaryBufferWriter(&bytes, nullptr, 0)));
        record << "value " << value << " of " << 3.5;
    }
    TCS::CTraceSourceAdmin admin;
    for (auto _ : state) {
        std::vector<TCSI::CTraceLogEntry> entries;
        TCS::CLogController::decode(bytes, admin, entries);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeStoredLog);

}  // namespace

BENCHMARK_MAIN();
