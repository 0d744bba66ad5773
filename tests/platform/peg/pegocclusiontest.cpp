#include <gtest/gtest.h>

#include <vector>

#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "support/uikit.h"

namespace peg_tests {

using namespace peg;

namespace {

// Fills its rectangle (blended when the colour's top byte is not 0), counts its draws and says
// it paints opaquely only when told so.
class Tile : public PegThing {
public:
    Tile(const PegRectangle& rect, PegColour colour, bool opaque) : PegThing(rect), colour_(colour), opaque_(opaque) {}
    void draw() override {
        ++draws;
        PegScreen* screen = getPegScreen();
        screen->beginDraw(this);
        screen->rectangle(this, real_, {colour_, colour_, kFillPlain}, 0);
        drawChildren();
        screen->endDraw();
    }
    bool paintsOpaque(const PegRectangle&) override {
        ++asks;
        return opaque_;
    }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    int draws = 0;
    int asks = 0;

private:
    PegColour colour_;
    bool opaque_;
};

struct Layout {
    const char* name;
    PegRectangle behind;
    PegRectangle front;
    bool frontOpaque;
    PegRectangle invalid;
    bool behindDrawn;
    PegRectangle beside = PegRectangle::of(0, 0, -1, -1);  // a second front tile, opaque with the first
};

}  // namespace

class PegOcclusionTest : public ::testing::TestWithParam<Layout> {
protected:
    // The behind tile, then the front tile in front of it, with a blended tile inside the front
    // one, and the tile beside it where the layout has one; the presentation manager's own
    // background shows where no tile lies.
    void build(bool frontOpaque) {
        const Layout& l = GetParam();
        behind = new Tile(l.behind, 0x00C03020, false);
        front = new Tile(l.front, 0x002080F0, frontOpaque);
        auto* inner = new Tile(PegRectangle::of(l.front.left + 2, l.front.top + 2, l.front.left + 9, l.front.top + 9),
                               0x80FFFFFF, false);
        front->add(inner, false);
        kit.manager().add(behind, false);
        kit.manager().add(front, false);
        if (!l.beside.isEmpty()) {
            beside = new Tile(l.beside, 0x0030A050, frontOpaque);
            kit.manager().add(beside, false);
        }
    }
    void drawInvalid() {
        kit.screen().invalidate(GetParam().invalid);
        kit.manager().draw();
    }
    std::vector<PegColour> pixels(const PegRectangle& r) {
        std::vector<PegColour> out;
        for (int32_t y = r.top; y <= r.bottom; ++y)
            for (int32_t x = r.left; x <= r.right; ++x) out.push_back(kit.screen().scanLines()[y][x]);
        return out;
    }

    testsupport::UiKit kit{120, 80};
    Tile* behind = nullptr;
    Tile* front = nullptr;
    Tile* beside = nullptr;
};

// The picture is the same as with every tile drawn; the tile behind is left out only where the
// opaque front tile covers all of it that the pass draws.
TEST_P(PegOcclusionTest, ATileWhollyBehindAnOpaqueOneIsNotDrawnAndThePictureStaysTheSame) {
    const Layout& l = GetParam();
    const PegRectangle all = PegRectangle::of(0, 0, 119, 79);
    build(false);
    kit.screen().invalidate(all);
    kit.manager().draw();
    drawInvalid();
    const std::vector<PegColour> drawnAll = pixels(all);
    front->setOpaque(l.frontOpaque);
    if (beside) beside->setOpaque(l.frontOpaque);
    kit.screen().invalidate(all);
    kit.manager().draw();
    const int afterWhole = behind->draws;
    drawInvalid();
    EXPECT_EQ(pixels(all), drawnAll) << l.name;
    EXPECT_EQ(behind->draws - afterWhole, l.behindDrawn ? 1 : 0) << l.name;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PegOcclusionTest,
    ::testing::Values(Layout{"covered", PegRectangle::of(10, 10, 40, 40), PegRectangle::of(5, 5, 60, 60), true,
                             PegRectangle::of(0, 0, 119, 79), false},
                      Layout{"cut by the cover", PegRectangle::of(10, 10, 70, 40), PegRectangle::of(5, 5, 60, 60), true,
                             PegRectangle::of(0, 0, 119, 79), true},
                      Layout{"cover not opaque", PegRectangle::of(10, 10, 40, 40), PegRectangle::of(5, 5, 60, 60),
                             false, PegRectangle::of(0, 0, 119, 79), true},
                      Layout{"pass inside the cover", PegRectangle::of(10, 10, 70, 40), PegRectangle::of(5, 5, 60, 60),
                             true, PegRectangle::of(20, 20, 50, 50), false},
                      Layout{"pass beyond the cover", PegRectangle::of(10, 10, 70, 40), PegRectangle::of(5, 5, 60, 60),
                             true, PegRectangle::of(50, 20, 80, 50), true},
                      Layout{"covered by two together", PegRectangle::of(10, 10, 40, 40),
                             PegRectangle::of(5, 5, 25, 60), true, PegRectangle::of(0, 0, 119, 79), false,
                             PegRectangle::of(26, 5, 60, 60)},
                      Layout{"two covers with a gap", PegRectangle::of(10, 10, 40, 40), PegRectangle::of(5, 5, 25, 60),
                             true, PegRectangle::of(0, 0, 119, 79), true, PegRectangle::of(27, 5, 60, 60)},
                      Layout{"two covers over a corner each", PegRectangle::of(10, 10, 40, 40),
                             PegRectangle::of(5, 5, 60, 25), true, PegRectangle::of(0, 0, 119, 79), true,
                             PegRectangle::of(5, 26, 30, 60)},
                      Layout{"pass inside two covers", PegRectangle::of(10, 10, 70, 40), PegRectangle::of(5, 5, 25, 60),
                             true, PegRectangle::of(20, 20, 50, 50), false, PegRectangle::of(26, 5, 60, 60)}),
    [](const ::testing::TestParamInfo<Layout>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// Drawing into a bitmap is not clipped to the things: every child is drawn there.
TEST(PegOcclusion, DrawingIntoABitmapDrawsEveryChild) {
    testsupport::UiKit kit{120, 80};
    auto* behind = new Tile(PegRectangle::of(10, 10, 40, 40), 0x00C03020, false);
    auto* front = new Tile(PegRectangle::of(5, 5, 60, 60), 0x002080F0, true);
    kit.manager().add(behind, false);
    kit.manager().add(front, false);
    PegScreen& screen = kit.screen();
    PegBitmap* bitmap = screen.createBitmap(120, 80, true);
    ASSERT_NE(bitmap, nullptr);
    screen.beginDrawToBitmap(&kit.manager(), bitmap);
    kit.manager().draw();
    screen.endDrawToBitmap(bitmap);
    EXPECT_EQ(behind->draws, 1);
    screen.freeBitmap(bitmap);
}

// Within a pass a thing's children are asked once for an area; a change of the tree, a clip or a
// status, a pass within it, or the pass's end, has them asked again.
TEST(PegOcclusion, ChildCoversIsFoundOnceAPassUntilSomethingChanges) {
    testsupport::UiKit kit{120, 80};
    auto* holder = new Tile(PegRectangle::of(10, 10, 60, 60), 0x00C03020, false);
    auto* child = new Tile(PegRectangle::of(10, 10, 60, 60), 0x002080F0, true);
    holder->add(child, false);
    kit.manager().add(holder, false);
    const PegRectangle area = PegRectangle::of(20, 20, 40, 40);
    auto asked = [&](bool expected) {
        const int before = child->asks;
        EXPECT_EQ(holder->childCovers(area), expected);
        return child->asks - before;
    };
    // Outside a pass every question is asked anew.
    EXPECT_EQ(asked(true), 1);
    child->setOpaque(false);
    EXPECT_EQ(asked(false), 1);
    child->setOpaque(true);
    {
        const PegThing::CoverPass pass;
        EXPECT_EQ(asked(true), 1);
        EXPECT_EQ(asked(true), 0);
        EXPECT_EQ(holder->childCovers(PegRectangle::of(20, 20, 41, 40)), true);  // another area is asked
        EXPECT_EQ(asked(true), 1);
        child->removeStatus(kStatusVisible);
        EXPECT_EQ(asked(false), 0);  // hidden: not asked
        child->addStatus(kStatusVisible);
        EXPECT_EQ(asked(true), 1);
        auto* gap = new Tile(PegRectangle::of(20, 20, 40, 40), 0x0030A050, false);
        holder->add(gap, false);  // in front, not opaque: the child alone covers no more than before
        EXPECT_EQ(asked(true), 1);
        holder->remove(gap, false);
        delete gap;
        EXPECT_EQ(asked(true), 1);
        child->resize(PegRectangle::of(10, 10, 30, 60));
        EXPECT_EQ(asked(false), 0);  // its rectangle leaves part of the area: not asked
        child->resize(PegRectangle::of(10, 10, 60, 60));
        EXPECT_EQ(asked(true), 1);
        {
            const PegThing::CoverPass inner;
            EXPECT_EQ(asked(true), 1);
            child->setOpaque(false);
        }
        EXPECT_EQ(asked(false), 1);
        PegThing::forgetCovers();
        child->setOpaque(true);
        EXPECT_EQ(asked(true), 1);
    }
    EXPECT_EQ(asked(true), 1);
    EXPECT_EQ(asked(true), 1);
}

}  // namespace peg_tests
