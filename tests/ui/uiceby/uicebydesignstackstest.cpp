// The design stacks of the edit view and of the add view: ranges, choosing
// entries, armed actions, stepping, cached thumbnails and their rectangles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ebydesignfixture.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "support/uikit.h"
#include "uiceby/cuicebymodeldesignstack.h"
#include "uiceby/cuicebymodeldesignstackadd.h"
#include "uif/cuifpanel.h"
#include "uif/iuiftextprovider.h"

namespace uicebydesignstacks_tests {

using ebydesigntest::zigzag;
using UICEby::CUICEbyModelDesignStack;
using UICEby::CUICEbyModelDesignStackAdd;

const std::string kStackReferences = TQX_SOURCE_DIR "/tests/ui/uiceby/ref";

namespace {

// Counts how often it was performed.
class CountedAction : public UIF::IUIFActionCB {
public:
    // The widget that set the action off does not matter here, so it is ignored and null is fine.
    void perform(peg::PegThing*) override { ++performed; }
    int performed = 0;
};

// Holds a reference of its own to both stacks and to the action for the length of a test, so the
// pointers stay valid whatever the design and the stacks let go of.
class DesignStacksTest : public ebydesigntest::EbyDesignFixture {
protected:
    void SetUp() override {
        EbyDesignFixture::SetUp();
        ui([&] {
            // The stacks only keep the control; any object stands in for it here.
            control_ = reinterpret_cast<UICEby::CUICEbyControl*>(&controlStandIn_);
            edit_ = new CUICEbyModelDesignStack(design_.get(), control_);
            edit_->retain();
            // The add view's stack is obtained through getInstance and not built here. It is tied
            // to the design passed in, which is why it is released before the fixture takes that
            // design down.
            add_ = CUICEbyModelDesignStackAdd::getInstance(design_.get(), control_);
            add_->retain();
            action_ = new CountedAction();
            action_->retain();
        });
    }
    void TearDown() override {
        // The stacks work on design_, so they have to go before the base class clears it away.
        ui([&] {
            edit_->release();
            add_->release();
            action_->release();
        });
        EbyDesignFixture::TearDown();
    }
    void addDesigns(int count) {
        // Starting points 400 units apart leave a gap between neighbours, so the designs stay
        // separate.
        for (int i = 0; i < count; ++i) add(zigzag(200 + 400 * i, 200, 8, 30, 100));
    }
    // Hands the counted action to both stacks. Performing the action each stack creates merely
    // arms it: the counter stays at 0 until an entry is chosen.
    void arm() {
        UIF::IUIFActionCB* edit = edit_->createActionEditDesign(action_);
        edit->retain();
        edit->perform(nullptr);
        edit->release();
        UIF::IUIFActionCB* adding = add_->createActionAddDesign(action_);
        adding->retain();
        adding->perform(nullptr);
        adding->release();
    }

    int controlStandIn_ = 0;
    UICEby::CUICEbyControl* control_ = nullptr;
    CUICEbyModelDesignStack* edit_ = nullptr;
    CUICEbyModelDesignStackAdd* add_ = nullptr;
    CountedAction* action_ = nullptr;
};

}  // namespace

TEST_F(DesignStacksTest, RangesAndChoosing) {
    // With one design there is no entry for the whole combination, so both ranges start at 0. The
    // add stack has one entry more, at the index just after the last design.
    addDesigns(1);
    ui([&] {
        design_->selectDesign(0);
        EXPECT_EQ(edit_->minimum(), 0);
        EXPECT_EQ(edit_->maximum(), 0);
        EXPECT_EQ(add_->minimum(), 0);
        EXPECT_EQ(add_->maximum(), 1) << "the add entry";
        UIF::CUIFPresentationModel* entry = edit_->modelForValue(0);
        entry->retain();
        EXPECT_EQ(entry->textProvider(), nullptr) << "no number with one design";
        entry->release();
    });
    // Now three designs: -1 for the whole combination, 0 to 2 for the designs and, in the add
    // stack, 3 for the add entry.
    addDesigns(2);
    ui([&] {
        design_->selectDesign(1);
        EXPECT_EQ(edit_->minimum(), -1);
        EXPECT_EQ(edit_->maximum(), 2);
        EXPECT_EQ(add_->minimum(), -1);
        EXPECT_EQ(add_->maximum(), 3);
        arm();
        // Choosing the add entry performs the action and leaves the selection where it was.
        add_->setValue(3);
        EXPECT_EQ(action_->performed, 1) << "the add entry performs the add action";
        EXPECT_EQ(design_->getSelectedDesignIndex(), 1);
        edit_->setValue(1);
        EXPECT_EQ(action_->performed, 2) << "the selected entry again performs the edit action";
        // Cut down to 2, which is not the selected entry, so this time it changes the selection.
        edit_->setValue(2.5f);
        EXPECT_EQ(design_->getSelectedDesignIndex(), 2);
        UIF::CUIFPresentationModel* entry = edit_->modelForValue(2);
        entry->retain();
        EXPECT_STREQ(entry->textProvider()->text(), "3");
        EXPECT_TRUE(entry->isActive());
        entry->release();
        EXPECT_TRUE(add_->modelForValue(3)->isSelected()) << "the add entry's look";
        EXPECT_EQ(add_->modelForValue(1), add_->modelForValue(1)) << "cached";
    });
}

TEST_F(DesignStacksTest, SteppingAndCanSelect) {
    addDesigns(3);
    ui([&] {
        // 0 stands for the next design and 1 for the previous one, here and in step and
        // createActionSelectDesign.
        CUICEbyModelDesignStackAdd::CModelCanSelectDesign* next = add_->createModelCanSelectDesign(0);
        CUICEbyModelDesignStackAdd::CModelCanSelectDesign* previous = add_->createModelCanSelectDesign(1);
        next->retain();
        previous->retain();
        design_->selectDesign(2);
        EXPECT_FALSE(next->isEnabled());
        // Index 2 is the last design. The entry after it would be the add entry, and stepping onto
        // that would set off its action.
        add_->step(0);
        EXPECT_EQ(design_->getSelectedDesignIndex(), 2) << "next never reaches the add entry";
        design_->selectDesign(-1);
        EXPECT_FALSE(previous->isEnabled());
        UIF::IUIFActionCB* back = add_->createActionSelectDesign(1);
        back->retain();
        // At -1 there is nothing before, so performing the action changes nothing even though no
        // button has blocked it.
        back->perform(nullptr);
        EXPECT_EQ(design_->getSelectedDesignIndex(), -1);
        add_->step(0);
        EXPECT_EQ(design_->getSelectedDesignIndex(), 0);
        EXPECT_TRUE(previous->isEnabled());
        back->perform(nullptr);
        EXPECT_EQ(design_->getSelectedDesignIndex(), -1);
        back->release();
        next->release();
        previous->release();
    });
}

TEST_F(DesignStacksTest, OnlyChangesThatConcernThemDropTheThumbnails) {
    useHoop(2);
    addDesigns(2);
    ui([&] {
        design_->selectDesign(0);
        auto* entry = static_cast<CUICEbyModelDesignStackAdd::CModelDesign*>(add_->modelForValue(0));
        // Holding the entry also keeps its address in use. Without that a new entry could be made
        // at the same address, and the comparison after the turn would mean nothing.
        entry->retain();  // a list widget holds it
        // Asking for the bitmap is what makes the entry create its thumbnail drawer.
        entry->bitmap();
        ASSERT_TRUE(entry->hasThumbnailDrawer());
        design_->applyTransformation(4, 10, 0);  // a move
        EXPECT_EQ(add_->modelForValue(0), entry) << "moving keeps the cache";
        EXPECT_TRUE(entry->hasThumbnailDrawer());
        design_->applyTransformation(6, 30, 0);  // a turn: the cache is emptied, the held entry renders anew
        EXPECT_NE(add_->modelForValue(0), entry);
        EXPECT_FALSE(entry->hasThumbnailDrawer());
        entry->release();
        // Entries only the cache holds go while the design tells its observers: they are not told.
        add_->modelForValue(0);
        add_->modelForValue(1);
        design_->applyTransformation(6, 30, 0);
        EXPECT_NE(add_->modelForValue(1), nullptr);
    });
}

TEST_F(DesignStacksTest, ThumbnailRectangles) {
    useHoop(2);
    add({{0, 0}, {299, 99}, {0, 0}});
    ui([&] {
        UEPI::CUepRect r;
        ASSERT_TRUE(CUICEbyModelDesignStack::thumbnailRect(design_.get(), 0, r));
        // The design is 300 units wide, from 0 to 299, and 100 high. The height is raised to one
        // more than the width, 301.
        EXPECT_EQ(r.yMax - r.yMin + 1, 301) << "a wide design becomes square";
        // There is no design 5; the function reports this by returning false.
        EXPECT_FALSE(CUICEbyModelDesignStack::thumbnailRect(design_.get(), 5, r));
    });
    // With a second design, -1 asks for the combination, and the rectangle then comes from the
    // hoop and not from the stitches.
    addDesigns(1);
    int32_t w = 0;
    int32_t h = 0;
    ui([&] {
        hoop_->getHoopSize(w, h);
        UEPI::CUepRect r;
        ASSERT_TRUE(CUICEbyModelDesignStack::thumbnailRect(design_.get(), -1, r));
        EXPECT_EQ(r.xMax, w) << "several designs: the hoop field";
        // The field is at least as high as it is wide: a hoop wider than high is extended in y by
        // the same rule as the single design above.
        EXPECT_EQ(r.yMax, std::max(h, r.yMin + w + 1));
    });
}

TEST_F(DesignStacksTest, AnAddStackThumbnailInPerspective) {
    testsupport::UiKit kit(160, 100);
    useHoop(2);
    addLayered({zigzag(0, 0, 15, 40, 300), zigzag(0, 350, 15, 40, 300)}, {0xC02020, 0x2060C0});
    auto widget = std::make_unique<UIF::CUIFPanel>(0, 0, 160, 100, 0, 0);
    // The widget has no parent here, so without this it would have no clip set for the drawing.
    widget->setClipRect(widget->realRect());
    ui([&] {
        peg::PegScreen* screen = peg::getPegScreen();
        screen->invalidate(screen->screenRect());
        screen->beginDraw(widget.get());
        // A light grey ground shows in the reference which parts the thumbnail leaves uncovered.
        screen->rectangle(widget.get(), widget->realRect(), peg::PegColourSet{0xE0E0E0, 0xE0E0E0, peg::kFillPlain}, 1);
        UIF::IUIFBitmapProvider* drawer = add_->modelForValue(0)->bitmap();
        // The first drawing renders the thumbnail into a bitmap, which must then be kept, so that
        // later drawings just copy it.
        drawer->drawMissing(widget.get());
        EXPECT_NE(drawer->pegBitmap(), nullptr) << "rendered once, then blitted";
        screen->endDraw();
    });
    EXPECT_TRUE(
        testsupport::matchesReference(kStackReferences, "eby-design-stack-add", kit.screen(), widget->realRect()));
}

}  // namespace uicebydesignstacks_tests
