// bench-deps: uickelto2
// The embroidery screens' looks and bitmap getters: (a) every look applied as often as the
// widgets it serves to fresh widgets, in microseconds per screen, against writing as many
// fields into a plain struct array in the same run ("x_fields"); (b) the bitmap getter by name
// over the 367 names against a std::unordered_map lookup of the same names ("x_map"); (c) the
// compile time of the generated tables, in seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "peg/pegthing.h"
#include "uickelto2/cuiwinembroidery.h"
#include "uickelto2/uikelto2ebytables.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifpanel.h"
#include "support/iterations.h"

namespace {

using UICKelto2::CUIWinEmbroidery;

// Returns a double, so fractions of a microsecond survive; callers scale it to nanoseconds or
// seconds.
double microseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

// One widget per use of each look, of the kind the look serves.
std::vector<std::pair<UIF::CUIFWidget*, int32_t>> freshWidgets() {
    // The widgets are raw pointers that the caller must delete. A look with a servesCount of 3
    // gives three entries in a row, and one with 0 gives none.
    std::vector<std::pair<UIF::CUIFWidget*, int32_t>> widgets;
    for (uint16_t look = 0; look < UICKelto2::kEbyLookCount; ++look) {
        const std::string serves = UICKelto2::kEbyLookRows[look].serves;
        for (uint16_t n = 0; n < UICKelto2::kEbyLookRows[look].servesCount; ++n) {
            UIF::CUIFWidget* w = nullptr;
            // The order of the tests matters: a text that contains both "bar" and "button" gets a
            // bar graph, and one that contains neither gets a panel.
            if (serves.find("bar") != std::string::npos)
                w = new UIF::CUIFBarGraph(0, 0, 100, 30, nullptr, 0, 0);
            else if (serves.find("button") != std::string::npos)
                w = new UIF::CUIFActionButton(0, 0, 70, 65, 0, 0);
            else
                w = new UIF::CUIFPanel(0, 0, 130, 130, 0, 0);
            widgets.emplace_back(w, look);
        }
    }
    return widgets;
}

// The items the looks write for one screen.
size_t fieldsPerScreen() {
    // Each look counts its items once per widget served: 4 items for 3 widgets add 12.
    size_t fields = 0;
    for (uint16_t look = 0; look < UICKelto2::kEbyLookCount; ++look)
        fields += size_t{UICKelto2::kEbyLookRows[look].count} * UICKelto2::kEbyLookRows[look].servesCount;
    return fields;
}

// Takes the values of one look item. Only the text's pointer is stored, not its characters.
struct PlainField {
    uint8_t state;
    uint8_t op;
    int16_t value;
    uint32_t colour;
    int16_t place[5];
    const char* text;
};

// While this is 0, BM_LooksOfOneScreen leaves x_fields out.
double fieldsUs = 0;  // the plain fields, measured first

void BM_PlainFields(benchmark::State& state) {
    const size_t count = fieldsPerScreen();
    std::vector<PlainField> fields(count);
    double totalUs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Runs on across all looks and uses. fieldsPerScreen() sums the same products, so i ends
        // exactly at count and never passes the vector's end.
        size_t i = 0;
        for (uint16_t look = 0; look < UICKelto2::kEbyLookCount; ++look) {
            // A look's items lie side by side in kEbyLookItems: with first = 10 and count = 3 they
            // are items 10, 11 and 12. They are copied again for each widget served.
            const UICKelto2::TableLookRow& row = UICKelto2::kEbyLookRows[look];
            for (uint16_t n = 0; n < row.servesCount; ++n)
                for (uint16_t k = row.first; k < row.first + row.count; ++k) {
                    const UICKelto2::TableLookItem& item = UICKelto2::kEbyLookItems[k];
                    PlainField& f = fields[i++];
                    f.state = item.state;
                    f.op = static_cast<uint8_t>(item.op);
                    f.value = item.value;
                    f.colour = item.colour;
                    f.place[0] = item.place.horizontal;
                    f.place[1] = item.place.xOffset;
                    f.place[2] = item.place.vertical;
                    f.place[3] = item.place.yOffset;
                    f.place[4] = item.place.clip;
                    f.text = item.text;
                }
        }
        // Keeps the compiler from dropping writes that nothing reads back.
        benchmark::DoNotOptimize(fields.data());
        benchmark::ClobberMemory();
        totalUs += microseconds(start);
    }
    fieldsUs = totalUs / static_cast<double>(state.iterations());
    state.counters["us"] = fieldsUs;
    state.counters["fields"] = static_cast<double>(count);
}
// Registered ahead of BM_LooksOfOneScreen, since benchmarks run in order of registration and that
// one divides by fieldsUs.
BENCHMARK(BM_PlainFields)->Iterations(bench::iterations(200));

void BM_LooksOfOneScreen(benchmark::State& state) {
    double totalUs = 0;
    size_t calls = 0;
    for (auto _ : state) {
        // Each pass needs widgets that no look has touched yet. Making and deleting them is kept
        // out of the benchmark's time by the pauses, and out of totalUs because its clock spans
        // just the applyLook() loop.
        state.PauseTiming();
        std::vector<std::pair<UIF::CUIFWidget*, int32_t>> widgets = freshWidgets();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [widget, look] : widgets) CUIWinEmbroidery::applyLook(widget, look);
        totalUs += microseconds(start);
        // One call per widget, so this equals the sum of servesCount over all looks.
        calls = widgets.size();
        state.PauseTiming();
        for (const auto& entry : widgets) delete entry.first;
        state.ResumeTiming();
    }
    const double us = totalUs / static_cast<double>(state.iterations());
    state.counters["us"] = us;
    state.counters["calls"] = static_cast<double>(calls);
    if (fieldsUs > 0) state.counters["x_fields"] = us / fieldsUs;
}
BENCHMARK(BM_LooksOfOneScreen)->Iterations(bench::iterations(50));

double mapNs = 0;  // the map lookups, measured first

void BM_MapLookupOfTheNames(benchmark::State& state) {
    std::unordered_map<std::string_view, int32_t> map;
    // The keys are views of the table's own strings, so the map copies no text. It is filled once,
    // before any time is taken.
    for (uint16_t i = 0; i < UICKelto2::kEbyBitmapCount; ++i) map.emplace(UICKelto2::kEbyBitmapNames[i], i);
    double totalNs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (uint16_t i = 0; i < UICKelto2::kEbyBitmapCount; ++i)
            benchmark::DoNotOptimize(map.find(UICKelto2::kEbyBitmapNames[i]));
        totalNs += microseconds(start) * 1000.0;
    }
    // Divided by the passes and then by the names: with 367 names, two passes of 7340 ns each give
    // 14680 / 2 / 367 = 20 ns a name.
    mapNs = totalNs / static_cast<double>(state.iterations()) / UICKelto2::kEbyBitmapCount;
    state.counters["ns_per_name"] = mapNs;
}
BENCHMARK(BM_MapLookupOfTheNames)->Iterations(bench::iterations(2000));

void BM_BitmapGetterByName(benchmark::State& state) {
    // One untimed call for every name, so that whatever a first call costs stays out of the timed
    // loop.
    for (uint16_t i = 0; i < UICKelto2::kEbyBitmapCount; ++i) CUIWinEmbroidery::bitmap(UICKelto2::kEbyBitmapNames[i]);
    double totalNs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (uint16_t i = 0; i < UICKelto2::kEbyBitmapCount; ++i)
            benchmark::DoNotOptimize(CUIWinEmbroidery::bitmap(UICKelto2::kEbyBitmapNames[i]));
        totalNs += microseconds(start) * 1000.0;
    }
    const double ns = totalNs / static_cast<double>(state.iterations()) / UICKelto2::kEbyBitmapCount;
    state.counters["ns_per_name"] = ns;
    // Both figures are nanoseconds per name over the same table, so the ratio needs no scaling;
    // above 1 the getter is slower than the map.
    if (mapNs > 0) state.counters["x_map"] = ns / mapNs;
}
BENCHMARK(BM_BitmapGetterByName)->Iterations(bench::iterations(2000));

// The generated tables compiled once on their own, as the build compiles them without its
// cache.
void BM_CompileTheTables(benchmark::State& state) {
    // The source folder and the tables' path are joined to their neighbours as adjacent literals,
    // so both macros must expand to string literals. The object goes to /dev/null, and -c stops
    // before linking.
    const std::string command =
        std::string(TQX_CXX) + " -std=c++20 -O2 -I" TQX_SOURCE_DIR "/src/ui -c " TQX_EBY_TABLES " -o /dev/null";
    double totalS = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The measured time includes starting the shell and the compiler. A nonzero status marks
        // the row as failed, so a compile that broke off early does not pass for a quick one.
        if (std::system(command.c_str()) != 0) state.SkipWithError("the tables did not compile");
        totalS += microseconds(start) / 1e6;
    }
    state.counters["s"] = totalS / static_cast<double>(state.iterations());
}
// Three passes are fixed because each one runs a whole compiler.
BENCHMARK(BM_CompileTheTables)->Iterations(bench::iterations(3))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
