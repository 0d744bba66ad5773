// Whole-degree sine and cosine, the pointer drawn at an angle and the palette
// of the 256 colour values.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "peg/pegthing.h"
#include "support/uikit.h"
#include "uicutil/cuimodel332colorpalette.h"
#include "uicutil/cuimodelpointer.h"
#include "uicutil/sincosdegrees.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"

namespace uicutil_tests {

using UICUtil::CUIModel332ColorPalette;
using UICUtil::CUIModelPointer;

namespace {

// The rows come first: scanLines() is indexed by y, then x. The mask drops the top byte, so the
// expected colours are plain 24-bit values.
peg::PegColour screenPixel(testsupport::UiKit& kit, int32_t x, int32_t y) {
    return kit.screen().scanLines()[y][x] & 0xFFFFFF;
}

}  // namespace

// Sine and cosine come back as 1024ths, so 30 degrees gives 512. The rows hold the exact integers:
// the sine of 46 is 736, although 1024 x sin 46 is about 736.6, so figures worked out afresh with
// rounding need not match. The lowest int16_t is in the list because it cannot be negated in 16
// bits; -32768 is -91 x 360 - 8, hence the values of -8 degrees.
TEST(SinCosDegrees, QuadrantsAndReductionOfTheAngle) {
    const std::vector<std::tuple<int16_t, int16_t, int16_t>> rows{
        {0, 0, 1024},     {90, 1024, 0},   {180, 0, -1024},      {270, -1024, 0},  {-90, -1024, 0},
        {359, -18, 1024}, {46, 736, 711},  {30, 512, 887},       {135, 724, -724}, {450, 1024, 0},
        {-360, 0, 1024},  {-1, -18, 1024}, {-32768, -143, 1014}, {1, 18, 1024},    {89, 1024, 18}};
    for (auto [angle, sine, cosine] : rows) {
        // No row expects 99, so an output that is left unwritten fails the comparison.
        int16_t s = 99;
        int16_t c = 99;
        UICUtil::sinCosDegrees(angle, &s, &c);
        EXPECT_EQ(s, sine) << angle;
        EXPECT_EQ(c, cosine) << angle;
    }
    int16_t c = 0;
    // Either result may be left out by passing null; here the cosine alone is asked for.
    UICUtil::sinCosDegrees(60, nullptr, &c);
    EXPECT_EQ(c, 512);
}

// The rows fit an angle, counted counterclockwise from the right, of 90 - offset - value. With
// offset 180 the value 0 gives -90, straight down; 90 gives -180, to the left; 180 gives -270,
// straight up. The rectangle is 170 wide with its borders included, and the line ends 81 from the
// centre, four short of half the width.
TEST(PointerModel, LinePointsByValueAndOffset) {
    auto* value = new UIF::CUIFDefaultValueModel(0);
    // The range is widened first, so that the row values up to 180 lie inside it.
    value->setMaximum(1000);
    auto* pointer = new CUIModelPointer(value, 180);
    pointer->retain();
    auto* drawer = static_cast<CUIModelPointer::CAngleDrawer*>(pointer->bitmap());
    // The model hands out the same drawer each time, so the pointer taken above serves for the
    // whole loop.
    EXPECT_EQ(drawer, pointer->bitmap());
    const peg::PegRectangle rect = peg::PegRectangle::of(69, 72, 238, 241);
    const std::vector<std::tuple<float, int, int>> rows{{0, 153, 237}, {90, 72, 156}, {180, 153, 75}};
    for (auto [v, x, y] : rows) {
        value->setValue(v);
        // The drawer is not told of the new value; line() has to read the model on each call.
        const CUIModelPointer::CAngleDrawer::Line line = drawer->line(rect);
        EXPECT_EQ(line.from.x, 153);
        EXPECT_EQ(line.from.y, 156);
        EXPECT_EQ(line.to.x, x) << v;
        EXPECT_EQ(line.to.y, y) << v;
    }
    pointer->release();

    // 45.7 with offset 0: the angle 44 (truncated, not rounded).
    auto* other = new UIF::CUIFDefaultValueModel(45.7f);
    CUIModelPointer::CAngleDrawer truncated(other, 0);
    const auto line = truncated.line(peg::PegRectangle::of(0, 0, 1031, 1031));  // r = 512
    EXPECT_EQ(line.to.x - line.from.x, 368);                                    // cos 44: 736 x 512 / 1024
    EXPECT_EQ(line.from.y - line.to.y, 355);                                    // sin 44: 711 x 512 / 1024
    other->retain();
    other->release();
}

// A cell is a sixteenth of the rectangle each way, here 160 / 16 = 10, and its right and bottom
// borders are the next cell's left and top. Row and column are k / 16 and k % 16: 17 is row 1,
// column 1. The last cell therefore ends at 160, one past the rectangle's 159.
TEST(PaletteModel, CellsShareTheirBorders) {
    const peg::PegRectangle rect = peg::PegRectangle::of(0, 0, 159, 159);
    const std::vector<std::tuple<int32_t, peg::PegRectangle>> rows{{0, peg::PegRectangle::of(0, 0, 10, 10)},
                                                                   {17, peg::PegRectangle::of(10, 10, 20, 20)},
                                                                   {255, peg::PegRectangle::of(150, 150, 160, 160)}};
    for (auto [k, expected] : rows) EXPECT_EQ(CUIModel332ColorPalette::cell(rect, k), expected) << k;
    const peg::PegRectangle narrow = peg::PegRectangle::of(5, 5, 14, 40);  // 10 wide: the columns collapse
    // Cell 19 is row 1, column 3. The width 10 / 16 gives 0, so left and right both stay at 5; the
    // height 36 / 16 gives 2, so the row runs from 7 to 9.
    EXPECT_EQ(CUIModel332ColorPalette::cell(narrow, 19), peg::PegRectangle::of(5, 7, 5, 9));
}

TEST(DrawingModels, APanelShowsThePaletteAndThePointer) {
    testsupport::UiKit kit;
    auto* palette = new CUIModel332ColorPalette();
    palette->retain();
    auto* value = new UIF::CUIFDefaultValueModel(0);
    auto* pointer = new CUIModelPointer(value, 180);
    pointer->retain();
    auto* palettePanel = new UIF::CUIFPanel(0, 0, 160, 160, palette, 0, 0);
    palettePanel->visualAspect(0);
    auto* pointerPanel = new UIF::CUIFPanel(300, 100, 170, 170, pointer, 0, 0);
    pointerPanel->visualAspect(0);
    kit.manager().add(palettePanel, true);
    kit.manager().add(pointerPanel, true);
    kit.settle();

    EXPECT_EQ(screenPixel(kit, 15, 15), 17u);  // cell 17's fill
    // x = 10 is the border that cells 16 and 17 share.
    EXPECT_EQ(screenPixel(kit, 10, 15), 0u);   // its frame
    EXPECT_EQ(screenPixel(kit, 155, 155), 255u);
    EXPECT_EQ(screenPixel(kit, 384, 230), 0x0000BFu);  // straight down from the centre (384, 184)
    EXPECT_EQ(screenPixel(kit, 384, 184), 0x00BF00u);  // the dot at the pivot

    // The frame colour replaces the colours of both the line and the dot, which differed until
    // now.
    pointerPanel->visualAspect(0)->frameColor().setPacked(0xFF0000);
    pointerPanel->invalidate(false);
    UIF::CUIFWidget::flushInvalidArea();
    EXPECT_EQ(screenPixel(kit, 384, 230), 0xFF0000u);
    EXPECT_EQ(screenPixel(kit, 384, 184), 0xFF0000u);

    // The panels go first and the queue settles before the models are released, so the models
    // outlive their use by the panels.
    peg::PegThing::destroy(palettePanel);
    peg::PegThing::destroy(pointerPanel);
    kit.settle();
    palette->release();
    pointer->release();
}

}  // namespace uicutil_tests
