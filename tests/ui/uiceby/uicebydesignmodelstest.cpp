// The combined design's models for the screen: size and time texts, the
// design and stop-layer selectors, thread models with the cutting tool, the
// availability models and the picture written 700 ms after the last change.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "ebydesignfixture.h"
#include "support/msgboxanswers.h"
#include "support/uikit.h"
#include "uif/cuifpanel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiftextprovider.h"

namespace uicebydesignmodels_tests {

using ebydesigntest::Stitch;
using ebydesigntest::zigzag;
using UICEby::CUICEbyCombinedDesign;

namespace {

// Every EBY_USE_CUTTING_TOOL announced, in order.
class CuttingToolLog : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // Subscribes as soon as it is built, so the test that uses it creates and destroys it inside
    // ui, and does so before the first layers are added.
    CuttingToolLog() { subscribe(CUICEbyCombinedDesign::kCuttingToolParameter); }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override {
        // A message without a value is logged as -1 and not dropped, so it would show up in the
        // comparison of the whole list.
        const PARI::CVariant* value = message.getParameter()->getValue(PARI::CParameter::TEMP, true);
        values.push_back(value != nullptr ? value->asLong() : -1);
    }
    std::vector<int32_t> values;
};

std::string textOf(UIF::IUIFTextProvider* provider) {
    if (provider == nullptr) return "<none>";
    provider->retain();
    std::string text = provider->text() != nullptr ? provider->text() : "";
    provider->release();
    return text;
}

class DesignModelsTest : public ebydesigntest::EbyDesignFixture {
protected:
    // A design of layers stop layers of stitchesPerLayer stitches each.
    void addLayers(int layers, int stitchesPerLayer = 4) {
        std::vector<std::vector<Stitch>> lists;
        std::vector<uint32_t> colours;
        for (int i = 0; i < layers; ++i) {
            // Each layer starts 50 units further along y and has its own grey: 0x101010 for the
            // first, 0x202020 for the second. This works for up to 15 layers; a sixteenth would
            // give 0x1010100 and spill over into the next channel.
            lists.push_back(zigzag(100, 100 + 50 * i, stitchesPerLayer, 10, 20));
            colours.push_back(0x101010u * static_cast<uint32_t>(i + 1));
        }
        addLayered(lists, colours);
    }
    // Writes straight into the layer's thread data. The tests then select a layer or refresh a
    // model before they look at the result, and do not count on these setters to tell the models
    // anything.
    void setThread(int32_t layer, const char* brand, const char* name, uint32_t colour = 0x808080) {
        ui([&] {
            UEPI::IThreadData* thread = design_->getStopLayer(layer)->getThreadData();
            thread->setBrand(brand);
            thread->setName(name);
            // The cast keeps the low eight bits, so shifting is all that is needed to pick out a
            // channel.
            thread->setRed(static_cast<unsigned char>(colour >> 16));
            thread->setGreen(static_cast<unsigned char>(colour >> 8));
            thread->setBlue(static_cast<unsigned char>(colour));
        });
    }
    std::string read(const std::string& name) const {
        // Opened as binary so that the \r\n line ends the picture test looks for arrive unchanged
        // on every platform. A file that is not there gives an empty string.
        std::ifstream in(workingFile(name), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(workingFile(name)); }
};

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search goes on one character after each find, so overlapping occurrences would count
    // too; the tags looked for here cannot overlap themselves.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

TEST_F(DesignModelsTest, SizeAndTimeTextsFollowTheSelectedDesign) {
    struct Case {
        int32_t width, height;
        const char *w, *h, *extent;
    };
    // A unit is a tenth of a millimetre and the rest is cut off, not rounded: 1239 units give 123
    // mm, 1240 give 124, 10 give 1 and 9 give 0.
    for (const Case& c : {Case{1239, 800, "123 mm", "80 mm", "123x80 mm"}, Case{9, 10, "0 mm", "1 mm", "0x1 mm"},
                          Case{1240, 1, "124 mm", "0 mm", "124x0 mm"}}) {
        ui([&] { design_->removeAllDesigns(); });
        // Both end points count towards the size, hence the -1: for a width of 1239 the stitches
        // run from x = 100 to 1338.
        add({{100, 100}, {100 + c.width - 1, 100 + c.height - 1}, {100, 100}});
        ui([&] {
            EXPECT_STREQ(design_->getModelDesignWidth()->text(), c.w);
            EXPECT_STREQ(design_->getModelDesignHeight()->text(), c.h);
            EXPECT_STREQ(design_->getModelDesignExtent()->text(), c.extent);
            // The same text must come through the provider, the way a widget would fetch it.
            EXPECT_EQ(textOf(design_->getModelDesignExtent()->textProvider()), c.extent);
        });
    }
}

TEST_F(DesignModelsTest, StitchingTimeText) {
    // 580 stitches a minute without a speed limit; a limit below 2 still stitches one a minute.
    struct Case {
        int stitches;
        int32_t limit;  // -1 unset
        const char* text;
    };
    // 20 stitches at 580 a minute stay under one minute; 600 / 580 comes to one whole minute. With
    // a limit of 1 the 12 stitches take 12 minutes, and a limit of 0 gives the same and does not
    // divide by zero.
    for (const Case& c :
         {Case{20, -1, "< 1 min."}, Case{600, -1, "1 min."}, Case{12, 1, "12 min."}, Case{12, 0, "12 min."}}) {
        // Makes the limit published by the previous case disappear. Without it a case marked -1
        // would run with the limit left over from the case before.
        testsupport::resetMessageChannels();
        if (c.limit >= 0) publish(CUICEbyCombinedDesign::kSpeedLimitParameter, c.limit);
        ui([&] { design_->removeAllDesigns(); });
        add(zigzag(100, 100, c.stitches, 5, 5));
        ui([&] { EXPECT_STREQ(design_->getModelStitchingTime()->text(), c.text) << c.stitches << " " << c.limit; });
    }
}

// The product-layout flag, read as each model asks, chooses the texts and the contrast colour of
// the stop-layer models and the delete rule.
TEST_F(DesignModelsTest, TheProductLayoutFlagChoosesTextsColoursAndTheDeleteRule) {
    struct Case {
        bool product;
        const char* selector;
        const char* layerText;
        const char* label;
        uint8_t text;    // the red of the layer's text after prepareDraw (the thread is dark)
        bool canDelete;  // the one design, none selected
    };
    // Layers count from 0 inside and from 1 in the texts: index 2 of seven is shown as "3/7". Its
    // thread is 0x303030, dark enough to need light text.
    addLayers(7);
    ui([&] {
        design_->selectDesign(-1);
        design_->selectStopLayer(2);
        UEPI::IThreadData* thread = design_->getStopLayer(2)->getThreadData();
        thread->setBrand("Brand");
        thread->setNumber("Code");
    });
    // Without the product layout the layer's text is its number and there is no label. With it the
    // number moves into the label, and the text carries brand, thread code and minutes.
    for (const Case& c :
         {Case{false, "3/7", "3", "<none>", 9, false}, Case{true, "3", "Brand\nCode / 1 min.", "3", 255, true}}) {
        SCOPED_TRACE(c.product ? "product" : "plain");
        productLayout_.set(c.product);
        ui([&] {
            CUICEbyCombinedDesign::CModelStopLayerSelector* selector = design_->getModelStopLayerSelector();
            // The flag changes without the design changing, so the selector is told to build its
            // text again.
            selector->refresh();
            EXPECT_EQ(textOf(selector->textProvider()), c.selector);
            EXPECT_EQ(design_->canDeleteSelectedDesign(), c.canDelete);
            EXPECT_EQ(selector->value(), 2);
            EXPECT_EQ(selector->maximum(), 6);
            // Values arrive as floats and are cut down to an index, so 2.7 is layer 2, the
            // selected one. The model is retained while in use and released at the end, as nobody
            // else may be holding it.
            UIF::CUIFPresentationModel* layer = selector->modelForValue(2.7f);
            layer->retain();
            EXPECT_EQ(textOf(layer->textProvider()), c.layerText);
            EXPECT_EQ(textOf(layer->labelText()), c.label);
            EXPECT_TRUE(layer->isActive());
            UIF::CUIFPanel widget(0, 0, 100, 30, 0, 0);
            // A marker colour no rule would choose: in the plain layout prepareDraw must leave the
            // 9 alone, in the product layout it must replace it by 255, white being the contrast
            // to the dark thread.
            widget.visualAspect(0)->text()->color().setRGB(9, 9, 9);
            layer->prepareDraw(&widget);
            uint8_t r = 0;
            uint8_t g = 0;
            uint8_t b = 0;
            widget.visualAspect(0)->text()->color().getRGB(r, g, b);
            EXPECT_EQ(r, c.text);
            layer->release();
            // Index 9 lies beyond the maximum of 6. The selector still answers with a model, not
            // with null, and that model has neither picture nor text.
            UIF::CUIFPresentationModel* missing = selector->modelForValue(9);
            missing->retain();
            EXPECT_EQ(missing->bitmap(), nullptr);
            EXPECT_EQ(missing->textProvider(), nullptr);
            missing->release();
        });
    }
}

TEST_F(DesignModelsTest, PerLayerMinutesAtTheSpeedLimit) {
    productLayout_.set(true);
    addLayers(1, 300);
    setThread(0, "Brand", "");
    ui([&] {
        // The minutes expected below are worked out from exactly 300 stitches, so this is settled
        // first.
        ASSERT_EQ(design_->getStopLayerStitchCount(0), 300);
        design_->getStopLayer(0)->getThreadData()->setNumber("1801");
    });
    // speed = limit x 70 / 100, 700 when unset; at least one minute, at least one stitch a minute.
    struct Case {
        int32_t limit;  // -1 unset
        const char* text;
    };
    // Unset gives 700 and a limit of 1000 gives 1000 x 70 / 100 = 700 as well; 300 / 700 is below
    // one and is raised to 1 minute. A limit of 1 comes to 0, raised to one stitch a minute, thus
    // 300 minutes. A limit of 100 gives a speed of 70, and 300 / 70 is cut off to 4.
    for (const Case& c : {Case{-1, "Brand\n1801 / 1 min."}, Case{1000, "Brand\n1801 / 1 min."},
                          Case{1, "Brand\n1801 / 300 min."}, Case{100, "Brand\n1801 / 4 min."}}) {
        testsupport::resetMessageChannels();
        if (c.limit >= 0) publish(CUICEbyCombinedDesign::kSpeedLimitParameter, c.limit);
        ui([&] {
            UIF::CUIFPresentationModel* layer = design_->getModelStopLayerSelector()->modelForValue(0);
            layer->retain();
            EXPECT_EQ(textOf(layer->textProvider()), c.text) << c.limit;
            layer->release();
        });
    }
}

TEST_F(DesignModelsTest, BrightColourAndToolType) {
    addLayers(2);
    struct Case {
        uint32_t colour;
        const char* name;
        float bright;
        float type;
    };
    // Red, green and blue at 150 each are not yet bright; one step more in red is. The type
    // follows the thread's name and not its colour: 5 for "<paint", 0 for an empty name.
    for (const Case& c : {Case{0x969696, "", 0, 0}, Case{0x979696, "", 1, 0}, Case{0xFFFFFF, "<paint", 1, 5}}) {
        setThread(1, "Brand", c.name, c.colour);
        ui([&] {
            // After the first pass layer 1 is still selected, so selecting it again might not
            // count as a change. Going by way of layer 0 makes the models take up the thread that
            // was just set.
            design_->selectStopLayer(0);
            design_->selectStopLayer(1);
            CUICEbyCombinedDesign::CModelStopLayerSelector* selector = design_->getModelStopLayerSelector();
            EXPECT_EQ(selector->getModelBrightColor()->value(), c.bright) << std::hex << c.colour;
            EXPECT_EQ(selector->getModelStopLayerType()->value(), c.type);
            // The selector keeps one model and hands out the same one on every call, so a widget
            // holding it sees later changes.
            EXPECT_EQ(selector->getModelBrightColor(), selector->getModelBrightColor()) << "one model";
        });
    }
    ui([&] {
        design_->removeAllDesigns();
        // With no design there is no thread to ask, and the models must answer with 0 and an empty
        // text.
        EXPECT_EQ(design_->getModelStopLayerSelector()->getModelBrightColor()->value(), 0) << "no layer";
        EXPECT_STREQ(design_->getModelCurrentStopLayerThreadCode()->text(), "");
    });
}

TEST_F(DesignModelsTest, ThreadBrandAnnouncesTheCuttingTool) {
    std::unique_ptr<CuttingToolLog> log;
    // Built before any layer exists, so the announcement made by loading the design is logged too.
    ui([&] { log = std::make_unique<CuttingToolLog>(); });
    addLayers(3);
    // Announcements travel as messages. Draining the threads delivers them, and without it the log
    // would still be empty when it is compared.
    threads_.drain();
    ui([&] {
        EXPECT_EQ(log->values, std::vector<int32_t>{0}) << "nothing announced yet: a plain thread announces 0, once";
        log->values.clear();
    });
    setThread(0, "Cut-2 blade", "");
    setThread(1, "Madeira", "");
    setThread(2, "Madeira", "Cut 3");
    struct Step {
        int32_t layer;
        std::vector<int32_t> announced;  // all so far
    };
    // Selecting layer 1 first adds nothing, because the 0 from loading still stands. Layer 0 has
    // the tool number in its brand and gives 2, layer 1 takes it back to 0, layer 2 has it in the
    // name and gives 3, and layer 1 ends at 0 again: four announcements. Each list holds
    // everything logged so far, so a repeated or late one is caught.
    for (const Step& step : {Step{1, {}}, Step{0, {2}}, Step{1, {2, 0}}, Step{2, {2, 0, 3}}, Step{1, {2, 0, 3, 0}}}) {
        ui([&] { design_->selectStopLayer(step.layer); });
        threads_.drain();
        ui([&] {
            EXPECT_EQ(log->values, step.announced) << step.layer;
            EXPECT_STREQ(design_->getModelCurrentStopLayerThreadBrand()->text(),
                         step.layer == 0 ? "Cut-2 blade" : "Madeira");
        });
    }
    // Again on the plain thread: the standing 0 is not announced once more.
    ui([&] { design_->getModelCurrentStopLayerThreadBrand()->refresh(); });
    threads_.drain();
    ui([&] { EXPECT_EQ(log->values.size(), 4u); });
    // An empty brand announces nothing.
    setThread(1, "", "Cut 4");
    // The name alone would stand for tool 4, but without a brand it is not looked at; the log
    // stays at four entries.
    ui([&] { design_->getModelCurrentStopLayerThreadBrand()->refresh(); });
    threads_.drain();
    ui([&] {
        EXPECT_EQ(log->values.size(), 4u);
        // Destroyed inside ui, where it was built, while the message channels are still there.
        log.reset();
    });
}

TEST_F(DesignModelsTest, SelectorAndAvailabilityFollowTheDesigns) {
    struct Expect {
        const char* selector;
        bool selectorVisible, canDelete, canClone, multipleLayers, hasDesign;
    };
    // Deletion is checked twice, since its model drives both enabled and visible from the same
    // rule: what cannot be deleted is not shown. The step's name is added to each failure, as all
    // steps share these lines.
    auto check = [&](const Expect& e, const std::string& what) {
        ui([&] {
            EXPECT_EQ(textOf(design_->getModelDesignSelector()->textProvider()), e.selector) << what;
            EXPECT_EQ(design_->getModelDesignSelector()->isVisible(), e.selectorVisible) << what;
            EXPECT_EQ(design_->getModelCanDeleteSelectedDesign()->isEnabled(), e.canDelete) << what;
            EXPECT_EQ(design_->getModelCanDeleteSelectedDesign()->isVisible(), e.canDelete) << what;
            EXPECT_EQ(design_->getModelCanCloneSelectedDesign()->isEnabled(), e.canClone) << what;
            EXPECT_EQ(design_->getModelHasMultipleStopLayers()->isVisible(), e.multipleLayers) << what;
            EXPECT_EQ(design_->getModelHasDesign()->isVisible(), e.hasDesign) << what;
            EXPECT_FALSE(design_->getModelIsLetteringDesign()->isVisible()) << what;
        });
    };
    check({"", false, false, false, false, false}, "empty");
    ui([&] { design_->removeAllDesigns(); });  // nothing selected, not even the whole combination
    add(zigzag(100, 100, 4, 10, 10));
    ui([&] { design_->selectDesign(-1); });
    // A single design cannot be deleted or chosen among others, so the selector is hidden, yet it
    // can be cloned.
    check({"1", false, false, true, false, true}, "one design: -1 selects it");
    add(zigzag(300, 300, 4, 10, 10));
    ui([&] { design_->selectDesign(-1); });
    // Each design was added as one list of stitches, so the several stop layers are those of the
    // combination taken together. Nothing can be deleted while the whole combination is selected.
    check({"", true, false, true, true, true}, "two, the whole combination");
    // The value is cut down to 1, the second design, which the text shows as "2".
    ui([&] { design_->getModelDesignSelector()->setValue(1.9f); });
    check({"2", true, true, true, true, true}, "two, the second");
    ui([&] {
        EXPECT_EQ(design_->getModelDesignSelector()->value(), 1);
        // -1 stands for the whole combination and is therefore the lowest value the selector
        // offers.
        EXPECT_EQ(design_->getModelDesignSelector()->minimum(), -1);
        EXPECT_EQ(design_->getModelDesignSelector()->maximum(), 1);
        EXPECT_FALSE(design_->getModelDesignSelector()->isActive());
    });
}

TEST_F(DesignModelsTest, ModesThroughTheirModels) {
    addLayers(3);
    ui([&] {
        CUICEbyCombinedDesign::CModelStopLayerMode* layers = design_->getModelStopLayerMode();
        CUICEbyCombinedDesign::CModelHoopPosMode* hoop = design_->getModelHoopPosMode();
        layers->setValue(1);
        EXPECT_EQ(layers->value(), 1);
        EXPECT_TRUE(layers->isActive());
        EXPECT_EQ(textOf(layers->textProvider()), "3");
        // A mode takes any value other than 0 as on: 0.5 reads back as 1, where the selectors
        // would cut it down to 0.
        hoop->setValue(0.5f);
        EXPECT_EQ(hoop->value(), 1);
        EXPECT_EQ(layers->value(), 0) << "one mode switches the other off";
        hoop->setValue(0);
        EXPECT_FALSE(hoop->isActive());
    });
}

TEST_F(DesignModelsTest, TheDeleteBoxShowsTheDesignAsABmpThumbnail) {
    // 120 x 120 on a screen up to 320 rows high, else 140 x 140.
    for (const auto& [rows, side] : {std::pair{480, 140}, std::pair{320, 120}}) {
        // A screen of its own for each pass, as the thumbnail's size depends on the number of
        // rows. It is destroyed at the end of the pass, after the registration declared below it.
        testsupport::UiKit kit(800, rows);
        ui([&] { design_->removeAllDesigns(); });
        add(zigzag(100, 100, 10, 30, 200));
        add(zigzag(100, 600, 10, 30, 200));
        // Has to be in place before the deletion is asked for: it answers the message box and
        // records the request, from which the thumbnail is taken.
        testsupport::AnsweredBoxesRegistration registration;
        ui([&] {
            design_->selectDesign(1);
            design_->deleteSelectedDesign();
        });
        ASSERT_EQ(registration.boxes->requests.size(), 1u);
        const UICUtil::IUIWinMsgBox::ParameterPtr& thumbnail = registration.boxes->requests[0].parameter;
        ASSERT_FALSE(thumbnail.isNull()) << rows;
        EXPECT_EQ(thumbnail->getId(), CUICEbyCombinedDesign::kThumbnailParameter);
        BTI::CByteArray bytes = thumbnail->getValue(PARI::CParameter::TEMP, true)->getByteArray();
        // The last byte read below is at 3 + 22 + 3 = 28, so this keeps the reading inside the
        // array.
        ASSERT_GT(bytes.getLength(), 30u);
        const uint8_t* b = bytes.getData();
        // The first three letters are the thumbnail's own tag; "BM" is how every BMP file begins.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b), 5), "bmpBM");
        // Puts together a BMP header field, lowest byte first: 8C 00 00 00 gives 140. The header
        // has the width at offset 18 and the height at 22, both moved on by the three tag bytes.
        auto le32 = [b](size_t at) { return int32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
        EXPECT_EQ(le32(3 + 18), side) << rows;
        // The sign is dropped because a BMP stores its height as negative when its rows run from
        // top to bottom.
        EXPECT_EQ(std::abs(le32(3 + 22)), side) << rows;
    }
}

TEST_F(DesignModelsTest, ThePictureIsWrittenOnce700MsAfterTheLastGeometricChange) {
    useHoop(2);
    addLayered({zigzag(100, 100, 10, 20, 30), zigzag(100, 300, 10, 20, 30), zigzag(100, 500, 10, 20, 30)},
               {0xFF0000, 0x00FF00, 0x0000FF});
    // One step is 10 ms, so this is a full second. The picture due after loading is written in
    // that time and can be deleted next; otherwise it could be taken for the result of the moves.
    threads_.advance(100);  // the loading changes are long past
    std::filesystem::remove(workingFile("EBYDesign.svg"));
    for (int i = 0; i < 3; ++i) {
        // Three moves, 200 ms apart. The file must stay away after each of them, 600 ms after the
        // first at the latest.
        ui([&] { EXPECT_TRUE(design_->applyTransformation(4, 10, 0)); });
        threads_.advance(20);  // 200 ms
        EXPECT_FALSE(exists("EBYDesign.svg")) << "within the burst";
    }
    // The changes have taken the readiness away; it comes back together with the written picture.
    ui([&] { EXPECT_FALSE(CUICEbyCombinedDesign::isArtisticViewReady()); });
    // 680 ms after the third move is 1080 ms after the first. That there is still no file shows
    // that each move starts the wait afresh.
    threads_.advance(48);  // 680 ms after the third change
    EXPECT_FALSE(exists("EBYDesign.svg"));
    threads_.advance(3);  // 710 ms
    ASSERT_TRUE(exists("EBYDesign.svg"));
    ui([&] { EXPECT_TRUE(CUICEbyCombinedDesign::isArtisticViewReady()); });
    const std::string svg = read("EBYDesign.svg");
    // The first line ends with \r\n, which the binary reading has preserved.
    EXPECT_EQ(svg.substr(0, svg.find("\r\n")), R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)");
    // Counting the elements ties the file to its content: one polygon, there because a hoop was
    // chosen above, and one polyline for each of the three layers.
    EXPECT_EQ(countOf(svg, "<polygon points="), 1u) << "the hoop outline";
    EXPECT_EQ(countOf(svg, "<polyline points="), 3u) << "one per stop layer";
    std::filesystem::remove(workingFile("EBYDesign.svg"));
    // Another full second without a change must not bring the file back.
    threads_.advance(100);
    EXPECT_FALSE(exists("EBYDesign.svg")) << "one file after a burst";
}

}  // namespace uicebydesignmodels_tests
