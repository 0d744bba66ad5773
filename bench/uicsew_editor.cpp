// bench-deps: uicsew uif peg msbi pari mmu ossi osswin32 framework tcsi msgi
// The stitch editor's apply step on a path of 2000 points with triple stitches and wide lateral
// moves: the copy prepared for sewing (triples expanded, long stitches split, feed centres) and
// the two readers' document texts, as applying builds them, against writing the same number of
// action elements with snprintf into a string in a plain loop, measured first ("x_snprintf").
// And one draw of the same path in "EditorView" (320 pixels per 9 mm, grid, band, markers) into a
// 400 x 400 widget of the headless frame, one frame per iteration ("fps").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "support/benchthreads.h"
#include "support/framebench.h"
#include "support/headlesskit.h"
#include "uicsew/cuicsewapp.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicsew/cuistitcheditor.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"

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

class BenchSewApp : public UICSew::CUICSewApp {
public:
    BenchSewApp() : CUICSewApp(nullptr, "BenchSewApp") {}
};

void BM_DrawInTheEditorView(benchmark::State& state) {
    bench::startFramework();
    bench::WorkingThread ui("WinThread", 21);
    ui.run([&] {
        bench::HeadlessKit kit;
        auto* app = new BenchSewApp();
        auto* editor = new CUIStitchEditor(app);
        editor->retain();
        for (const Point* p = path(); p != nullptr;) {
            editor->addPoint(p->x % 9000, p->y);
            const Point* next = p->next;
            delete p;
            p = next;
        }
        editor->widthLockModel()->setValue(9);
        UICSew::CUICSewStitchView* view = UICSew::CUICSewStitchView::get("EditorView");
        view->mapping.setRangePair(320, 9000);
        view->highlightMode = 1;
        view->showNeedlePosition = true;
        view->stitchColor.setPacked(0xF0F0F0);
        view->highlightColor.setPacked(0x1414FF);
        view->gridColor = UIF::CUIFColor(255, 255, 255, 220);
        auto* panel = new UIF::CUIFPanel(200, 40, 400, 400, editor, 0, 0);
        panel->setStyleName("EditorView");
        panel->visualAspect(0)->fillColor().setPacked(0x202830);
        kit.manager.add(panel, true);
        kit.redraw();
        bench::measureFrames(state, [&] {
            kit.redraw();
            benchmark::DoNotOptimize(kit.screen.frameBuffer());
        });
        state.counters["points"] = static_cast<double>(editor->count());
        peg::PegThing::destroy(panel);
        UICSew::CUICSewStitchView::releaseAll();
        editor->release();
        delete app;
    });
}
BENCHMARK(BM_DrawInTheEditorView);

}  // namespace

BENCHMARK_MAIN();
