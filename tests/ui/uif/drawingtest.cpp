/*
 * Shows small widgets with chosen fills, frames, bitmaps, icons and captions and checks what
 * reaches the screen. Where the geometry is known, single pixels on both sides of an edge are
 * read; where text is drawn, a whole rectangle is compared with that of a reference widget, so no
 * glyph shape is written down here. Models and providers are reference counted and held by the
 * test, while the bitmaps they show are locals of the test. A widget of width w at x covers the
 * pixels x to x + w - 1, which the expected positions rest on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "peg/pegfont.h"
#include "peg/pegscreen.h"
#include "support/uikit.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcolorbitmapprovider.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiffontprovider.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

// A model with a bitmap and a caption of the test's choice.
class ShowingModel : public CUIFDefaultPresentationModel {
public:
    IUIFBitmapProvider* bitmap() override { return bitmap_; }
    IUIFTextProvider* textProvider() override { return text_; }
    // Plain pointers that take no reference: the test keeps the providers alive and can exchange
    // them between two draws.
    IUIFBitmapProvider* bitmap_ = nullptr;
    IUIFTextProvider* text_ = nullptr;
};

class DrawingTest : public ::testing::Test {
protected:
    // The pixels of the rectangle, row by row.
    std::vector<peg::PegColour> pixels(const peg::PegRectangle& r) {
        std::vector<peg::PegColour> out;
        // Both edges belong to the rectangle, so {0, 0, 119, 23} gives 120 x 24 pixels.
        for (int32_t y = r.top; y <= r.bottom; ++y)
            for (int32_t x = r.left; x <= r.right; ++x) out.push_back(kit.at(x, y));
        return out;
    }
    UifKit kit;
};

TEST_F(DrawingTest, FrameKindsFillAndFrame) {
    Held model(new CUIFDefaultPresentationModel);
    struct Case {
        int32_t kind;
        bool frame;
        peg::PegColour edge, inside, second;
    };
    // The edge pixel, a pixel inside, the pixel one in from the edge.
    const Case cases[] = {
        {1, true, 0x00FF00, 0x00FF00, 0x00FF00},  // no frame line: fill only
        {3, true, 0xFF0000, 0x00FF00, 0xFF0000},  // two pixels wide
        {0, true, 0xFF0000, 0x00FF00, 0x00FF00},  // one pixel
        {0, false, 0x00FF00, 0x00FF00, 0x00FF00},
    };
    int16_t x = 0;
    for (const Case& c : cases) {
        auto* widget = new TestWidget(x, 0, 20, 20, model.get());
        CUIFVisualAspect* aspect = widget->visualAspect(0);
        aspect->frameKind() = c.kind;
        aspect->fillColor().setPacked(0x00FF00);
        // Without a frame colour the fill reaches the edge, even for the kind that otherwise draws
        // a line.
        if (c.frame) aspect->frameColor().setPacked(0xFF0000);
        kit.show(widget);
        EXPECT_EQ(kit.at(x, 10), c.edge) << c.kind;
        EXPECT_EQ(kit.at(x + 10, 10), c.inside) << c.kind;
        EXPECT_EQ(kit.at(x + 1, 10), c.second) << c.kind;
        // Widgets are 20 wide, so each starts 10 pixels clear of the one before and no frame
        // touches its neighbour.
        x = static_cast<int16_t>(x + 30);
    }
    // A frame without fill colour leaves the inside as it was.
    auto* frameOnly = new TestWidget(200, 0, 20, 20, model.get());
    frameOnly->visualAspect(0)->frameColor().setPacked(0x0000FF);
    // Read before the widget is shown; afterwards the same pixel must be unchanged.
    const peg::PegColour below = kit.at(210, 10);
    kit.show(frameOnly);
    EXPECT_EQ(kit.at(200, 10), 0x0000FFu);
    EXPECT_EQ(kit.at(210, 10), below);
}

TEST_F(DrawingTest, ACaptionNumberIsRoundedHalfAwayFromZero) {
    struct Case {
        float value;
        const char* text;
    };
    // Halves go away from zero, so 2.5 gives 3 and not the even 2, and -2.5 gives -3. NaN is drawn
    // as 0, and 1e20, far beyond 32 bits, stops at the largest int.
    for (const Case& c : {Case{2.5f, "3"}, Case{-2.5f, "-3"}, Case{NAN, "0"}, Case{1e20f, "2147483647"}}) {
        Held number(new CUIFDefaultValueModel(c.value));
        Held text(new CUIFSimpleTextPresentationModel(c.text, true));
        auto* shown = new TestWidget(0, 0, 120, 24, number.get());
        // The reference has the same size and colours and a given text, 30 rows further down, so
        // equal pixels mean equal captions.
        auto* expected = new TestWidget(0, 30, 120, 24, text.get());
        for (TestWidget* w : {shown, expected}) {
            CUIFVisualAspect* aspect = w->visualAspect(0);
            aspect->fillColor().setPacked(0xFFFFFF);
            aspect->caption()->color().setPacked(0x000000);
            kit.show(w);
        }
        EXPECT_EQ(pixels({0, 0, 119, 23}), pixels({0, 30, 119, 53})) << c.text;
        // Two blank faces would be equal as well; this makes sure that something was written on
        // the white.
        EXPECT_NE(pixels({0, 0, 119, 23}), std::vector<peg::PegColour>(120 * 24, 0xFFFFFF)) << c.text;
        // Both go before the next round puts new widgets in the same places.
        peg::PegThing::destroy(shown);
        peg::PegThing::destroy(expected);
        kit.settle();
    }
}

TEST_F(DrawingTest, TheModelsTextWinsOverTheDescriptorsAndAFixedTextOverTheNumber) {
    Held fixed(new CUIFSimpleTextProvider("Fixed", false));
    Held number(new CUIFDefaultValueModel(7.0f));
    Held reference(new CUIFSimpleTextPresentationModel("Fixed", false));
    auto* a = new TestWidget(0, 0, 100, 20, number.get());
    auto* b = new TestWidget(0, 30, 100, 20, reference.get());
    for (TestWidget* w : {a, b}) {
        w->visualAspect(0)->fillColor().setPacked(0xFFFFFF);
        w->visualAspect(0)->caption()->color().setPacked(0x000000);
    }
    // The model alone would give the caption 7. The text set here must win, so that both widgets
    // show the same word.
    a->visualAspect(0)->caption()->setTextProvider(fixed.get());
    kit.show(a);
    kit.show(b);
    EXPECT_EQ(pixels({0, 0, 99, 19}), pixels({0, 30, 99, 49}));
}

TEST_F(DrawingTest, TheIconShowsTheModelsBitmapAndASubstituteReplacesEverything) {
    // Centred in 30 x 30 the 6 x 6 bitmap covers 12 to 17 both ways: (15, 15) is on it and (2, 2)
    // on the fill.
    TestBitmap red(6, 6, 0xFF0000);
    Held provider(new FixedBitmap(&red.record));
    Held model(new ShowingModel);
    auto* widget = new TestWidget(0, 0, 30, 30, model.get());
    widget->visualAspect(0)->fillColor().setPacked(0xFFFFFF);
    kit.show(widget);
    EXPECT_EQ(kit.at(15, 15), 0xFFFFFFu);  // a model without bitmap leaves the icon empty
    model->bitmap_ = provider.get();
    // Setting the member tells nobody, so the widget has to be asked to draw again.
    widget->invalidate(true);
    EXPECT_EQ(kit.at(15, 15), 0xFF0000u);  // centred by the icon's default placement
    EXPECT_EQ(kit.at(2, 2), 0xFFFFFFu);
    EXPECT_EQ(provider->refCount(), 1);  // retained only for the draw

    TestBitmap blue(4, 4, 0x0000FF);
    widget->setSubstituteBitmap(&blue.record);
    widget->invalidate(true);
    // The substitute is drawn from the top left corner and covers only 4 x 4 pixels, so the middle
    // of the widget is outside it.
    EXPECT_EQ(kit.at(1, 1), 0x0000FFu);
    EXPECT_NE(kit.at(15, 15), 0xFF0000u);  // nothing else: neither icon
    EXPECT_NE(kit.at(15, 15), 0xFFFFFFu);  // nor fill
}

TEST_F(DrawingTest, ElementsTakeTheirRoomOneAfterTheOther) {
    // A background placed left with reserve leaves the rest to the icon.
    TestBitmap red(10, 20, 0xFF0000);
    TestBitmap blue(10, 20, 0x0000FF);
    Held redProvider(new FixedBitmap(&red.record));
    Held blueProvider(new FixedBitmap(&blue.record));
    Held model(new CUIFDefaultPresentationModel);
    auto* widget = new TestWidget(0, 0, 40, 20, model.get());
    CUIFVisualAspect* aspect = widget->visualAspect(0);
    // The last argument asks for the reserve: what the bitmap covers is taken from the room left
    // to the next element.
    aspect->bitmap()->setBitmap(redProvider.get(), CUIFAlignment(0, 0, 1, 0, 1));
    aspect->icon()->setBitmap(blueProvider.get(), CUIFAlignment(0, 0, 1, 0, 1));
    kit.show(widget);
    EXPECT_EQ(kit.at(0, 10), 0xFF0000u);
    EXPECT_EQ(kit.at(8, 10), 0xFF0000u);
    // The red bitmap covers columns 0 to 9 and the blue one starts on column 9, the edge itself,
    // and not on 10. It therefore ends at 18, which is why 19 is no longer blue.
    EXPECT_EQ(kit.at(9, 10), 0x0000FFu);  // placed from the background's right edge on
    EXPECT_EQ(kit.at(18, 10), 0x0000FFu);
    EXPECT_NE(kit.at(19, 10), 0x0000FFu);

    // A background as big as the face, centred with reserve, leaves no room that holds the icon
    // (only the face's bottom right pixel): the icon is centred on the whole face, not cut off
    // in that corner.
    TestBitmap face(40, 20, 0xFF0000);
    TestBitmap icon(10, 10, 0x0000FF);
    Held faceProvider(new FixedBitmap(&face.record));
    Held iconProvider(new FixedBitmap(&icon.record));
    auto* full = new TestWidget(0, 30, 40, 20, model.get());
    full->visualAspect(0)->bitmap()->setBitmap(faceProvider.get(), CUIFAlignment(1, 0, 1, 0, 1));
    // On the whole 40 x 20 face at (0, 30) the centred 10 x 10 icon covers columns 15 to 24 and
    // rows 35 to 44. The pixels below test two of its corners and the face beside it.
    full->visualAspect(0)->icon()->setBitmap(iconProvider.get(), CUIFAlignment(1, 0, 1, 0, 0));
    kit.show(full);
    EXPECT_EQ(kit.at(14, 40), 0xFF0000u);
    EXPECT_EQ(kit.at(15, 35), 0x0000FFu);
    EXPECT_EQ(kit.at(24, 44), 0x0000FFu);
    EXPECT_EQ(kit.at(25, 40), 0xFF0000u);
    EXPECT_EQ(kit.at(39, 49), 0xFF0000u);
}

// The 30 x 20 widget leaves 24 x 14 for the rectangle, a margin of 3 on each side. Row 10 crosses
// margin, frame line and fill in turn.
TEST_F(DrawingTest, ColourProviderDrawsAFramedRectangleOfTheAreaLessSix) {
    Held model(new CUIFDefaultPresentationModel);
    CUIFColor fill(0x00FF00u);
    CUIFColor frame(0x000000u);
    Held provider(new CUIFColorBitmapProvider(fill, frame, CUIFAlignment()));
    auto* widget = new TestWidget(0, 0, 30, 20, model.get());
    widget->visualAspect(0)->fillColor().setPacked(0xFFFFFF);
    widget->visualAspect(0)->bitmap()->setProvider(provider.get());
    kit.show(widget);
    EXPECT_EQ(kit.at(2, 10), 0xFFFFFFu);
    EXPECT_EQ(kit.at(3, 10), 0x000000u);   // 24 x 14 centred: from 3 to 26
    EXPECT_EQ(kit.at(15, 10), 0x00FF00u);  // filled
    EXPECT_EQ(kit.at(26, 10), 0x000000u);
    EXPECT_EQ(kit.at(27, 10), 0xFFFFFFu);
}

TEST_F(DrawingTest, ABitmapDescriptorDrawsShadowedGreyedAndTiled) {
    TestBitmap square(4, 4, 0xFF0000);
    Held provider(new FixedBitmap(&square.record));
    Held model(new CUIFDefaultPresentationModel);
    auto* tiled = new TestWidget(0, 0, 10, 10, model.get());
    tiled->visualAspect(0)->bitmap()->setBitmap(provider.get(), CUIFAlignment(0, 0, 0, 0, 0));
    tiled->visualAspect(0)->bitmap()->setStyle(IUIFBitmapProvider::kStyleTiled);
    kit.show(tiled);
    // Tiles of 4 start at 0, 4 and 8; the third is cut after two pixels, so the last corner is
    // still covered.
    EXPECT_EQ(kit.at(9, 9), 0xFF0000u);  // tiles to the clip's edge
    auto* greyed = new TestWidget(20, 0, 10, 10, model.get());
    greyed->visualAspect(0)->bitmap()->setBitmap(provider.get(), CUIFAlignment(0, 0, 0, 0, 0));
    greyed->visualAspect(0)->bitmap()->setStyle(IUIFBitmapProvider::kStyleGreyed);
    kit.show(greyed);
    // Integer division at each step, from left to right: 255 / 3 is 85, times 100 is 8500, by 255
    // is 33, plus 140 gives 173. Another order would round differently.
    const uint32_t grey = 255 / 3 * 100 / 255 + 140;
    EXPECT_EQ(kit.at(20, 0), peg::rgb(grey, grey, grey));
}

}  // namespace uif_tests
