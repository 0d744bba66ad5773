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
    PegRectangle opaqueInside() override { return inside; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    PegRectangle inside;  // painted opaquely where the whole is not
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

// A grid of 8 x 6 tiles over the screen, as the screens lay out their buttons: the parts they
// leave of an area are found whatever the number of tiles, and the presentation manager fills its
// background in those parts alone, the picture as it was.
TEST(PegOcclusion, TheBackgroundIsDrawnOnlyInThePartsThatTheTilesLeave) {
    struct Case {
        const char* name;
        bool opaque;      // each tile paints all of itself
        int32_t inset;    // else its inside, this far from its edges (-1 none)
        int32_t missing;  // a tile left out (-1 none)
        PegRectangle area;
        size_t parts;  // the parts left, most + 1 when more
        size_t most = 96;
    };
    constexpr size_t kMost = 96;
    const PegRectangle screen = PegRectangle::of(0, 0, 799, 479);
    const Case cases[] = {
        {"every tile opaque", true, -1, -1, screen, 0},
        {"every tile opaque, one left out", true, -1, 21, screen, 1},
        {"the insides of the tiles: the lines between them", false, 1, -1, screen, 6 * 9 + 7},
        {"one tile's own area, its inside opaque", false, 1, -1, PegRectangle::of(500, 160, 599, 239), 4},
        {"more parts than are held", false, 1, -1, screen, 33, 32},
        {"no tile opaque", false, -1, -1, screen, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::UiKit kit{800, 480};
        std::vector<Tile*> tiles;
        for (int32_t i = 0; i < 48; ++i) {
            if (i == c.missing) continue;
            const PegRectangle r = PegRectangle::sized(i % 8 * 100, i / 8 * 80, 100, 80);
            auto* tile = new Tile(r, 0x00102030 + static_cast<PegColour>(i), c.opaque);
            if (c.inset >= 0)
                tile->inside =
                    PegRectangle::of(r.left + c.inset, r.top + c.inset, r.right - c.inset, r.bottom - c.inset);
            kit.manager().add(tile, false);
            tiles.push_back(tile);
        }
        PegRectangle parts[kMost];
        const size_t count = kit.manager().partsNotCovered(c.area, parts, c.most);
        EXPECT_EQ(count, c.parts);
        EXPECT_EQ(kit.manager().childCovers(c.area), c.parts == 0);
        if (count <= c.most) {
            // The parts lie in the area, apart, and hold every pixel no opaque paint covers.
            int64_t partPixels = 0;
            for (size_t i = 0; i < count; ++i) {
                EXPECT_TRUE(c.area.contains(parts[i])) << i;
                partPixels += int64_t{parts[i].width()} * parts[i].height();
                for (size_t j = 0; j < i; ++j) EXPECT_FALSE(parts[i].overlaps(parts[j])) << i << " " << j;
            }
            int64_t covered = 0;
            for (const Tile* tile : tiles) {
                const PegRectangle painted = c.opaque ? tile->realRect() : tile->inside;
                covered += int64_t{painted.intersect(c.area).width()} * painted.intersect(c.area).height();
            }
            const int64_t area = int64_t{c.area.width()} * c.area.height();
            EXPECT_EQ(partPixels, c.opaque || c.inset >= 0 ? area - covered : area);
        }
        // The background still shows where a tile is left out, and every tile is drawn over it.
        kit.manager().setColour(PegThing::kColourFill, 0x00ABCDEF);
        kit.screen().invalidate(screen);
        kit.manager().draw();
        for (const Tile* tile : tiles) EXPECT_EQ(tile->draws, 1);
        const auto pixel = [&](int32_t x, int32_t y) { return kit.screen().scanLines()[y][x]; };
        EXPECT_EQ(pixel(150, 40), 0x00102031u);
        if (c.missing >= 0) {
            EXPECT_EQ(pixel(c.missing % 8 * 100 + 50, c.missing / 8 * 80 + 40), 0x00ABCDEFu);
        }
    }
}

}  // namespace peg_tests
