// bench-deps: uiceby uicutil uepi pla seri fsawin32 fsai framework osswin32 platform
// Thread charts: mapping 100 stop layers to the nearest of 500 threads through the thread list,
// against a plain nearest-colour loop over the same colours in the same run; and loading a
// 500-line chart through the archive stream byte by byte, against one bulk read of the member
// and a split into lines and fields. The second benchmark of each pair reports the ratio of
// the two times (above 1: the thread list is slower).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "fsawin32/cfileaccessfactory.h"
#include "osswin32/cosservicemgr.h"
#include "pla/czipfilehandler.h"
#include "seri/ifilecontainer.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "uiceby/cuicebythreadbrand.h"
#include "uiceby/iuiebythreaddesign.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "support/iterations.h"

namespace {

// Both the chart's line count and the number every load is checked against.
constexpr int kThreads = 500;
constexpr int kLayers = 100;
// Constructed before main(), and so before the Fixture, which is built at first use.
OSSWin32::COSServiceMGR gService;

struct Colour {
    int red, green, blue;
};

// Thread data held in plain members. The name is not kept: setName() drops it and getName()
// returns an empty text. Pointers from getBrand() and getNumber() last only until the matching
// setter changes the string.
class Thread : public UEPI::IThreadData {
public:
    unsigned char getBlue() override { return blue; }
    unsigned char getGreen() override { return green; }
    unsigned char getRed() override { return red; }
    const char* getBrand() override { return brand.c_str(); }
    const char* getNumber() override { return number.c_str(); }
    const char* getName() override { return ""; }
    void setBlue(unsigned char v) override { blue = v; }
    void setGreen(unsigned char v) override { green = v; }
    void setRed(unsigned char v) override { red = v; }
    void setBrand(const char* t) override { brand = t; }
    void setNumber(const char* t) override { number = t; }
    void setName(const char*) override {}
    unsigned char red = 0, green = 0, blue = 0;
    std::string brand, number;
};

// A stop layer reduced to its thread: the extent is empty, and each call for stitches makes a new
// iterator with nothing in it.
class Layer : public UEPI::IStopLayer {
public:
    void clear() override {}
    UEPI::CUepRect getExtent(bool) override { return {}; }
    UEPI::CStitchIteratorAccess getStitchIterator() override {
        return UEPI::CStitchIteratorAccess(new UEPI::CSimpleStitchIterator());
    }
    UEPI::IThreadData* getThreadData() override { return &thread; }
    Thread thread;
};

// The design side that the thread list works on, reduced to one design whose layers start at index
// 0. Callbacks are ignored, so nobody is told when a layer's thread changes.
class Design : public UICEby::IUIEbyThreadDesign {
public:
    int32_t getStopLayerCount() override { return static_cast<int32_t>(layers.size()); }
    // The index is not checked and must lie below getStopLayerCount(). The address points into the
    // vector, so layers must not be resized while anyone holds it.
    UEPI::IStopLayer* getStopLayer(int32_t i) override { return &layers[static_cast<size_t>(i)]; }
    int32_t getStopLayerIndex() override { return 0; }
    // Copies colour, brand and number into the layer's own thread and keeps no pointer to the
    // source. The name is not carried over.
    void setStopLayerThread(UEPI::IStopLayer* layer, UEPI::IThreadData* thread) override {
        UEPI::IThreadData* to = layer->getThreadData();
        to->setRed(thread->getRed());
        to->setGreen(thread->getGreen());
        to->setBlue(thread->getBlue());
        to->setBrand(thread->getBrand());
        to->setNumber(thread->getNumber());
    }
    int32_t getDesignCount() override { return 1; }
    int32_t getSelectedDesignIndex() override { return -1; }
    int32_t getFirstStopLayerOfDesign(int32_t) override { return 0; }
    void addDesignCB(UICEby::IUIEbyDesignCB*) override {}
    void removeDesignCB(UICEby::IUIEbyDesignCB*) override {}
    std::vector<Layer> layers;
};

// Advances x, modulo 2^32, and cuts the colour from its upper three bytes; the lowest bits of such
// a generator repeat after short periods. From x = 7 the next state is 3429651764, which gives red
// 85, green 108, blue 204.
Colour colourOf(uint32_t& x) {
    x = x * 1103515245u + 12345u;
    return {static_cast<int>((x >> 8) & 0xFF), static_cast<int>((x >> 16) & 0xFF), static_cast<int>((x >> 24) & 0xFF)};
}

struct Fixture {
    std::string root;
    std::unique_ptr<PLA::CZIPFileHandler> handler;
    Design design;
    UICEby::CUICEbyThreadBrand* brand = nullptr;
    std::vector<Colour> threads;
    std::vector<Colour> layers;
    // Seconds per pass, left here by the first benchmark of each pair for the second to divide.
    // They stay 0 if the first did not run, and the ratio is then 0 too.
    double mapSeconds = 0;
    double loadSeconds = 0;

    Fixture() {
        char dir[] = "/tmp/uiceby_threadsXXXXXX";
        // mkdtemp() writes the final name over the XXXXXX, so dir has to be a writable array and
        // not a pointer to a literal.
        root = mkdtemp(dir);
        ::mkdir((root + "/AppData").c_str(), 0700);
        // A fixed seed gives the same threads and layers in every run, which keeps runs
        // comparable. The layers continue the sequence where the threads stop.
        uint32_t x = 7;
        std::string chart;
        for (int i = 0; i < kThreads; ++i) {
            const Colour c = colourOf(x);
            threads.push_back(c);
            // Seven fields, the fourth empty. The first line is "1000,Bench 40,Colour
            // 0,,85,108,204".
            chart += std::to_string(1000 + i) + ",Bench 40,Colour " + std::to_string(i) + ",," + std::to_string(c.red) +
                     "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "\r\n";
        }
        for (int i = 0; i < kLayers; ++i) layers.push_back(colourOf(x));
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before zip reads it.
        std::ofstream(root + "/AppData/Bench 40.tch", std::ios::binary) << chart;
        const std::string cmd =
            "cd '" + root + "/AppData' && zip -q EmbroideryThreadCharts.zip 'Bench 40.tch' && rm 'Bench 40.tch'";
        if (std::system(cmd.c_str()) != 0) std::abort();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(root + "/prog"));
        handler = std::make_unique<PLA::CZIPFileHandler>();
        // Sized once, before the brand gets the design, so the layers' addresses stay put.
        design.layers.resize(kLayers);
        brand = new UICEby::CUICEbyThreadBrand(&design);
        brand->create();
        // The count is checked straight after create(), so the chart must be loadable by then: the
        // archive, the file factory and the zip handler all have to come first.
        if (brand->getThreadList()->threadCount() != kThreads) std::abort();
    }
    // Takes things down in the reverse order of their making: the brand, the zip handler, the
    // factory, and last the folder with the archive.
    ~Fixture() {
        brand->terminate();
        handler.reset();
        FSAI::IAbstractFactory::deleteInstance();
        std::system(("rm -rf '" + root + "'").c_str());
    }
    // setStopLayerThread() overwrites a layer's colour, so without this a later pass would start
    // from colours already taken from the chart. Brand and number are left as they are.
    void resetLayers() {
        for (int i = 0; i < kLayers; ++i) {
            Thread& t = design.layers[static_cast<size_t>(i)].thread;
            t.red = static_cast<unsigned char>(layers[static_cast<size_t>(i)].red);
            t.green = static_cast<unsigned char>(layers[static_cast<size_t>(i)].green);
            t.blue = static_cast<unsigned char>(layers[static_cast<size_t>(i)].blue);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_MapAllDesignStopLayers(benchmark::State& state) {
    Fixture& f = fixture();
    // This clock also runs through the paused parts. BM_PlainNearestColour is built the same way,
    // so both sides of the ratio carry the same reset cost.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        f.resetLayers();
        state.ResumeTiming();
        f.brand->getThreadList()->mapAllDesignStopLayers(false);
    }
    f.mapSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapAllDesignStopLayers)->Iterations(bench::iterations(200))->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PlainNearestColour(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<int> winners(kLayers);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        f.resetLayers();
        state.ResumeTiming();
        for (size_t l = 0; l < f.layers.size(); ++l) {
            const Colour& c = f.layers[l];
            // Starting at INT_MAX lets the first thread win at once. The strict comparison below
            // then keeps the earliest of equally near threads.
            int best = INT_MAX;
            for (size_t t = 0; t < f.threads.size(); ++t) {
                const Colour& d = f.threads[t];
                const int m = (d.red + c.red) / 2;
                const int dr = c.red - d.red, dg = c.green - d.green, db = c.blue - d.blue;
                // Red and blue are weighted by the mean red, green by a fixed 4. For c = (100, 50,
                // 0) and d = (200, 60, 10), m is 150 and the terms are 25859 + 400 + 241 = 26500.
                // The products stay below 50 million, well within int.
                const int distance = (((512 + m) * dr * dr) >> 8) + 4 * dg * dg + (((767 - m) * db * db) >> 8);
                if (distance < best) {
                    best = distance;
                    winners[l] = static_cast<int>(t);
                }
            }
        }
        benchmark::DoNotOptimize(winners.data());
    }
    const double plainSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                                static_cast<double>(state.iterations());
    state.counters["map_to_plain_ratio"] = f.mapSeconds / plainSeconds;
}
BENCHMARK(BM_PlainNearestColour)->Iterations(bench::iterations(200))->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_LoadChartByteByByte(benchmark::State& state) {
    Fixture& f = fixture();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) f.brand->getChartListModel()->setValue(0);  // opens and loads the chart
    f.loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
    // Checked after the loop, so a load that lost lines is reported as an error instead of as a
    // fast time.
    if (f.brand->getThreadList()->threadCount() != kThreads) state.SkipWithError("short chart");
}
BENCHMARK(BM_LoadChartByteByByte)->Iterations(bench::iterations(100))->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BulkReadAndSplit(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<char> buffer(64 * 1024);
    size_t lines = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Opened anew in each pass, so the time includes finding and unpacking the member, as
        // loading the chart does. The name is given in lower case although the file was zipped as
        // "Bench 40.tch".
        MMU::CGenericRcPtr<FSAI::IReader> reader =
            SERI::IFileContainer::CFactory::getInstance().open("EmbroideryThreadCharts.zip|bench 40.tch");
        std::string text;
        // A read of 0 bytes ends the loop, so a chart larger than the buffer is gathered in
        // several pieces.
        for (uint32_t n; (n = reader->read(buffer.data(), static_cast<uint32_t>(buffer.size()))) > 0;)
            text.append(buffer.data(), n);
        std::vector<std::vector<std::string>> rows;
        size_t at = 0;
        while (at < text.size()) {
            // Either character ends a piece. A CR LF pair therefore leaves an empty piece between
            // the two, which the end > at test skips. Text without a final line end still yields
            // its last line.
            size_t end = text.find_first_of("\r\n", at);
            if (end == std::string::npos) end = text.size();
            if (end > at) {
                std::vector<std::string> fields;
                size_t from = at;
                // A comma past this line's end stops the loop, and so does npos, being the largest
                // size_t. The field after the last comma is added separately below.
                for (size_t comma; (comma = text.find(',', from)) < end; from = comma + 1)
                    fields.push_back(text.substr(from, comma - from));
                fields.push_back(text.substr(from, end - from));
                // Shorter lines are dropped. The chart's lines have exactly seven fields, so the
                // row count must come to kThreads.
                if (fields.size() >= 7) rows.push_back(std::move(fields));
            }
            at = end + 1;
        }
        lines = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    const double bulkSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                               static_cast<double>(state.iterations());
    if (lines != kThreads) state.SkipWithError("short chart");
    state.counters["bytewise_to_bulk_ratio"] = f.loadSeconds / bulkSeconds;
}
BENCHMARK(BM_BulkReadAndSplit)->Iterations(bench::iterations(100))->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
