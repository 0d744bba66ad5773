// bench-deps: uicsew uici uif seri pari fsawin32 fsai framework osswin32 tcsi mmu msgi thm
// Loading the shipped sewing advice ("SewMuseGuide1.xml", twelve fabrics) into a new advice model
// from the working folder, one model per iteration, against parsing the same text with the XML
// environment parser alone in the same run; the second benchmark reports the ratio of the two
// ("load_x_parse": how many parses one load costs). The model and its techniques are message
// receivers, so both run on a working thread.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "seri/cxmlenvparser.h"
#include "support/benchthreads.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmuseguide.h"

namespace {

struct Advice {
    std::string root;
    std::string text;
    std::unique_ptr<bench::WorkingThread> ui;
    UICSew::CUICSewControl* control = nullptr;
    double loadSeconds = 0;
    double parseSeconds = 0;
};

// A working folder holding the shipped file, the framework and the UI thread with a sewing control.
Advice& advice() {
    static Advice* a = [] {
        auto* made = new Advice;
        char pattern[] = "/tmp/tqx-bench-museguide-XXXXXX";
        made->root = mkdtemp(pattern);
        std::filesystem::create_directories(made->root + "/AppData");
        std::filesystem::copy_file(TQX_SOURCE_DIR "/data/AppData/SewMuseGuide1.xml",
                                   made->root + "/AppData/SewMuseGuide1.xml");
        std::ifstream file(made->root + "/AppData/SewMuseGuide1.xml", std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        made->text = bytes.str();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(made->root + "/prog"));
        bench::startFramework();
        made->ui = std::make_unique<bench::WorkingThread>("WinThread", 21);
        made->ui->run([made] { made->control = new UICSew::CUICSewControl(); });
        return made;
    }();
    return *a;
}

void BM_LoadTheShippedAdviceIntoTheModel(benchmark::State& state) {
    Advice& a = advice();
    a.ui->run([&] {
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            auto* model = new UICSew::CUICSewMuseGuide(a.control);
            model->create();
            if (model->maximum() != 11.0f) state.SkipWithError("the advice did not load");
            model->terminate();  // the last release deletes it
        }
        a.loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(a.text.size()));
}
BENCHMARK(BM_LoadTheShippedAdviceIntoTheModel)->MinTime(0.5)->UseRealTime();

void BM_ParseTheSameTextOnly(benchmark::State& state) {
    Advice& a = advice();
    SERI::CXMLENVParser parser;
    if (parser.parse(a.text.data(), static_cast<int32_t>(a.text.size())) == nullptr) state.SkipWithError("parse");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(parser.parse(a.text.data(), static_cast<int32_t>(a.text.size())));
    a.parseSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                     static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(a.text.size()));
    // The load's time over the parse's, both of this run.
    if (a.loadSeconds > 0 && a.parseSeconds > 0) state.counters["load_x_parse"] = a.loadSeconds / a.parseSeconds;
}
BENCHMARK(BM_ParseTheSameTextOnly)->MinTime(0.5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
