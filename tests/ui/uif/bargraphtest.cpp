/*
 * Checks where a bar graph puts its bar, its marker bitmaps and its marker widget, and which value
 * a touch gives it. bar() builds a graph with a blue fill over a new value model, the kit shows it
 * and settles the drawing, and the tests read pixels back, for the bar often through
 * blueColumns(). Touch tests hand pointer messages straight to the graph and compare the model's
 * value. Most graphs start at x 100 and are 200 wide over a range of 0 to 100, so one unit of
 * value is two columns.
 */
#include <gtest/gtest.h>

#include <limits>

#include "uif/cuifbargraph.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifvisuallook.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

// Marks the bar for blueColumns(), so nothing else in the scanned row may have this colour.
constexpr peg::PegColour kBarBlue = 0x0000FF;

class BarGraphTest : public ::testing::Test {
protected:
    // A bar over a 0..maximum model whose active aspect fills with blue.
    CUIFBarGraph* bar(int16_t x, int16_t y, int16_t w, int16_t h, float maximum, float value, float def = 0) {
        auto* model = new CUIFDefaultValueModel;
        model->setMaximum(maximum);
        model->setValue(value);
        model->setDefaultValue(def);
        auto* graph = new CUIFBarGraph(x, y, w, h, model, 0, 0);
        graph->visualAspect(0);
        // Without a frame the fill reaches the outer columns, and the frame colour is blue as
        // well, so the edges of the bar count as bar.
        graph->visualAspect(2)->frameKind() = CUIFVisualAspect::kFrameNone;
        graph->visualAspect(2)->frameColor().setPacked(kBarBlue);
        graph->visualAspect(2)->fillColor().setPacked(kBarBlue);
        return graph;
    }
    // The first and last blue column of the row.
    std::pair<int32_t, int32_t> blueColumns(int32_t y) {
        int32_t first = -1, last = -1;
        for (int32_t x = 0; x < 800; ++x) {
            if (kit.at(x, y) != kBarBlue) continue;
            if (first < 0) first = x;
            last = x;
        }
        return {first, last};
    }
    // For a move, `data` tells whether the pointer is pressed: 1 for pressed, 0 for not.
    peg::PegMessage pointer(uint16_t type, int16_t x, int16_t y, uint32_t data = 0) {
        peg::PegMessage m;
        m.type = type;
        m.point = {x, y};
        m.data = data;
        return m;
    }
    UifKit kit;
};

TEST_F(BarGraphTest, AHorizontalBarFillsInProportionAndClampsToItsRange) {
    struct Case {
        float value;
        int32_t first, last;
    };
    // Half of 200 columns is 100 to 199. A value of 150 is held at 100 and fills up to 299. A
    // third comes to 66.67 columns and is cut to 66, so the last one is 165. Zero draws no column
    // at all.
    for (const Case& c : {Case{50, 100, 199}, Case{0, -1, -1}, Case{150, 100, 299}, Case{100.0f / 3, 100, 165}}) {
        CUIFBarGraph* graph = kit.show(bar(100, 100, 200, 20, 100, c.value));
        EXPECT_EQ(blueColumns(110), std::make_pair(c.first, c.last)) << c.value;
        // The graph is taken off the screen and the drawing settled before it is deleted, so the
        // next case starts without its blue.
        kit.manager().remove(graph, true);
        kit.settle();
        delete graph;
    }
}

TEST_F(BarGraphTest, SpanFromDefaultAndVerticalAndSquareBars) {
    CUIFBarGraph* spanning = kit.show(bar(100, 100, 200, 20, 100, 50, 80));
    spanning->setSpanFromDefault(true);
    kit.settle();
    // The bar runs between the value 50 and the default 80. Column 199 is the last one of a plain
    // bar of 50, and 259 the last one of a plain bar of 80.
    EXPECT_EQ(blueColumns(110), std::make_pair(199, 259));

    CUIFBarGraph* vertical = kit.show(bar(400, 0, 20, 100, 10, 5));
    (void)vertical;
    // A graph higher than wide fills from the bottom: 5 of 10 over 100 rows covers rows 50 to 99.
    EXPECT_NE(kit.at(410, 49), kBarBlue);
    EXPECT_EQ(kit.at(410, 50), kBarBlue);
    EXPECT_EQ(kit.at(410, 99), kBarBlue);

    // A square bar grows from its lower right corner.
    kit.show(bar(500, 200, 40, 40, 4, 1));
    // A quarter of 40 is 10 pixels in both directions, so the filled square covers columns 530 to
    // 539 and rows 230 to 239. The four points lie just inside and just outside it.
    EXPECT_EQ(kit.at(539, 239), kBarBlue);
    EXPECT_EQ(kit.at(530, 230), kBarBlue);
    EXPECT_NE(kit.at(529, 239), kBarBlue);
    EXPECT_NE(kit.at(539, 229), kBarBlue);
}

TEST_F(BarGraphTest, AnEmptyRangeDrawsNothingAndDraggingSetsTheMinimum) {
    CUIFBarGraph* graph = bar(100, 100, 200, 20, 3, 3);
    // Minimum and maximum are both 3, so a share of the range would be a division by zero. The bar
    // stays empty, and a press in the middle can give no other value than 3.
    graph->model()->setMinimum(3);
    graph->setTouchInput(true);
    kit.show(graph);
    EXPECT_EQ(blueColumns(110), std::make_pair(-1, -1));
    graph->message(pointer(peg::kMsgPointerDown, 250, 110));
    EXPECT_EQ(graph->model()->value(), 3.0f);
    graph->message(pointer(peg::kMsgPointerUp, 250, 110));
}

TEST_F(BarGraphTest, PressesCaptureAtOnceAndPressedMovesOnlyNearTheEnds) {
    CUIFBarGraph* graph = bar(100, 100, 200, 20, 100, 0);
    graph->setTouchInput(true);
    kit.show(graph);
    // 50 of 200 columns from the left is a quarter, hence 25. The press takes the capture at once,
    // which is why the following move counts even outside the graph.
    graph->message(pointer(peg::kMsgPointerDown, 150, 110));
    EXPECT_TRUE(graph->hasStatus(peg::kStatusHasCapture));
    EXPECT_FLOAT_EQ(graph->model()->value(), 25.0f);
    graph->message(pointer(peg::kMsgPointerMove, 350, 110, 1));  // beyond the end: clamped
    EXPECT_FLOAT_EQ(graph->model()->value(), 100.0f);
    graph->message(pointer(peg::kMsgPointerUp, 350, 110));
    EXPECT_FALSE(graph->hasStatus(peg::kStatusHasCapture));

    // After the release a pressed move has to win the capture anew. At 80 columns from the left
    // end it is too far inside, so a finger that wipes across the bar does not change the value.
    graph->message(pointer(peg::kMsgPointerMove, 180, 110, 1));  // the middle: no capture
    EXPECT_FALSE(graph->hasStatus(peg::kStatusHasCapture));
    EXPECT_FLOAT_EQ(graph->model()->value(), 100.0f);
    graph->message(pointer(peg::kMsgPointerMove, 130, 110, 0));  // not pressed
    EXPECT_FALSE(graph->hasStatus(peg::kStatusHasCapture));
    // Pressed and near the end, the move takes the capture and sets the value in one go: 30 of 200
    // columns is 15.
    graph->message(pointer(peg::kMsgPointerMove, 130, 110, 1));  // 30 from the left end
    EXPECT_TRUE(graph->hasStatus(peg::kStatusHasCapture));
    EXPECT_FLOAT_EQ(graph->model()->value(), 15.0f);
    graph->message(pointer(peg::kMsgPointerUp, 130, 110));

    // With touch input off the press is ignored; x 200 would otherwise have set 50.
    graph->setTouchInput(false);
    graph->message(pointer(peg::kMsgPointerDown, 200, 110));
    EXPECT_FALSE(graph->hasStatus(peg::kStatusHasCapture));
    EXPECT_FLOAT_EQ(graph->model()->value(), 15.0f);
}

TEST_F(BarGraphTest, TheMarkerFollowsTheValueAndStaysInsideItsParent) {
    Held shown(new CUIFDefaultPresentationModel);
    shown->setVisible(true);
    auto* panel = new TestWidget(0, 0, 300, 200, shown.get());
    CUIFBarGraph* graph = bar(100, 100, 200, 20, 100, 50);
    auto* marker = new TestWidget(0, 60, 10, 10, shown.get());
    // The graph knows its marker only by this id, which has to match the one given to
    // setMarkerId(). Both widgets are children of the same panel.
    marker->setId(77);
    panel->add(graph, false);
    panel->add(marker, false);
    graph->setMarkerId(77);
    kit.show(panel);
    graph->model()->setValue(40);
    // The marker is centred on the value: 40 lies at 100 + 80 = 180, less half the width of 10 is
    // 175. Its top stays as it was, since a horizontal bar moves it sideways only.
    EXPECT_EQ(marker->realRect().left, 175);
    EXPECT_EQ(marker->realRect().top, 60);
    graph->model()->setValue(100);  // 295: stopped at the parent's right edge
    EXPECT_EQ(marker->realRect().left, 290);
    graph->model()->setValue(0);
    EXPECT_EQ(marker->realRect().left, 95);
    // The marker now follows the default value: 25 lies at 150, less 5 is 145.
    graph->setMarkDefault(true);
    graph->model()->setDefaultValue(25);
    EXPECT_EQ(marker->realRect().left, 145);
}

// A marker standing out of its bar is drawn again where it was and where it goes; one its own
// model hides is placed by its own size, so that it stands inside its parent once it shows again.
TEST_F(BarGraphTest, AMovedMarkerLeavesNothingBehindAndAHiddenOneIsPlacedByItsSize) {
    constexpr peg::PegColour kMarkRed = 0xFF0000;
    Held shown(new CUIFDefaultPresentationModel);
    shown->setVisible(true);
    // A model of its own for the marker, so that it can be hidden without hiding the panel, which
    // uses `shown`.
    Held marks(new CUIFDefaultPresentationModel);
    marks->setVisible(true);
    auto* panel = new TestWidget(0, 0, 300, 200, shown.get());
    CUIFBarGraph* graph = bar(100, 100, 200, 20, 100, 50);
    auto* marker = new TestWidget(0, 60, 20, 20, marks.get());
    marker->setId(77);
    marker->visualAspect(0)->fillColor().setPacked(kMarkRed);
    marker->visualAspect(0)->frameColor().setPacked(kMarkRed);
    panel->add(graph, false);
    panel->add(marker, false);
    graph->setMarkerId(77);
    kit.show(panel);
    // Counts the red pixels in rows 60 to 79, the rows of the marker. If it is drawn completely,
    // its 20 by 20 pixels give 400.
    const auto redIn = [&](int32_t left, int32_t right) {
        int32_t red = 0;
        for (int32_t y = 60; y < 80; ++y)
            for (int32_t x = left; x <= right; ++x) red += kit.at(x, y) == kMarkRed;
        return red;
    };
    graph->model()->setValue(90);  // 270: above the bar, out of its area
    kit.settle();
    EXPECT_EQ(marker->realRect().left, 270);
    EXPECT_EQ(redIn(270, 289), 400);
    graph->model()->setValue(0);
    kit.settle();
    EXPECT_EQ(marker->realRect().left, 90);
    // The marker now covers columns 90 to 109, so any red from 110 on is left over from its old
    // place. That place lies above the bar, so drawing the bar again would not clear it.
    EXPECT_EQ(redIn(110, 299), 0) << "the marker's old place was not drawn again";

    marks->setVisible(false);
    kit.settle();
    // A hidden widget has an empty rectangle. Taking the width from it would give 0 and let the
    // marker go too far to the right.
    EXPECT_TRUE(marker->realRect().isEmpty());
    graph->model()->setValue(100);  // 290 with its width: stopped at the parent's right edge
    marks->setVisible(true);
    kit.settle();
    // Centred on 300 the marker would start at 290 and end at 309. The parent ends at column 299,
    // so it is moved back to 280.
    EXPECT_EQ(marker->realRect().left, 280);
    EXPECT_EQ(marker->realRect().right, 299);
    EXPECT_EQ(redIn(280, 299), 400);
}

TEST_F(BarGraphTest, MarkerBitmapsSitAtTheValueAndTheDefault) {
    TestBitmap red(4, 4, 0xFF0000);
    TestBitmap green(4, 4, 0x00FF00);
    Held redProvider(new FixedBitmap(&red.record));
    Held greenProvider(new FixedBitmap(&green.record));
    CUIFBarGraph* graph = bar(100, 100, 200, 20, 100, 50, 20);
    // The icon sits at the value and the bitmap at the default. The first alignment argument, 1 or
    // 0, is where they differ: the icon is centred on its position, the bitmap ends just before
    // it.
    graph->visualAspect(2)->icon()->setBitmap(redProvider.get(), CUIFAlignment(1, 0, 1, 0, 1));
    graph->visualAspect(2)->bitmap()->setBitmap(greenProvider.get(), CUIFAlignment(0, 0, 1, 0, 1));
    graph->setDrawMode(true);
    kit.show(graph);
    // The value 50 lies at column 200, so the red 4 by 4 icon covers 198 to 201. The default 20
    // lies at 140, so the green bitmap covers 136 to 139. Both are centred on the bar's height, in
    // rows 108 to 111.
    EXPECT_EQ(kit.at(198, 108), 0xFF0000u);
    EXPECT_EQ(kit.at(201, 111), 0xFF0000u);
    EXPECT_NE(kit.at(197, 108), 0xFF0000u);
    EXPECT_EQ(kit.at(136, 108), 0x00FF00u);
    EXPECT_EQ(kit.at(139, 111), 0x00FF00u);
    EXPECT_NE(kit.at(140, 108), 0x00FF00u);
    // In this draw mode the bitmaps take the place of the fill, so no blue appears.
    EXPECT_EQ(blueColumns(110), std::make_pair(-1, -1));
}

// A bar picture shown by graphs of several widths: a graph wider than the picture draws the one
// drawn for its width ("name@WxH"), so that a full bar fills it; a graph of the picture's own
// width draws the picture itself.
TEST_F(BarGraphTest, AMarkerBarDrawsThePictureDrawnForItsWidth) {
    MemoryFactory factory;
    factory.resources["bar"] = {"", pegStreamOf(TestBitmap(30, 10, 0xFF0000))};
    factory.resources["bar@40x10"] = {"", pegStreamOf(TestBitmap(40, 10, 0x00FF00))};
    // Asked for by its plain name; choosing "bar@40x10" is left to the graph, which knows its own
    // width.
    Held provider(getStreamedBitmap("bar"));
    struct Case {
        int16_t width;
        float value;
        int32_t first, last;  // the columns the bar covers
        peg::PegColour colour;
    };
    // Red is the picture of width 30, green the one of width 40, so the colour tells which was
    // drawn. Half the value shows half the columns, 100 to 119, still from the picture for the
    // full width.
    const Case cases[] = {
        {40, 100, 100, 139, 0x00FF00},
        {40, 50, 100, 119, 0x00FF00},
        {30, 100, 100, 129, 0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide at " << c.value);
        CUIFBarGraph* graph = bar(100, 100, c.width, 10, 100, c.value);
        graph->visualAspect(2)->icon()->setBitmap(provider.get(), CUIFAlignment(0, 0, 1, 0, 0));
        graph->setDrawMode(true);
        kit.show(graph);
        // The mask leaves the red, green and blue bytes, so higher bits of the pixel do not
        // matter.
        EXPECT_EQ(kit.at(c.first, 105) & 0xFFFFFF, c.colour);
        EXPECT_EQ(kit.at(c.last, 105) & 0xFFFFFF, c.colour);
        // The column after the last one must differ, which catches a bar that is drawn too wide.
        EXPECT_NE(kit.at(c.last + 1, 105) & 0xFFFFFF, c.colour);
        kit.manager().remove(graph, true);
        kit.settle();
        delete graph;
    }
}

TEST_F(BarGraphTest, ValuesBeyondAnyRangeAreClampedAndNotANumberDrawsNothing) {
    Held shown(new CUIFDefaultPresentationModel);
    auto* panel = new TestWidget(0, 0, 400, 200, shown.get());
    CUIFBarGraph* graph = bar(100, 100, 200, 20, 100, 0);
    auto* marker = new TestWidget(0, 60, 10, 10, shown.get());
    marker->setId(78);
    panel->add(graph, false);
    panel->add(marker, false);
    graph->setMarkerId(78);
    kit.show(panel);
    struct Case {
        float value;
        int32_t last, markerLeft;
    };
    // NaN is treated like the low end: no bar, and the marker at 95. Infinity and 1e30 fill the
    // bar up to 299. The marker may then stand at 295, because this panel is 400 wide and does not
    // stop it. The limits have to be applied before converting to a column, since such floats do
    // not fit an integer.
    for (const Case& c :
         {Case{std::numeric_limits<float>::quiet_NaN(), -1, 95}, Case{std::numeric_limits<float>::infinity(), 299, 295},
          Case{-1e30f, -1, 95}, Case{1e30f, 299, 295}}) {
        graph->model()->setValue(c.value);
        kit.settle();
        EXPECT_EQ(blueColumns(110).second, c.last) << c.value;
        EXPECT_EQ(marker->realRect().left, c.markerLeft) << c.value;
    }
    // A range that ends in NaN is set and drawn without a comparison afterwards; the test is met
    // if the drawing gets through.
    graph->setRange(0, std::numeric_limits<float>::quiet_NaN());
    graph->model()->setValue(50);
    kit.settle();
}

}  // namespace uif_tests
