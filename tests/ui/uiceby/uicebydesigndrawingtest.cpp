// The combined design drawn on the headless screen: colours, grey and
// stop-layer looks, the shaded look, cached drawings and thumbnails.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "bytesreader.h"
#include "ebydesignfixture.h"
#include "pcc/ccatalogentry.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "support/tracecapture.h"
#include "support/uikit.h"
#include "uepi/icombineddesign.h"
#include "uif/cuifcolor.h"
#include "uif/cuifpanel.h"
#include "uif/uifbitmapencodings.h"
#include "uiceby/uicebytrace.h"

namespace uicebydesigndrawing_tests {

using ebydesigntest::Stitch;
using ebydesigntest::zigzag;
using UICEby::CUICEbyCombinedDesign;
using UICEby::CViewMapping;

// TQX_SOURCE_DIR has to be a string literal, since the compiler joins it to the path that follows.
const std::string kDrawingReferences = TQX_SOURCE_DIR "/tests/ui/uiceby/ref";

namespace {

// Gives every test a 240 by 180 screen and one panel covering it, so pixel coordinates of the
// frame buffer and of the panel are the same. Drawings are judged in two ways: against a reference
// picture, or pixel by pixel where the exact colour matters.
class DesignDrawingTest : public ebydesigntest::EbyDesignFixture {
protected:
    void TearDown() override {
        // Readiness is also asked for through a static function, so it is not tied to this one
        // design. Clearing it here keeps the shaded test from changing what later tests draw, and
        // it has to come before the base class takes the fixture down.
        ui([&] { design_->setArtisticViewReady(false); });
        EbyDesignFixture::TearDown();
    }
    // Three layers side by side: red, green and blue zigzags.
    void addThreeLayers() {
        // The two lists go together by position: the first zigzag gets the first colour, and so
        // on.
        addLayered({zigzag(0, 0, 21, 30, 300), zigzag(0, 400, 21, 30, 300), zigzag(200, 100, 15, 30, 500)},
                   {0xC02020, 0x20A020, 0x2020C0});
    }
    // The panel painted white, then drawn into.
    void paint(testsupport::FunctionRef draw) {
        // The order matters: the screen is marked invalid and opened for drawing before the white
        // rectangle, and the caller's drawing comes last, on top of it. Starting from white lets
        // the tests read 0xFFFFFF as "nothing drawn here" and wipes what the previous paint left.
        ui([&] {
            peg::PegScreen* screen = peg::getPegScreen();
            screen->invalidate(screen->screenRect());
            screen->beginDraw(panel_.get());
            screen->rectangle(panel_.get(), panel_->clientRect(),
                              peg::PegColourSet{0xFFFFFF, 0xFFFFFF, peg::kFillPlain}, 1);
            draw();
            screen->endDraw();
        });
    }
    // The mapping that fits the whole combination onto the panel less 4 pixels.
    CViewMapping fitted() {
        // Filled inside the ui call and returned straight after it, which relies on ui running its
        // callback to the end before it comes back.
        CViewMapping mapping;
        ui([&] {
            const UEPI::CUepRect e = design_->getExtent(nullptr);
            const peg::PegRectangle& r = panel_->clientRect();
            // The design's yMax is paired with the panel's top and yMin with its bottom, because
            // design coordinates grow upwards and screen coordinates downwards. Swapping them
            // would turn the picture upside down.
            mapping.fit(e.xMin, e.yMax, e.xMax, e.yMin, r.left + 4, r.top + 4, r.right - 4, r.bottom - 4, true);
        });
        return mapping;
    }
    // Rows are stride() entries apart, which need not equal the visible width. Callers mask the
    // result with 0xFFFFFF, as the top byte is not part of the colour, and must keep x and y on
    // the screen, since nothing is checked here.
    uint32_t pixel(int32_t x, int32_t y) { return kit_.screen().frameBuffer()[y * kit_.screen().stride() + x]; }
    ::testing::AssertionResult looksAsReviewed(const std::string& name) {
        // Compares just the panel's rectangle of the screen with the named reference.
        return testsupport::matchesReference(kDrawingReferences, name, kit_.screen(), panel_->realRect());
    }

    // The panel is not added to any parent here, so its clip rectangle is set by hand to its whole
    // area; the drawing is limited to that clip.
    std::unique_ptr<UIF::CUIFPanel> shown() {
        auto panel = std::make_unique<UIF::CUIFPanel>(0, 0, 240, 180, 0, 0);
        panel->setClipRect(panel->realRect());
        return panel;
    }

    // Declared before panel_ on purpose: members are built in this order and destroyed in reverse,
    // so the screen is there before the panel is made and until it is gone.
    testsupport::UiKit kit_{240, 180};
    std::unique_ptr<UIF::CUIFPanel> panel_ = shown();
};

}  // namespace

TEST_F(DesignDrawingTest, ThreeLayersInColourInGreyAndInStopLayerMode) {
    addThreeLayers();
    const CViewMapping mapping = fitted();
    // Guards the premise of the references below: the combination is several hundred units across
    // and the panel has 232 by 172 pixels at most to offer. Should the layers be made much
    // smaller, this fails before any picture is compared.
    ASSERT_LT(mapping.getScreenExtentX(), mapping.getDesignExtentX()) << "drawn below one pixel per unit";
    // The three flags, judged by the tests here, are: keep the drawing in the cache, draw all in
    // grey, draw the shaded look.
    paint([&] { design_->draw(panel_.get(), mapping, false, false, false); });
    EXPECT_TRUE(looksAsReviewed("eby-design-colour"));
    paint([&] { design_->draw(panel_.get(), mapping, false, true, false); });
    EXPECT_TRUE(looksAsReviewed("eby-design-grey"));
    // Both settings stay on for the rest of the test, so the grey drawing at the end is also made
    // in stop-layer mode with the second layer current.
    ui([&] {
        design_->setStopLayerMode(true);
        design_->selectStopLayer(1);
    });
    paint([&] { design_->draw(panel_.get(), mapping, false, false, false); });
    EXPECT_TRUE(looksAsReviewed("eby-design-stop-layer"));
    // With all grey the current layer is still drawn last, in grey: nothing but grey on white.
    paint([&] { design_->draw(panel_.get(), mapping, false, true, false); });
    // Every pixel has to be exactly the one grey or white, so a single blended or coloured pixel
    // stops the test with its position. The count is needed as well: a panel left entirely white
    // would pass the loop.
    int32_t grey = 0;
    for (int32_t y = 0; y < 180; ++y) {
        for (int32_t x = 0; x < 240; ++x) {
            const uint32_t p = pixel(x, y) & 0xFFFFFF;
            if (p == 0xC8C8C8) ++grey;
            ASSERT_TRUE(p == 0xC8C8C8 || p == 0xFFFFFF) << x << "," << y << " " << std::hex << p;
        }
    }
    EXPECT_GT(grey, 500);
}

TEST_F(DesignDrawingTest, TheShadedLookOnceTheArtisticViewIsReady) {
    addThreeLayers();
    const CViewMapping mapping = fitted();
    // Set by hand instead of waiting for the delayed writing of the picture, after which the
    // design reports itself ready. It has to be on before the draw that asks for the shaded look.
    ui([&] { design_->setArtisticViewReady(true); });
    paint([&] { design_->draw(panel_.get(), mapping, true, false, true); });
    EXPECT_TRUE(looksAsReviewed("eby-design-shaded"));
}

// The cases sit on both sides of the limit: 0xFFFFA0 adds up to 255 + 255 + 160 = 670 and keeps
// its colour, 0xFFFFA1 gives 671 and is darkened. White, at 765, and the dark 0x102030, at 96, are
// the far ends.
TEST_F(DesignDrawingTest, LineColoursOfLightThreads) {
    // Lines in the thread's colour up to a sum of 670; above, 50 darker in lightness.
    auto lowered = [](uint32_t colour) {
        // The expected colour comes from the same colour class, so its rounding is matched and the
        // test pins down the limit and the amount of 50, not the lightness arithmetic itself.
        UIF::CUIFColor c(colour);
        c.shiftLightness(-50);
        return c.packed() & 0xFFFFFF;
    };
    struct Case {
        uint32_t thread;
        uint32_t drawn;
    };
    for (const Case& c : {Case{0xFFFFA0, 0xFFFFA0}, Case{0xFFFFA1, lowered(0xFFFFA1)},
                          Case{0xFFFFFF, lowered(0xFFFFFF)}, Case{0x102030, 0x102030}}) {
        // Clears the design of the previous case, whose line would otherwise lie at the same
        // place.
        ui([&] { design_->removeAllDesigns(); });
        add({{0, 0}, {1000, 0}, {1000, 10}}, c.thread);
        CViewMapping mapping;
        // 1000 units across 100 pixels and 200 units down 20 pixels, so both directions have the
        // same scale. Design y = 0 lies halfway between 100 and -100 and so lands on row 20.
        mapping.fit(0, 100, 1000, -100, 10, 10, 110, 30, true);  // a tenth of a pixel per unit
        paint([&] { design_->draw(panel_.get(), mapping, false, false, false); });
        // Column 60 is 50 pixels right of the left edge at 10, thus design x = 500, the middle of
        // the long stitch. Both of its ends, and the short stitch at x = 1000, are far enough away
        // not to affect this pixel.
        EXPECT_EQ(pixel(60, 20) & 0xFFFFFF, c.drawn) << std::hex << c.thread;
    }
}

TEST_F(DesignDrawingTest, ALayerOutsideTheClipDrawsNothing) {
    add(zigzag(0, 0, 10, 30, 30));
    CViewMapping mapping;
    // Places the design at columns 300 to 400, while the panel ends at column 239.
    mapping.fit(0, 30, 270, 0, 300, 10, 400, 50, true);  // right of the panel
    paint([&] { design_->draw(panel_.get(), mapping, false, false, false); });
    const peg::PegRectangle r = panel_->realRect();
    // The rectangle's right and bottom belong to it, hence the <= in both loops.
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        for (int32_t x = r.left; x <= r.right; ++x) ASSERT_EQ(pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    }
}

TEST_F(DesignDrawingTest, CachedDrawingsAtMostThreeAndOnlyBelowOnePixelPerUnit) {
    addThreeLayers();
    CViewMapping mapping = fitted();
    // The capture has to exist before the first draw, and the threshold is set to TL_INFO so that
    // the draw messages get through. The messages are looked up at the end, after the threshold is
    // back.
    testsupport::TraceCapture trace;
    UICEby::trace.source().setThreshold(TCSI::TL_INFO);
    // The first cached draw of a mapping leaves one drawing behind; the same draw again must find
    // it and not add a second.
    paint([&] { design_->draw(panel_.get(), mapping, true, false, false); });
    ui([&] { EXPECT_EQ(design_->getCachedDrawingCount(), 1u); });
    paint([&] { design_->draw(panel_.get(), mapping, true, false, false); });
    ui([&] { EXPECT_EQ(design_->getCachedDrawingCount(), 1u) << "a hit draws the bitmap again"; });
    // One pixel of shift is enough to make another view. With the drawing already kept this makes
    // 1 + 3 = 4 views for three places, so the unshifted one, being the oldest, is dropped.
    for (int shift = 1; shift <= 3; ++shift) {
        CViewMapping moved(mapping);
        moved.setScreenCentreX(mapping.getScreenCentreX() + shift);
        paint([&] { design_->draw(panel_.get(), moved, true, false, false); });
    }
    ui([&] { EXPECT_EQ(design_->getCachedDrawingCount(), 3u) << "the fourth replaced the oldest"; });
    // The unshifted view was the one dropped, so this draws it anew and keeps it in place of
    // another; the count must stay at three.
    paint([&] { design_->draw(panel_.get(), mapping, true, false, false); });
    ui([&] { EXPECT_EQ(design_->getCachedDrawingCount(), 3u); });
    CViewMapping close;
    // 100 units over 200 pixels. The draw below asks for caching just like the others, so it is
    // the zoom alone that keeps it out.
    close.fit(0, 100, 100, 0, 0, 0, 200, 200, true);  // two pixels per unit
    paint([&] { design_->draw(panel_.get(), close, true, false, false); });
    ui([&] {
        EXPECT_EQ(design_->getCachedDrawingCount(), 3u) << "not cached at a zoom of 1 or more";
        // Kept drawings show the old stitches, so a reported change has to empty the cache;
        // otherwise the next draw with the same mapping would bring back the outdated picture.
        design_->notifyDesignChanged(false, 0);
        EXPECT_EQ(design_->getCachedDrawingCount(), 0u) << "a change forgets them";
    });
    UICEby::trace.source().resetThreshold();
    EXPECT_TRUE(trace.contains("CUICEbyCombinedDesign::draw cached: 1"));
    EXPECT_TRUE(trace.contains("CUICEbyCombinedDesign::draw cached: 0"));
}

// A view drawn all grey and then in colour with the same mapping, as the repeat preview draws its
// grey copy and the design at one place: the colour is drawn, from a cached drawing of its own.
TEST_F(DesignDrawingTest, ACachedViewInColourIsNotTheSameViewInGrey) {
    addThreeLayers();
    const CViewMapping mapping = fitted();
    // Drawn without the cache, this is the standard that the cached drawing is measured against.
    paint([&] { design_->draw(panel_.get(), mapping, false, false, false); });
    // Copied out row by row, 240 entries each, because the next paint overwrites the frame buffer;
    // pixel (x, y) is found again at y * 240 + x.
    std::vector<uint32_t> colour;
    for (int32_t y = 0; y < 180; ++y)
        for (int32_t x = 0; x < 240; ++x) colour.push_back(pixel(x, y) & 0xFFFFFF);
    // Both draws happen in one paint with the same mapping, grey first. If the cache told views
    // apart by mapping alone, the second draw would find the grey drawing and put it on the screen
    // again.
    paint([&] {
        design_->draw(panel_.get(), mapping, true, true, false);
        design_->draw(panel_.get(), mapping, true, false, false);
    });
    ui([&] { EXPECT_EQ(design_->getCachedDrawingCount(), 1u) << "the colour's drawing alone is kept"; });
    for (int32_t y = 0; y < 180; ++y) {
        for (int32_t x = 0; x < 240; ++x) {
            // Where the plain drawing is white there is no thread to compare, and the grey copy
            // beneath may show through. Elsewhere the colour must cover the grey exactly.
            if (colour[y * 240 + x] == 0xFFFFFF) continue;
            ASSERT_EQ(pixel(x, y) & 0xFFFFFF, colour[y * 240 + x]) << x << "," << y;
        }
    }
    // Painted on fresh white from the kept drawing, and held to the same reference as the uncached
    // drawing of the first test.
    paint([&] { design_->draw(panel_.get(), mapping, true, false, false); });
    EXPECT_TRUE(looksAsReviewed("eby-design-colour")) << "the kept drawing is the one in colour";
}

TEST_F(DesignDrawingTest, Thumbnails) {
    // A thumbnail unpacked for comparison; the size stays 0 by 0 when there was no thumbnail or no
    // bitmap could be read from it.
    struct Decoded {
        std::vector<uint32_t> pixels;
        int32_t width = 0;
        int32_t height = 0;
    };
    // A thumbnail parameter carries a byte array that starts with a three-letter tag naming its
    // format, followed by the picture. Only "peg" is unpacked here; for "bmp" the parameter's id
    // and tag are checked and the result stays empty.
    auto decode = [](const MMU::CRcPtr<PARI::CParameter>& thumbnail, const char* tag) {
        Decoded decoded;
        if (thumbnail.isNull()) return decoded;
        EXPECT_EQ(thumbnail->getId(), CUICEbyCombinedDesign::kThumbnailParameter);
        BTI::CByteArray bytes = thumbnail->getValue(PARI::CParameter::TEMP, true)->getByteArray();
        EXPECT_EQ(std::memcmp(bytes.getData(), tag, 3), 0);
        if (std::strcmp(tag, "peg") != 0) return decoded;
        // Skips the three tag bytes, in the address and in the length alike.
        peg::PegBitmap* bitmap = UIF::readPegStream(bytes.getData() + 3, bytes.getLength() - 3u);
        if (bitmap == nullptr) return decoded;
        decoded.width = bitmap->width;
        decoded.height = bitmap->height;
        for (int32_t y = 0; y < bitmap->height; ++y) {
            for (int32_t x = 0; x < bitmap->width; ++x) decoded.pixels.push_back(bitmap->row32(y)[x] & 0xFFFFFF);
        }
        // The bitmap belongs to the caller and goes back through the screen, after its pixels have
        // been copied. This is one reason why decode is called inside ui.
        peg::getPegScreen()->freeBitmap(bitmap);
        return decoded;
    };
    Decoded empty;
    // An explicit size of 20 by 10, so the picture must hold 200 white pixels.
    ui([&] { empty = decode(design_->createThumbnail(20, 10, nullptr, false), "peg"); });
    ASSERT_EQ(empty.width, 20);
    ASSERT_EQ(empty.height, 10);
    EXPECT_EQ(empty.pixels, std::vector<uint32_t>(200, 0xFFFFFF)) << "an empty combination is white";

    addThreeLayers();
    Decoded thumbnail;
    ui([&] {
        // A width and height of 0 stand for the size set here. The setting is static and outlives
        // this design, so it is put to 110 by 110 once the two thumbnails are made.
        CUICEbyCombinedDesign::setThumbnailSize(90, 90);
        thumbnail = decode(design_->createThumbnail(0, 0, nullptr, false), "peg");
        // The result is not used: the checks of id and tag inside decode are the point. This one
        // shows a single design, where nullptr above means the whole combination.
        decode(design_->createThumbnail(0, 0, design_->getDesign(0), true), "bmp");
        CUICEbyCombinedDesign::setThumbnailSize(110, 110);
    });
    ASSERT_EQ(thumbnail.width, 90);
    ASSERT_EQ(thumbnail.height, 90);
    EXPECT_TRUE(testsupport::matchesReference(kDrawingReferences, "eby-design-thumbnail", thumbnail.pixels.data(), 90,
                                              90, 90, peg::PegRectangle::sized(0, 0, 90, 90)));
}

// The picture of a design file: the design for one that loads; for one refused at the stitch
// limit the refusal's first sentence, in dark type on white.
TEST_F(DesignDrawingTest, AFileRefusedAtTheStitchLimitShowsWhyInItsPicturesPlace) {
    // Returns the number of pixels in the colour of the refusal's type, or -1 if no picture came.
    // The -1 fails both expectations below, so a missing picture is not mistaken for one without
    // text. The bytes are taken by value so that they can be moved into the reader.
    const auto darkPixels = [&](std::vector<uint8_t> bytes) {
        int32_t dark = -1;
        ui([&] {
            MMU::CRcPtr<PCC::CCatalogNode> entry(new PCC::CCatalogEntry("Big.dst", nullptr));
            MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader(new uicebytest::BytesReader(std::move(bytes)));
            const MMU::CRcPtr<PARI::CParameter> picture = design_->createFileThumbnail(reader, entry, 110, 40, false);
            if (picture.isNull()) return;
            BTI::CByteArray data = picture->getValue(PARI::CParameter::TEMP, true)->getByteArray();
            peg::PegBitmap* bitmap = UIF::readPegStream(data.getData() + 3, data.getLength() - 3u);
            // On failure this leaves just the inner lambda, with dark still at -1.
            ASSERT_NE(bitmap, nullptr);
            dark = 0;
            for (int32_t y = 0; y < bitmap->height; ++y)
                for (int32_t x = 0; x < bitmap->width; ++x)
                    dark += (bitmap->row32(y)[x] & 0xFFFFFF) == 0x1C2C3C ? 1 : 0;
            peg::getPegScreen()->freeBitmap(bitmap);
        });
        return dark;
    };
    // A DST header, then stitches of one unit to and fro.
    const auto dst = [](size_t stitches) {
        // The stitches follow the 512 bytes of header, three bytes each: 100 stitches make 512 +
        // 300 = 812 bytes.
        std::vector<uint8_t> bytes(512, 0x20);
        for (size_t i = 0; i < stitches; ++i) {
            // Going to and fro keeps the design one unit wide however many stitches there are, so
            // it is the number of stitches and not the size that decides whether the file is
            // refused.
            const std::vector<uint8_t> stitch =
                i % 2 == 0 ? std::vector<uint8_t>{0x01, 0x00, 0x03} : std::vector<uint8_t>{0x02, 0x00, 0x03};
            bytes.insert(bytes.end(), stitch.begin(), stitch.end());
        }
        return bytes;
    };
    EXPECT_EQ(darkPixels(dst(100)), 0) << "a design that loads is drawn in its own colours";
    // Ten above the limit leaves some room, should the loader not count every record as a stitch.
    EXPECT_GT(darkPixels(dst(UEPI::ICombinedDesign::kMostStitches + 10)), 50) << "the refusal is written";
}

}  // namespace uicebydesigndrawing_tests
