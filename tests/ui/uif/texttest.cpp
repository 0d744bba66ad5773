#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "peg/pegfont.h"
#include "peg/pegscreen.h"
#include "support/uikit.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiffontprovider.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

class TextTest : public ::testing::Test {
protected:
    int32_t width(const char* text) { return kit.screen().textWidth(text, getFont(3), -1); }
    std::vector<std::string> wrap(const char* text, int32_t available) {
        std::vector<std::string> lines;
        int32_t w = available;
        int32_t h = 0;
        wrapText(text, getFont(3), w, h, lines);
        return lines;
    }
    UifKit kit;
};

TEST_F(TextTest, WrapTextBreaksAtSpacesHyphensReferencesAndLineFeeds) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(wrap("abc def", width("abc de")), (Lines{"abc", "def"}));
    EXPECT_EQ(wrap("one-two", width("one-t")), (Lines{"one", "-two"}));
    EXPECT_EQ(wrap("abc&#8364;", width("a")), (Lines{"abc", "&#8364;"}));
    EXPECT_EQ(wrap("X\nY\nZ", width("Y\nZ")), (Lines{"X", "Y\nZ"}));
    // A word wider than the width stays one line.
    EXPECT_EQ(wrap("abcdefgh", width("abc")), (Lines{"abcdefgh"}));
}

TEST_F(TextTest, WrapTextAnswersTheSizeOfTheLinesOrFalseWhenTheTextFits) {
    std::vector<std::string> lines;
    const peg::PegFont* font = getFont(3);
    int32_t w = 500;
    int32_t h = 0;
    EXPECT_FALSE(wrapText("short", font, w, h, lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(w, width("short"));
    EXPECT_EQ(h, kit.screen().textHeight("short", font));
    w = width("abc de");
    EXPECT_TRUE(wrapText("abc def", font, w, h, lines));
    EXPECT_EQ(w, std::max(width("abc"), width("def")));
    EXPECT_EQ(h, 2 * kit.screen().textHeight("abc def", font));
}

TEST_F(TextTest, SmallerFontsByNumber) {
    const peg::PegFont* f13 = getFont(0);
    const peg::PegFont* f16 = getFont(3);
    EXPECT_EQ(getFont(2), f13);
    EXPECT_EQ(getFont(5), f16);
    EXPECT_EQ(smallerFont(f13), f13);  // the smallest stays
    EXPECT_EQ(smallerFont(f16), f13);
    EXPECT_EQ(smallerFont(peg::programFont13()), getFont(6));  // not found
}

// A provider of seven distinct pages (no glyphs: only their identity counts).
class SevenFonts : public IUIFFontProvider {
public:
    const peg::PegFont* font(int32_t number) override { return &pages[std::min(number, 6)]; }
    peg::PegFont pages[7];
};

TEST_F(TextTest, ARegisteredProviderAnswersAndASecondOneIsFatal) {
    {
        SevenFonts fonts;
        EXPECT_EQ(getFont(3), &fonts.pages[3]);
        EXPECT_EQ(getFont(9), &fonts.pages[6]);
        EXPECT_EQ(smallerFont(&fonts.pages[3]), &fonts.pages[2]);
        EXPECT_EQ(smallerFont(&fonts.pages[4]), &fonts.pages[3]);
        EXPECT_DEATH(SevenFonts second, "Assertion failed");
    }
    EXPECT_EQ(getFont(3), peg::kitFont16());  // unregistered: the built-in table again
    setBuiltInFont(4, peg::programFont13());
    EXPECT_EQ(getFont(4), peg::programFont13());
    setBuiltInFont(4, peg::kitFont16());
}

TEST_F(TextTest, ATextTooWideIsWrappedAndDrawnInSmallerFontsUntilItFits) {
    Held model(new CUIFDefaultPresentationModel);
    Held text(new CUIFSimpleTextProvider("Needle position and stitch width", false));
    auto* widget = new TestWidget(0, 0, 90, 30, model.get());
    CUIFVisualAspect* aspect = widget->visualAspect(0);
    aspect->fillColor().setPacked(0xFFFFFF);
    aspect->caption()->setTextProvider(text.get());
    aspect->caption()->color().setPacked(0x000000);
    kit.show(widget);
    // Two lines of the 16-pixel font do not fit 30 pixels; the 13-pixel font's do.
    std::vector<std::string> lines;
    int32_t w = 90;
    int32_t h = 0;
    ASSERT_TRUE(wrapText(text->text(), getFont(3), w, h, lines));
    ASSERT_GT(h, 30);
    auto* reference = new TestWidget(0, 40, 90, 30, model.get());
    CUIFVisualAspect* small = reference->visualAspect(0);
    small->fillColor().setPacked(0xFFFFFF);
    small->caption()->setTextProvider(text.get());
    small->caption()->color().setPacked(0x000000);
    small->caption()->setFont(getFont(0));
    kit.show(reference);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 90; ++x) ASSERT_EQ(kit.at(x, y), kit.at(x, y + 40)) << x << "," << y;
}

// A line on a widget that draws a face is drawn in its own font and place, as on a widget without
// a face, also where it comes to within a few pixels of the face's sides (set against one side, or
// centred).
TEST_F(TextTest, ALineOnAFaceKeepsItsFontWhereverItReaches) {
    const char* words = "Cross stitch";
    const int32_t offset = 6;
    const int32_t large = width(words);
    const CUIFAlignment side(2, offset, 0, 4, 0);
    const CUIFAlignment centred(1, 0, 0, 4, 0);
    struct Case {
        CUIFAlignment at;
        int32_t width;
    };
    const Case cases[] = {
        {side, large + offset + 1}, {side, large + offset + 8}, {centred, large + 2}, {centred, large + 12}};
    Held model(new CUIFDefaultPresentationModel);
    Held text(new CUIFSimpleTextProvider(words, false));
    int16_t top = 0;
    for (const Case& c : cases) {
        auto make = [&](int16_t y, bool faced) {
            auto* widget = new TestWidget(0, y, static_cast<int16_t>(c.width), 30, model.get());
            CUIFVisualAspect* aspect = widget->visualAspect(0);
            aspect->fillColor().setPacked(0xFFFFFF);
            if (faced) aspect->bitmap();  // the look names a face
            aspect->caption()->setTextProvider(text.get());
            aspect->caption()->color().setPacked(0x000000);
            aspect->caption()->alignment() = c.at;
            aspect->caption()->setFont(getFont(3));
            kit.show(widget);
        };
        make(top, true);
        make(static_cast<int16_t>(top + 40), false);
        for (int32_t y = top; y < top + 30; ++y)
            for (int32_t x = 0; x < c.width; ++x)
                ASSERT_EQ(kit.at(x, y), kit.at(x, y + 40)) << c.width << ": " << x << "," << y;
        top = static_cast<int16_t>(top + 80);
    }
}

// A text wrapped on a widget that draws a face keeps 5 pixels clear of both its sides where its
// font takes no more lines there than across the whole width; else it is wrapped across the whole
// width, in its font. Each is drawn as a widget without a face would draw it (clear: how far in
// from each side that widget lies).
TEST_F(TextTest, AWrappedTextOnAFaceKeepsClearOfBothSidesInAsManyLines) {
    struct Case {
        const char* words;
        const char* widestLine;  // the face is as wide as this line
        int32_t clear;
    };
    const Case cases[] = {
        {"Mirror left to right", "Mirror left to", 5},
        {"Hoop to the current stitch", "current stitch", 0},
        {"MM MM", "MM", 0},
    };
    Held model(new CUIFDefaultPresentationModel);
    int16_t top = 0;
    for (const Case& c : cases) {
        Held text(new CUIFSimpleTextProvider(c.words, false));
        const int32_t face = width(c.widestLine);
        auto make = [&](int32_t x, int32_t y, int32_t w, bool faced) {
            auto* widget = new TestWidget(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w), 60,
                                          model.get());
            CUIFVisualAspect* aspect = widget->visualAspect(0);
            aspect->fillColor().setPacked(0xFFFFFF);
            if (faced) aspect->bitmap();  // the look names a face
            aspect->caption()->setTextProvider(text.get());
            aspect->caption()->color().setPacked(0x000000);
            aspect->caption()->setFont(getFont(3));
            kit.show(widget);
        };
        make(0, top, face, true);
        make(c.clear, top + 70, face - 2 * c.clear, false);
        for (int32_t y = top; y < top + 60; ++y)
            for (int32_t x = c.clear; x < face - c.clear; ++x)
                ASSERT_EQ(kit.at(x, y), kit.at(x, y + 70)) << c.words << ": " << x << "," << y;
        top = static_cast<int16_t>(top + 140);
    }
}

// A name panel without a face of its own that lies on its parent's face keeps its lines 5 pixels
// clear of that face's sides: a line that its whole box would run to them is wrapped in its font
// where the box holds the lines, as a panel over the clear columns alone would draw it; where the
// box holds one line only, it is drawn as on a parent without a face.
TEST_F(TextTest, ANameOnItsParentsFaceWrapsClearOfTheFacesSidesWhereItsBoxHoldsTheLines) {
    const char* words = "Mirror left";
    const int32_t face = width(words) + 6;
    const int32_t line = kit.screen().textHeight(words, getFont(3));
    ASSERT_GT(width(words), face - 10);
    ASSERT_LE(std::max(width("Mirror"), width("left")), face - 10);
    struct Case {
        int32_t boxHeight;
        bool wrapped;
    };
    const Case cases[] = {{2 * line + 2, true}, {line, false}};
    Held model(new CUIFDefaultPresentationModel);
    Held text(new CUIFSimpleTextProvider(words, false));
    int16_t top = 0;
    for (const Case& c : cases) {
        const int32_t height = c.boxHeight + 4;
        // A parent `face` wide, with or without a face, holding a name panel at x (within it) of width w.
        auto make = [&](int32_t y, bool faced, int32_t x, int32_t w) {
            auto* parent = new TestWidget(0, static_cast<int16_t>(y), static_cast<int16_t>(face),
                                          static_cast<int16_t>(height), model.get());
            parent->visualAspect(0)->fillColor().setPacked(0xFFFFFF);
            if (faced) parent->visualAspect(0)->bitmap();  // the look names a face
            auto* name = new TestWidget(static_cast<int16_t>(x), 2, static_cast<int16_t>(w),
                                        static_cast<int16_t>(c.boxHeight), model.get());
            CUIFVisualAspect* aspect = name->visualAspect(0);
            aspect->caption()->setTextProvider(text.get());
            aspect->caption()->color().setPacked(0x000000);
            aspect->caption()->setFont(getFont(3));
            parent->add(name, false);
            kit.show(parent);
        };
        make(top, true, 1, face - 2);
        if (c.wrapped)
            make(top + height + 10, false, 5, face - 10);
        else
            make(top + height + 10, false, 1, face - 2);
        for (int32_t y = top; y < top + height; ++y)
            for (int32_t x = 0; x < face; ++x)
                ASSERT_EQ(kit.at(x, y), kit.at(x, y + height + 10)) << c.boxHeight << ": " << x << "," << y;
        top = static_cast<int16_t>(top + 2 * (height + 10));
    }
}

}  // namespace uif_tests
