// bench-deps: tcsi seri mmu osswin32 ossi bti platform
// Cost of a trace record: the test of a disabled level, and a record of four
// values encoded into a binary sink.
#include <benchmark/benchmark.h>

#include <string>

#include "osswin32/cosservicemgr.h"
#include "seri/cbinarybufferwriter.h"
#include "fatal/assertionfailed.h"
#include "tcsi/cpackagetrace.h"
#include "tcsi/ctracesource.h"
#include "tcsi/itracecontroller.h"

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
constinit TCSI::CPackageTrace gPackage{"BENCH_PACKAGE", TCSI::TL_WARNING};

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

}  // namespace

BENCHMARK_MAIN();
