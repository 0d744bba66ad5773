// bench-deps: uicsew uif peg msbi pari mmu ossi osswin32 framework tcsi msgi
// A combination of 2,000 stitches (20 zigzags of 100) drawn through a stitch view set up like the
// sewing screen's "CombiView" (needle followed, the current pattern highlighted 3 wide, relief,
// 54 pixels per 9 mm) into a 220 x 400 widget of the headless 800 x 480 frame, one frame per
// iteration ("fps" from the drawing thread's CPU time); against the same screen lines, mapped
// beforehand, drawn with the kit's line operation in a plain loop, measured first in the same run.
// "x_plain" is the plain loop's time over the view's (the goal is at least 0.5).
// The views and the combination are parameter receivers, so everything runs on a working thread.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "mmu/crcptr.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "support/benchthreads.h"
#include "support/framebench.h"
#include "support/headlesskit.h"
#include "support/zigzagstitches.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchsnapshotpattern.h"
#include "uicsew/cuicsewstitchview.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"

namespace {

using UICSew::CUICSewStitchView;

constexpr int32_t kPatterns = 20;
constexpr int32_t kStitchesPerPattern = 100;
constexpr uint32_t kStitch = 0xF0F0F0;
constexpr uint32_t kHighlight = (50u << 24) | 0x1414FF;

// 20 zigzags of 100 stitches, 6 mm wide, 0.1 mm a stitch: 200 mm along, of which the widget
// shows the first 60.
MMU::CRcPtr<MSBI::CSewCombinationStitches> combination2000() {
    return bench::zigzagCombination(kPatterns, kStitchesPerPattern, 6000, 100);
}

void configureLikeCombiView(CUICSewStitchView* view, UICSew::CUICSewStitchSnapshot* snapshot) {
    view->mode = 5;
    view->highlightMode = 1;
    view->frameStyle = 1;
    view->stitchColor.setPacked(kStitch);
    view->highlightColor.setPacked(kHighlight);
    view->mapping.setRangePair(54, 9000);
    view->centerOffsetY = 76;
    view->showNeedlePosition = true;
    view->iconMode = 2;
    view->highlightWidth = 3;
    view->setSnapshot(snapshot);
}

struct Line {
    int32_t x0, y0, x1, y1;
    uint32_t colour;
    int32_t width;
};

// The lines the view draws: every pattern's points through the view's mapping, those with an end
// inside the widget.
std::vector<Line> screenLines(UICSew::CUICSewStitchSnapshotCombination* combination, const CUICSewStitchView* view,
                              const peg::PegRectangle& client) {
    std::vector<Line> lines;
    auto inside = [&](int32_t x, int32_t y) {
        return x >= client.left && x <= client.right && y >= client.top && y <= client.bottom;
    };
    for (UICSew::CUICSewStitchSnapshotPattern* pattern : combination->patterns()) {
        std::vector<UICSew::CUICSewStitchSnapshotPattern::CStitchPoint> points;
        pattern->buildPoints(false, true, points);
        const bool current = pattern->patternIndex() == 0;
        for (size_t i = 1; i < points.size(); ++i) {
            int32_t x0 = points[i - 1].x;
            int32_t y0 = points[i - 1].y;
            int32_t x1 = points[i].x;
            int32_t y1 = points[i].y;
            view->mapping.mapToScreen(x0, y0);
            view->mapping.mapToScreen(x1, y1);
            if (inside(x0, y0) || inside(x1, y1))
                lines.push_back({x0, y0, x1, y1, current ? kHighlight : kStitch, current ? 3 : 1});
        }
    }
    return lines;
}

// The snapshot of the combination with its first pattern current, as the screen holds it.
UICSew::CUICSewStitchSnapshotCombination* snapshotOfCombination2000() {
    auto* combination = new UICSew::CUICSewStitchSnapshotCombination(nullptr);
    combination->create();
    combination->update(combination2000(), true);
    combination->setValue(0);
    return combination;
}

double gPlainNs = 0;

void BM_PlainLinesOfTheSameStitches(benchmark::State& state) {
    bench::startFramework();
    bench::WorkingThread ui("WinThread", 21);
    ui.run([&] {
        bench::HeadlessKit kit;
        auto* combination = snapshotOfCombination2000();
        auto* panel = new UIF::CUIFPanel(290, 40, 220, 400, combination, 0, 0);
        CUICSewStitchView* view = CUICSewStitchView::get("CombiView");
        configureLikeCombiView(view, combination);
        view->prepareMapping(panel, combination);
        const std::vector<Line> lines = screenLines(combination, view, panel->clientRect());
        state.counters["lines"] = static_cast<double>(lines.size());
        gPlainNs = bench::measureFrames(state, [&] {
            kit.screen.invalidate(bench::HeadlessKit::kFrame);
            kit.screen.beginDraw(panel);
            for (const Line& l : lines)
                kit.screen.line(panel, l.x0, l.y0, l.x1, l.y1, {l.colour, l.colour, peg::kFillNone}, l.width);
            kit.screen.endDraw();
            benchmark::DoNotOptimize(kit.screen.frameBuffer());
        });
        CUICSewStitchView::releaseAll();
        peg::PegThing::destroy(panel);
        static_cast<UIF::CUIFValueModel*>(combination)->release();
    });
}

void BM_CombinationThroughTheCombiView(benchmark::State& state) {
    bench::startFramework();
    bench::WorkingThread ui("WinThread", 21);
    ui.run([&] {
        bench::HeadlessKit kit;
        auto* combination = snapshotOfCombination2000();
        auto* panel = new UIF::CUIFPanel(290, 40, 220, 400, combination, 0, 0);
        panel->setStyleName("CombiView");
        panel->visualAspect(0)->fillColor().setPacked(0x202830);
        CUICSewStitchView* view = CUICSewStitchView::get("CombiView");
        configureLikeCombiView(view, combination);
        view->captureFocus(panel);
        kit.manager.add(panel, true);
        kit.redraw();
        // The highlighted pattern is there: some pixel of the widget is blue.
        bool drawn = false;
        for (int32_t y = 40; y < 440 && !drawn; ++y)
            for (int32_t x = 290; x < 510 && !drawn; ++x)
                drawn =
                    (kit.screen.scanLines()[y][x] & 0xFF) > 0xC0 && (kit.screen.scanLines()[y][x] & 0xFF00) < 0x8000;
        if (!drawn) {
            state.SkipWithError("the stitches were not drawn");
        } else {
            const double ns = bench::measureFrames(state, [&] {
                kit.redraw();
                benchmark::DoNotOptimize(kit.screen.frameBuffer());
            });
            if (gPlainNs > 0) state.counters["x_plain"] = gPlainNs / ns;
        }
        view->captureFocus(nullptr);
        peg::PegThing::destroy(panel);
        CUICSewStitchView::releaseAll();
        static_cast<UIF::CUIFValueModel*>(combination)->release();
    });
}

}  // namespace

BENCHMARK(BM_PlainLinesOfTheSameStitches);
BENCHMARK(BM_CombinationThroughTheCombiView);

BENCHMARK_MAIN();
