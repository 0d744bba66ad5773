// bench-deps: uicsew
// The stitch editor's apply step on a path of 2000 points with triple stitches and wide lateral
// moves: the copy prepared for sewing (triples expanded, long stitches split, feed centres) and
// the two readers' document texts, as applying builds them, against writing the same number of
// action elements with snprintf into a string in a plain loop, measured first ("x_snprintf").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "uicsew/cuistitcheditor.h"

namespace {

using UICSew::CUIStitchEditor;
using Point = CUIStitchEditor::CEditorPoint;

double gPlainNs = 0;
size_t gActions = 0;

// A zigzag growing sideways every 50 points, every tenth stitch a triple one.
Point* path() {
    Point* first = nullptr;
    Point* last = nullptr;
    for (int32_t i = 0; i < 2000; ++i) {
        const int32_t x = (i % 2 == 0 ? -3000 : 3000) + (i / 50 % 2 == 0 ? 0 : 12000);
        auto* p = new Point(x, i * 700, i % 10 == 9 ? uint32_t{Point::kTriple} : 0u);
        if (last == nullptr)
            first = p;
        else
            last->next = p;
        last = p;
    }
    return first;
}

size_t countActions(const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("TYPE='Action'"); at != std::string::npos; at = text.find("TYPE='Action'", at + 1)) ++n;
    return n;
}

void BM_PlainSnprintf(benchmark::State& state) {
    Point* first = path();
    Point* prepared = CUIStitchEditor::preparedForSewing(first);
    gActions = countActions(CUIStitchEditor::CUSPReader::document(prepared, false));
    Point::deleteChain(prepared);
    Point::deleteChain(first);
    const auto start = std::chrono::steady_clock::now();
    int64_t rounds = 0;
    for (auto _ : state) {
        std::string text;
        char element[160];
        for (size_t i = 0; i < gActions; ++i) {
            const int n = std::snprintf(element, sizeof element,
                                        "<Element TYPE='Action'><X>%f</X><Y>%f</Y><FFX>%f</FFX></Element>",
                                        static_cast<double>(i % 7) * 0.5, 0.7, static_cast<double>(i % 3) * 1.08);
            text.append(element, static_cast<size_t>(n));
        }
        benchmark::DoNotOptimize(text.data());
        ++rounds;
    }
    gPlainNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
               static_cast<double>(rounds);
    state.counters["actions"] = static_cast<double>(gActions);
}
BENCHMARK(BM_PlainSnprintf);

void BM_ApplyToSewing(benchmark::State& state) {
    Point* first = path();
    const auto start = std::chrono::steady_clock::now();
    int64_t rounds = 0;
    for (auto _ : state) {
        Point* copy = CUIStitchEditor::preparedForSewing(first);
        const CUIStitchEditor::CUSPReader forBus(copy);
        const CUIStitchEditor::CUSPReader forController(copy);
        benchmark::DoNotOptimize(forBus.text().data());
        benchmark::DoNotOptimize(forController.text().data());
        Point::deleteChain(copy);
        ++rounds;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(rounds);
    if (gPlainNs > 0) state.counters["x_snprintf"] = ns / gPlainNs;
    Point::deleteChain(first);
}
BENCHMARK(BM_ApplyToSewing);

}  // namespace

BENCHMARK_MAIN();
