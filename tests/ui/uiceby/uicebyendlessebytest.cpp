// Endless embroidery: its models, the usable area, the repeat count and fit
// factor, filling the hoop, link points, markers and the preview.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ebydesignfixture.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "support/tracecapture.h"
#include "support/uikit.h"
#include "uepi/icombineddesign.h"
#include "uepi/idesigniterator.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uiceby/cuicebyendlesseby.h"
#include "uif/cuifpanel.h"

namespace uicebyendlesseby_tests {

using ebydesigntest::Stitch;
using ebydesigntest::zigzag;
using UICEby::CUICEbyCombinedDesign;
using UICEby::CUICEbyEndlessEby;

// TQX_SOURCE_DIR has to be a string literal for this joining to work. Just the preview test
// compares against this directory.
const std::string kEndlessReferences = TQX_SOURCE_DIR "/tests/ui/uiceby/ref";

namespace {

// Runs the endless embroidery on the fixture's design with hoop 2 selected. Spacing, repeat count,
// markers and link points are kept in the models, so tests set those first and then call the
// operation that reads them.
class EndlessEbyTest : public ebydesigntest::EbyDesignFixture {
protected:
    void SetUp() override {
        EbyDesignFixture::SetUp();
        useHoop(2);
        ui([&] {
            endless_ = std::make_unique<CUICEbyEndlessEby>(design_.get(), hoop_.get());
            endless_->create();
        });
    }
    void TearDown() override {
        // Goes before the base fixture, because it was given plain pointers to the design and the
        // hoop that are taken down there.
        ui([&] { endless_.reset(); });
        EbyDesignFixture::TearDown();
    }
    // A design w x h units (inclusive) with its lower left corner at (x, y).
    void addBlock(int32_t x, int32_t y, int32_t w, int32_t h) {
        // Extents include both ends, hence the - 1: a block of 300 from x = 100 ends at 399. The
        // fifth stitch closes the outline.
        add({{x, y}, {x + w - 1, y}, {x + w - 1, y + h - 1}, {x, y + h - 1}, {x, y}});
    }
    // Returns pointers that still belong to the combined design; they are of no use after the
    // designs are removed. Enters ui() itself, so it is called from the test body.
    std::vector<UEPI::IDesign*> designsNamed(const char* name) {
        std::vector<UEPI::IDesign*> found;
        ui([&] {
            UEPI::CDesignIteratorAccess designs = design_->getCombinedDesign()->getDesignIterator();
            while (UEPI::IDesign* d = designs->next()) {
                // A design may have no name, and building a std::string from a null pointer is
                // undefined, so the null check comes first.
                if (d->getName() != nullptr && std::string(d->getName()) == name) found.push_back(d);
            }
        });
        return found;
    }
    // Reads the iterator to its end and cuts the positions to whole units. Unlike designsNamed()
    // it does not enter ui(), so the caller has to be inside already.
    std::vector<Stitch> stitchesOf(UEPI::CStitchIteratorAccess stitches) {
        std::vector<Stitch> points;
        for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next()) {
            float x = 0;
            float y = 0;
            s->getPosition(&x, &y);
            points.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
        }
        return points;
    }

    std::unique_ptr<CUICEbyEndlessEby> endless_;
};

}  // namespace

TEST_F(EndlessEbyTest, StartValues) {
    ui([&] {
        struct Case {
            CUICEbyEndlessEby::CValue* model;
            float value, def, minimum, maximum;
        };
        for (const Case& c :
             {Case{endless_->getModelRepeatCount(), 1, 1, 1, 80}, Case{endless_->getModelSpacing(), 0, 0, -3000, 3000},
              Case{endless_->getModelFitToHoop(), 0, 0, 0, 1}}) {
            EXPECT_EQ(c.model->value(), c.value);
            EXPECT_EQ(c.model->defaultValue(), c.def);
            EXPECT_EQ(c.model->minimum(), c.minimum);
            EXPECT_EQ(c.model->maximum(), c.maximum);
        }
        for (int32_t i = 0; i < CUICEbyEndlessEby::kLinkPoints; ++i) {
            EXPECT_EQ(endless_->getModelLinkPoint(i)->value(), 0) << i;
            // Markers 5 and 7 are on from the start, so the bottom edge is marked without any
            // choice by the user.
            EXPECT_EQ(endless_->getModelMarker(i)->value(), i == 5 || i == 7 ? 1 : 0) << i;
        }
        CUICEbyEndlessEby::CValue* spacing = endless_->getModelSpacing();
        // Fractions are cut off: 12.9 becomes 12.
        spacing->setValue(12.9f);
        EXPECT_EQ(spacing->value(), 12);
        EXPECT_TRUE(spacing->isActive());
        // The maximum of 3000 is information for the control that shows the value; the model
        // itself takes 5000.
        spacing->setValue(5000);
        EXPECT_EQ(spacing->value(), 5000) << "not clamped";
    });
}

TEST_F(EndlessEbyTest, UsableAreaOfEveryHoop) {
    for (int32_t index = 0; index <= 5; ++index) {
        ui([&] {
            hoop_->selectHoop(index, true);
            int32_t w = 0;
            int32_t h = 0;
            hoop_->getHoopSize(w, h);
            const UEPI::CUepRect area = endless_->getUsableArea();
            // The inset starts at 250 (a tenth of a hoop up to 500 high) and grows in steps of 10.
            const int32_t inset = h > 500 ? 250 : h / 10;
            EXPECT_GE(area.yMin, inset) << index;
            EXPECT_EQ((area.yMin - inset) % 10, 0) << index;
            EXPECT_EQ(area.yMax, h - area.yMin) << index;
            EXPECT_EQ(area.xMax, w - area.xMin) << index;
            EXPECT_LE(area.xMin, w / 2) << index;
            // The upper left corner stands for all four, as the area is centred in both
            // directions.
            EXPECT_TRUE(hoop_->isPositionInHoop(area.xMin, area.yMax)) << index;
        });
    }
}

// Two limits meet. The free amount sets the model's maximum, at most 80; the usable height sets
// how many blocks fit. The smaller one becomes the value, but never below 1: with nothing free the
// maximum is 0 and the count is still 1, and a block twice the usable height also gives 1.
TEST_F(EndlessEbyTest, RepeatCountWithinTheModelsMaximum) {
    struct Case {
        int32_t height;
        uint32_t free;
        int32_t maximum;  // -1: the usable height decides
        int32_t count;
    };
    int32_t usable = 0;
    ui([&] { usable = endless_->getUsableArea().getHeight(); });
    for (const Case& c : {Case{10, 1000000, 80, 80}, Case{10, 0, 0, 1}, Case{10, 5000, 4, 4},
                          Case{usable / 3, 1000000, 80, 3}, Case{usable * 2, 1000000, 80, 1}}) {
        ui([&] { design_->removeAllDesigns(); });
        addBlock(100, 100, 100, c.height);
        // Set before initFillHoop(), which reads the free amount to find the maximum.
        engine_->free = c.free;
        ui([&] {
            endless_->initFillHoop();
            EXPECT_EQ(endless_->getModelRepeatCount()->maximum(), c.maximum) << c.height << " " << c.free;
            EXPECT_EQ(endless_->getModelRepeatCount()->value(), c.count) << c.height << " " << c.free;
            // The computed count is also the default, so resetting the model returns to what fits
            // and not to 1.
            EXPECT_EQ(endless_->getModelRepeatCount()->defaultValue(), c.count);
        });
    }
}

TEST_F(EndlessEbyTest, FitFactor) {
    addBlock(100, 100, 300, 500);
    ui([&] {
        endless_->getModelRepeatCount()->setValue(3);
        endless_->getModelSpacing()->setValue(100);
        const UEPI::CUepRect area = endless_->getUsableArea();
        // Three repeats have two gaps of 100, which do not scale, so they are taken off before
        // dividing by 3 x 500. A usable height of 1700 would give (1700 - 200) / 1500 = 1.
        float expected = (static_cast<float>(area.yMax) - area.yMin - 200) / 1500;
        // The width may be the tighter limit: an area 240 wide allows 240 / 300 = 0.8 for a block
        // of 300.
        if (area.getWidth() < 300 * expected) expected = area.getWidth() / 300.0f;
        EXPECT_FLOAT_EQ(endless_->computeFitFactor(), expected);
        // A spacing that fills the usable height gives no factor: 1.
        endless_->getModelSpacing()->setValue(3000);
        EXPECT_EQ(endless_->computeFitFactor(), 1.0f);
    });
}

TEST_F(EndlessEbyTest, ApplyFillsTheHoopWithRepeatsBelowEachOther) {
    addBlock(100, 100, 300, 400);
    ui([&] {
        design_->selectDesign(0);  // the design's record takes the transformations
        endless_->getModelRepeatCount()->setValue(3);
        endless_->getModelSpacing()->setValue(100);
        endless_->applyFillHoop();
    });
    const std::vector<UEPI::IDesign*> copies = designsNamed(CUICEbyEndlessEby::kClonedDesignName);
    // The original is the first of the three repeats, so just two copies are made.
    ASSERT_EQ(copies.size(), 2u);
    ui([&] {
        const UEPI::CUepRect first = design_->getExtent(design_->getDesign(0));
        int32_t w = 0;
        int32_t h = 0;
        hoop_->getHoopSize(w, h);
        EXPECT_EQ(first.xMin, (w - 300) / 2) << "centred";
        // Three blocks of 400 and two gaps of 100 take 1400 units. The rest is split evenly above
        // and below: in a hoop 1800 high the first block's top is at 1600.
        EXPECT_EQ(first.yMax, h - (h - 3 * 400 - 200) / 2);
        for (size_t i = 0; i < copies.size(); ++i) {
            const UEPI::CUepRect e = design_->getExtent(copies[i]);
            // Each copy starts one height and one gap lower, 400 + 100 = 500. With the first top
            // at 1600 the next are at 1100 and 600.
            EXPECT_EQ(e.yMax, first.yMax - static_cast<int32_t>(i + 1) * 500) << i;
            EXPECT_EQ(e.xMin, first.xMin);
            // Fit to hoop is off by default, so the copies keep their size.
            EXPECT_FLOAT_EQ(design_->findDesignRecord(copies[i])->getScale(), 100);
        }
    });
    // One repeat only centres.
    ui([&] { design_->removeAllDesigns(); });
    addBlock(100, 100, 300, 400);
    ui([&] {
        endless_->getModelRepeatCount()->setValue(1);
        endless_->getModelSpacing()->setValue(0);
        endless_->applyFillHoop();
        EXPECT_EQ(design_->getDesignCount(), 1);
    });
}

TEST_F(EndlessEbyTest, LinkPointsAndTheStartOffset) {
    // The odd size puts the middle on a whole unit: x = 1200.
    addBlock(1000, 1000, 401, 301);  // x 1000..1400, y 1000..1300
    struct Case {
        int32_t spacing;
        int32_t startY;
    };
    // The offset is asked for only with a negative spacing.
    for (const Case& c : {Case{-50, 1250}, Case{50, 1300}}) {
        ui([&] {
            endless_->getModelSpacing()->setValue(static_cast<float>(c.spacing));
            endless_->selectReferenceLinkPoint(2);
            int32_t x = 0;
            int32_t y = 0;
            design_->getBorderReferenceStartPoint(x, y);
            EXPECT_EQ(x, 1200) << c.spacing;
            EXPECT_EQ(y, c.startY) << c.spacing;
            design_->getBorderReferenceEndPoint(x, y);
            EXPECT_EQ(x, 1200);
            EXPECT_EQ(y, 1000);
            // Link points exclude each other: selecting one clears the one before.
            for (int32_t i = 0; i < CUICEbyEndlessEby::kLinkPoints; ++i) {
                EXPECT_EQ(endless_->getModelLinkPoint(i)->value(), i == 2 ? 1 : 0);
            }
        });
    }
    ui([&] {
        endless_->selectReferenceLinkPoint(0);
        for (int32_t i = 0; i < CUICEbyEndlessEby::kLinkPoints; ++i) {
            EXPECT_EQ(endless_->getModelLinkPoint(i)->value(), i == 0 ? 1 : 0);
        }
        // Markers above and below: half the spacing beyond the design; one side only: the whole spacing.
        const UEPI::CUepRect e = design_->getExtent(nullptr);
        endless_->getModelSpacing()->setValue(100);
        // Switches off the default markers of the bottom edge, so that marker 2 is first alone at
        // the top and then joined by 6 at the bottom. The start point moves from 1300 + 100 to
        // 1300 + 50, and the lower one lies at 1000 - 50.
        endless_->getModelMarker(5)->setValue(0);
        endless_->getModelMarker(7)->setValue(0);
        endless_->getModelMarker(2)->setValue(1);
        EXPECT_EQ(endless_->getLinkStartPoint(2, e, true).y, e.yMax + 100);
        endless_->getModelMarker(6)->setValue(1);
        EXPECT_EQ(endless_->getLinkStartPoint(2, e, true).y, e.yMax + 50);
        EXPECT_EQ(endless_->getLinkStartPoint(6, e, true).y, e.yMin - 50);
        EXPECT_EQ(stitchesOf(endless_->createMarkerStitches(2, e)).size(), 10u);
        // Marker 0 is off, and a marker that is off gives an empty iterator rather than a null
        // one.
        EXPECT_TRUE(stitchesOf(endless_->createMarkerStitches(0, e)).empty());
    });
}

TEST_F(EndlessEbyTest, DefaultMarkersPointDownAtTheBottomEdge) {
    addBlock(1000, 1000, 401, 301);
    // Works from the default models: markers 5 and 7 give two separate designs, found again by
    // their name.
    ui([&] { endless_->addEndlessMarkers(); });
    const std::vector<UEPI::IDesign*> markers = designsNamed(CUICEbyEndlessEby::kMarkerDesignName);
    ASSERT_EQ(markers.size(), 2u);
    ui([&] {
        for (UEPI::IDesign* marker : markers) {
            const UEPI::CUepRect e = design_->getExtent(marker);
            EXPECT_EQ(e.yMin, 1000) << "the tip on the bottom edge";
            // The marker is 70 units high and stands on the edge, so it reaches from 1000 into the
            // design up to 1070.
            EXPECT_EQ(e.yMax, 1070);
            // Brand and number set a marker's thread apart from the design's own threads, besides
            // its red colour.
            UEPI::IThreadData* thread = marker->getStopLayerIterator()->next()->getThreadData();
            EXPECT_STREQ(thread->getBrand(), "EndlessMarker");
            EXPECT_STREQ(thread->getNumber(), "1");
            EXPECT_EQ(thread->getRed(), 255);
        }
        // Adding the markers also selects a link point, here 7, one of the two that are marked.
        EXPECT_EQ(endless_->getModelLinkPoint(7)->value(), 1);
        endless_->initFillHoop();
    });
    EXPECT_TRUE(designsNamed(CUICEbyEndlessEby::kMarkerDesignName).empty()) << "init removes the markers";
}

TEST_F(EndlessEbyTest, APreviewWithMarkersFiveAndSeven) {
    testsupport::UiKit kit(160, 200);
    addLayered({zigzag(0, 0, 12, 40, 300), zigzag(0, 350, 12, 40, 200)}, {0xC02020, 0x2060C0});
    auto widget = std::make_unique<UIF::CUIFPanel>(0, 0, 160, 200, 0, 0);
    widget->setClipRect(widget->realRect());
    ui([&] {
        endless_->getModelRepeatCount()->setValue(3);
        endless_->getModelSpacing()->setValue(100);
        peg::PegScreen* screen = peg::getPegScreen();
        // Makes the whole screen drawable and gives it a plain grey ground, so the comparison
        // depends on the preview alone.
        screen->invalidate(screen->screenRect());
        screen->beginDraw(widget.get());
        screen->rectangle(widget.get(), widget->realRect(), peg::PegColourSet{0xE0E0E0, 0xE0E0E0, peg::kFillPlain}, 1);
        // The preview is the bitmap of the fill model. It is drawn from the repeat count and
        // spacing set above, without applying them to the design.
        endless_->getModelFillHoop()->bitmap()->drawMissing(widget.get());
        screen->endDraw();
    });
    EXPECT_TRUE(
        testsupport::matchesReference(kEndlessReferences, "eby-endless-preview", kit.screen(), widget->realRect()));
}

}  // namespace uicebyendlesseby_tests
