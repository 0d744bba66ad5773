#include <gtest/gtest.h>

#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifvisuallook.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

namespace {

// A model that recolours the fill as the widget is drawn (opaque here, but another model could
// blend it), and says so.
class RecolouringModel : public CUIFDefaultPresentationModel {
public:
    void prepareDraw(CUIFWidget* widget) override { widget->currentAspect()->fillColor().setRGB(10, 20, 30); }
    bool preparesFill() override { return true; }
};

// Counts the draws of its face's content.
class CountingWidget : public TestWidget {
public:
    using TestWidget::TestWidget;
    void drawContent() override { ++contents; }
    int contents = 0;
};

}  // namespace

TEST(OpaqueFace, AWidgetPaintsOpaquelyOnlyWithOneOpaquePlainFillOverItsRectangle) {
    UifKit kit;
    Held plain(new CUIFDefaultPresentationModel);
    Held hidden(new CUIFDefaultPresentationModel);
    hidden->setVisible(false);
    Held recolouring(new RecolouringModel);
    struct Case {
        const char* name;
        CUIFPresentationModel* model;
        int32_t frameKind;
        uint32_t fill;  // 0xFFFFFFFF: none
        uint8_t alpha;
        int32_t fillStyle;
        bool opaque;
    };
    const Case cases[] = {
        {"plain fill", plain.get(), 1, 0x204060, 0, 0, true},
        {"framed", plain.get(), 3, 0x204060, 0, 0, true},
        {"no fill", plain.get(), 1, 0xFFFFFFFF, 0, 0, false},
        {"blended fill", plain.get(), 1, 0x204060, 40, 0, false},
        {"patterned fill", plain.get(), 1, 0x204060, 0, 1, false},
        {"rounded", plain.get(), CUIFVisualAspect::kFrameRounded, 0x204060, 0, 0, false},
        {"ellipse", plain.get(), CUIFVisualAspect::kFrameEllipse, 0x204060, 0, 0, false},
        {"hidden by its model", hidden.get(), 1, 0x204060, 0, 0, false},
        {"fill recoloured as drawn", recolouring.get(), 1, 0x204060, 0, 0, false},
        {"no model", nullptr, 1, 0x204060, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto* widget = new TestWidget(0, 0, 40, 40, c.model);
        CUIFVisualAspect* aspect = widget->visualAspect(0);
        aspect->frameKind() = c.frameKind;
        aspect->frameColor().setPacked(0xFF0000);
        if (c.fill != 0xFFFFFFFF) {
            aspect->fillColor().setPacked(c.fill);
            aspect->fillColor().setAlpha(c.alpha);
            aspect->fillColor().setStyle(c.fillStyle);
        }
        kit.show(widget);
        EXPECT_EQ(widget->paintsOpaque(), c.opaque) << c.name;
        peg::PegThing::destroy(widget);
    }
}

// The face of a widget that an opaque child covers is not drawn, nor where the child leaves part
// of the pass's area; the picture is the same.
TEST(OpaqueFace, AFaceThatAnOpaqueChildCoversIsNotDrawn) {
    UifKit kit;
    Held model(new CUIFDefaultPresentationModel);
    auto* parent = new CountingWidget(0, 0, 60, 60, model.get());
    parent->visualAspect(0)->fillColor().setPacked(0x808080);
    auto* child = new TestWidget(10, 10, 30, 30, model.get());
    child->visualAspect(0)->fillColor().setPacked(0x2040A0);
    parent->add(child, false);
    kit.show(parent);
    const int shown = parent->contents;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(kit.at(5, 5), 0x808080u);
    EXPECT_EQ(kit.at(20, 20), 0x2040A0u);

    // Inside the child: only the child draws.
    kit.screen().invalidate(peg::PegRectangle::of(15, 15, 30, 30));
    kit.manager().draw();
    EXPECT_EQ(parent->contents, shown);
    EXPECT_EQ(kit.at(20, 20), 0x2040A0u);
    // Across its edge: the face too.
    kit.screen().invalidate(peg::PegRectangle::of(5, 15, 30, 30));
    kit.manager().draw();
    EXPECT_EQ(parent->contents, shown + 1);
    EXPECT_EQ(kit.at(5, 20), 0x808080u);
    EXPECT_EQ(kit.at(20, 20), 0x2040A0u);
}

}  // namespace uif_tests
