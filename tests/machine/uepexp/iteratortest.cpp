// Walking designs and stop layers, the moves the stitch iterator reports and
// its node surgery.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "support/tracecapture.h"
#include "testdesigns.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cdesigniterator.h"
#include "uepexp/cstitchiterator.h"
#include "uepexp/cstoplayeriterator.h"
#include "uepi/citeratoraccess.h"
#include "uepi/istitchcoord.h"

namespace uepexp_tests {

namespace {

using namespace UEPExp;
using uepexptest::Layers;
using uepexptest::Node;

using Move = std::tuple<int, int, int>;  // dx, dy, code

std::vector<Move> movesOf(UEPI::IStitchIterator& stitches) {
    std::vector<Move> moves;
    unsigned char dx = 0;
    unsigned char dy = 0;
    int code = 0;
    while (stitches.nextWithFlags(&dx, &dy, &code)) {
        moves.emplace_back(static_cast<signed char>(dx), static_cast<signed char>(dy), code);
    }
    return moves;
}

TEST(StitchIterator, NextGetCurrentAndCount) {
    CDesign design;
    uepexptest::setLayers(design, {{{0, 0, 0}, {5, 0, 0}}, {{7, 0, 1}, {9, 0, 4}}});
    UEPI::CStitchIteratorAccess stitches = design.getStitchIterator();
    EXPECT_EQ(stitches->getCount(), 4);
    float x = 0;
    float y = 0;
    stitches->next()->getPosition(&x, &y);
    EXPECT_EQ(x, 0);
    UEPI::IStitchCoord* current = stitches->getCurrent();
    current->getPosition(&x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_TRUE(current->isNotStop());  // answers true for the last node of its layer
    EXPECT_EQ(stitches->getCount(), 4);
    stitches->getCurrent()->getPosition(&x, &y);
    EXPECT_EQ(x, 5);
    stitches->next();
    EXPECT_FALSE(stitches->getCurrent()->isNotJump());
    stitches->next();
    EXPECT_TRUE(stitches->getCurrent()->isFunction4or5());
    stitches->next();
    EXPECT_EQ(stitches->next(), nullptr);
    stitches->reset();
    EXPECT_NE(stitches->getCurrent(), nullptr);
}

TEST(StitchIterator, MovesAcrossLayersAndDesigns) {
    CCombinedDesign owner;
    auto* first = new CDesign;
    auto* second = new CDesign;
    owner.addDesign(first, 0);
    owner.addDesign(second, 0);
    uepexptest::setLayers(*first, {{{0, 0, 0}, {10, 0, 0}}, {{10, 5, 1}, {12, 5, 0, false}}});
    uepexptest::setLayers(*second, {{{20, 5, 0}, {21, 6, 0}}});
    CStitchIterator all(first);
    EXPECT_EQ(movesOf(all), (std::vector<Move>{{10, 0, 0}, {0, 5, 2}, {2, 0, 1}, {8, 0, 2}, {1, 1, 0}, {0, 0, 3}}));
    // A design's own iterator stops at its last layer.
    UEPI::CStitchIteratorAccess own = first->getStitchIterator();
    EXPECT_EQ(movesOf(*own.get()), (std::vector<Move>{{10, 0, 0}, {0, 5, 2}, {2, 0, 1}, {0, 0, 3}}));

    CDesignIterator designs(first);
    EXPECT_EQ(designs.getCount(), 2);
    EXPECT_EQ(designs.next(), first);
    EXPECT_EQ(designs.getCurrent(), second);
    EXPECT_EQ(designs.next(), second);
    EXPECT_EQ(designs.next(), nullptr);

    CStopLayerIterator layers(first);
    EXPECT_EQ(layers.getCount(), 3);
    EXPECT_EQ(layers.next(), first->getFirstStopLayer());
    layers.next();
    EXPECT_EQ(layers.next(), second->getFirstStopLayer());
    EXPECT_EQ(layers.next(), nullptr);
}

TEST(StitchIterator, EmptyLayerEndsTheWalk) {
    CDesign design;
    uepexptest::setLayers(design, {{{0, 0, 0}, {3, 0, 0}}, {}, {{9, 0, 0}, {10, 0, 0}}});
    CStitchIterator stitches(design.getFirstStopLayer());
    EXPECT_EQ(movesOf(stitches), (std::vector<Move>{{3, 0, 0}, {0, 0, 3}}));
}

TEST(StitchIterator, SplitLongMoves) {
    struct Case {
        float to;
        std::vector<float> inserted;
    };
    const Case cases[] = {{127, {}}, {-127, {}}, {128, {64}}, {300, {75, 150, 225}}, {-300, {-75, -150, -225}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        CDesign design;
        uepexptest::setLayers(design, {{{0, 0, 0}, {c.to, 0, 0}}});
        CStitchIterator(design.getFirstStopLayer()).splitLongMoves(127, false);
        std::vector<Node> expected = {{0, 0, 0}};
        for (float x : c.inserted) expected.push_back({x, 0, 1, false});
        expected.push_back({c.to, 0, 0});
        EXPECT_EQ(uepexptest::layersOf(design.getFirstStopLayer()), (Layers{expected}));
    }
}

TEST(StitchIterator, LayerBorderIsReportedAsStopThenHiddenJumps) {
    CDesign design;
    uepexptest::setLayers(design, {{{-10, 0, 0}, {0, 0, 0}}, {{50, 0, 1}, {52, 0, 0}}});
    CStitchIterator stitches(design.getFirstStopLayer());
    stitches.splitLongMoves(127, true);
    EXPECT_EQ(movesOf(stitches),
              (std::vector<Move>{{10, 0, 0}, {0, 0, 2}, {0, 0, 1}, {50, 0, 1}, {2, 0, 0}, {0, 0, 3}}));
    // A layer holding a single node gets no border jumps.
    CDesign single;
    uepexptest::setLayers(single, {{{0, 0, 0}, {1, 0, 0}}, {{50, 0, 0}}});
    CStitchIterator(single.getFirstStopLayer()).splitLongMoves(127, true);
    EXPECT_EQ(uepexptest::layersOf(single.getFirstStopLayer())[1].size(), 1u);
}

TEST(StitchIterator, UnsplitLongMoveIsReportedClampedAsAJump) {
    CDesign design;
    uepexptest::setLayers(design, {{{0, 0, 0}, {300, -128, 0}, {301, -128, 0}}});
    testsupport::TraceCapture capture;
    CStitchIterator stitches(design.getFirstStopLayer());
    EXPECT_EQ(movesOf(stitches), (std::vector<Move>{{127, -127, 1}, {1, 0, 0}, {0, 0, 3}}));
    EXPECT_TRUE(capture.contains("clamped"));
}

TEST(StitchIterator, RemoveHiddenAndTransform) {
    CDesign design;
    uepexptest::setLayers(design, {{{0, 0, 1, false}, {1, 0, 0}, {2, 0, 1, false}}, {{5, 5, 0}, {6, 5, 1, false}}});
    CStitchIterator stitches(design.getFirstStopLayer());
    stitches.removeHiddenStitches();
    EXPECT_EQ(uepexptest::layersOf(design.getFirstStopLayer()), (Layers{{{1, 0, 0}}, {{5, 5, 0}}}));

    UEPI::CUepTransform t;
    t.translate(10, 20);
    stitches.transformStitches(t);
    EXPECT_EQ(uepexptest::layersOf(design.getFirstStopLayer()), (Layers{{{11, 20, 0}}, {{15, 25, 0}}}));
    UEPI::CUepTransform m;
    m.mirror(0, 0, true, false);
    stitches.transformStitches(m);
    EXPECT_EQ(uepexptest::layersOf(design.getFirstStopLayer()), (Layers{{{-11, 20, 0}}, {{-15, 25, 0}}}));
}

TEST(StitchIterator, AutoTrimsBeforeLongConnections) {
    struct Case {
        float nearest;  // x of the closest stitch after the jump
        int expected;   // function of the last stitch before the jump
    };
    // Beyond 46341 units a squared distance no longer fits 32 bits; the farthest saturate to 32 bits.
    for (const Case& c : {Case{60, 5}, Case{50, 0}, Case{47360, 5}, Case{3.0e9f, 5}, Case{-3.0e9f, 5}}) {
        CDesign design;
        uepexptest::setLayers(
            design, {{{-20, 0, 0}, {-10, 0, 0}, {0, 0, 0}, {30, 0, 1}, {c.nearest, 0, 0}, {70, 0, 0}, {80, 0, 0}}});
        CStitchIterator stitches(design.getFirstStopLayer());
        stitches.markAutoTrims(true);
        EXPECT_EQ(uepexptest::layersOf(design.getFirstStopLayer())[0][2].function, c.expected) << c.nearest;
        stitches.markAutoTrims(false);
        EXPECT_EQ(uepexptest::layersOf(design.getFirstStopLayer())[0][2].function, 0);
    }
}

struct LayerSpec {
    Layers layers;
    std::vector<uepexptest::Colour> colours;
};

TEST(StopLayerIterator, ColourResequencing) {
    const uepexptest::Colour red{255, 0, 0};
    const uepexptest::Colour blue{0, 0, 255};
    // Blue crosses the second red layer's stitches.
    const Layers crossing = {
        {{0, 0, 0}, {40, 0, 0}, {40, 40, 0}}, {{100, 0, 0}, {200, 100, 0}}, {{100, 100, 0}, {200, 0, 0}}};
    const Layers apart = {{{0, 0, 0}, {40, 40, 0}}, {{100, 0, 0}, {140, 40, 0}}, {{300, 300, 0}, {340, 340, 0}}};
    struct Case {
        const char* what;
        const Layers* layers;
        bool avoidOverlap;
        std::vector<int> order;
        bool changed;
    };
    const Case cases[] = {
        {"joined without overlap test", &crossing, false, {0, 2, 1}, true},
        {"kept when blue overlaps", &crossing, true, {0, 1, 2}, false},
        {"joined when apart", &apart, true, {0, 2, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDesign design;
        uepexptest::setLayers(design, *c.layers, {red, blue, red});
        design.findStopLayer(0)->setNumber("1");
        design.findStopLayer(2)->setNumber("1");
        design.findStopLayer(2)->setName("only the name differs");
        CStopLayerIterator layers(design.getFirstStopLayer());
        std::vector<int> order = {9};
        EXPECT_EQ(layers.computeColorResequencing(order, c.avoidOverlap), c.changed);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(layers.getCurrent(), design.getFirstStopLayer());
    }
    // A different thread number keeps the layers apart.
    CDesign numbered;
    uepexptest::setLayers(numbered, apart, {red, blue, red});
    numbered.findStopLayer(2)->setNumber("2");
    std::vector<int> order;
    EXPECT_FALSE(CStopLayerIterator(numbered.getFirstStopLayer()).computeColorResequencing(order, false));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

}  // namespace

}  // namespace uepexp_tests
