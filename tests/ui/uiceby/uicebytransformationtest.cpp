// The transformation models of the selected design: immediate and deferred
// values, apply and cancel, reset and the transformed flag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ebydesignfixture.h"
#include "uiceby/iuiebydesigncb.h"

namespace uicebytransformation_tests {

using ebydesigntest::zigzag;
using UICEby::CUICEbyCombinedDesign;
using Model = UICEby::CUICEbyCombinedDesign::CModelDesignTransformation;

namespace {

// Counts the geometric changes of the design.
class GeometryLog : public UICEby::IUIEbyDesignCB {
public:
    // Counts only notices whose geometry flag is set; the reason is ignored.
    void onDesignChanged(bool geometry, int) override { changes += geometry ? 1 : 0; }
    int changes = 0;
};

// Each test starts with one design, selected, because the models work on the selected design.
// Models are addressed by a kind number, and the tests use the same numbers for
// applyTransformation.
class TransformationTest : public ebydesigntest::EbyDesignFixture {
protected:
    void SetUp() override {
        EbyDesignFixture::SetUp();
        useHoop(2);
        add(zigzag(400, 400, 10, 30, 200));
        ui([&] { design_->selectDesign(0); });
    }
    void TearDown() override {
        ui([&] {
            // The models are released on the UI thread before the base fixture takes down what
            // they were made from.
            for (Model* model : models_) model->release();
            models_.clear();
        });
        EbyDesignFixture::TearDown();
    }
    // Makes a model and holds a reference to it until TearDown, so a test may use the pointer to
    // its end without releasing it.
    Model* model(int32_t kind, bool immediate) {
        Model* made = nullptr;
        ui([&] {
            made = design_->createModelDesignTransformation(kind, immediate);
            made->retain();
            models_.push_back(made);
        });
        return made;
    }
    // On the UI thread: the selected design's record.
    const CUICEbyCombinedDesign::CTransformedDesign& record() {
        // Needs a selected design, as the result of the lookup is dereferenced unchecked. It looks
        // the record up anew on each call, so it follows a change of selection.
        return *design_->findDesignRecord(design_->getSelectedDesign());
    }
    // Commits (true) or cancels (false) the pending values through the action. The action is given
    // no model: pending values belong to the model class and not to one object.
    void apply(bool commit) {
        ui([&] {
            Model::CActionApply* action = Model::createActionApply(commit);
            action->retain();
            action->perform(nullptr);
            action->release();
        });
    }

    std::vector<Model*> models_;
};

}  // namespace

TEST_F(TransformationTest, ProcessingFactorInPercent) {
    for (bool immediate : {true, false}) {
        Model* factor = model(18, immediate);
        ui([&] {
            factor->setValue(120);
            if (!immediate) Model::applyPending(true);
            EXPECT_EQ(factor->value(), 120) << immediate;
            EXPECT_STREQ(factor->text(), "120 %");
            factor->setValue(135);
            if (!immediate) {
                // A deferred value waits in a static table indexed by kind, already in the
                // design's unit: 135 percent is kept as 1.35.
                EXPECT_FLOAT_EQ(Model::sEditValues[18], 1.35f);
                Model::applyPending(true);
            }
            EXPECT_FLOAT_EQ(design_->findDesignRecord(design_->getSelectedDesign())->getProcessing().density, 1.35f);
            EXPECT_EQ(factor->defaultValue(), 100);
            EXPECT_EQ(factor->minimum(), 25);
            EXPECT_EQ(factor->maximum(), 300);
            // Back to the default, so that the deferred pass starts from the same design as the
            // immediate one.
            factor->setValue(100);
            if (!immediate) Model::applyPending(true);
        });
    }
}

TEST_F(TransformationTest, ImmediateAngleIsActiveAwayFromItsDefault) {
    Model* angle = model(5, true);
    ui([&] {
        angle->setValue(45);
        EXPECT_FLOAT_EQ(record().getAngle(), 45);
        EXPECT_TRUE(angle->isActive());
        EXPECT_TRUE(angle->isEnabled());
        EXPECT_STREQ(angle->text(), "45");
        angle->setValue(12.7f);
        EXPECT_STREQ(angle->text(), "12") << "cut towards zero";
        angle->setValue(0);
        EXPECT_FALSE(angle->isActive());
        // With no design left to select, the model stays usable but reports itself disabled and
        // inactive.
        design_->removeAllDesigns();
        EXPECT_FALSE(angle->isEnabled());
        EXPECT_FALSE(angle->isActive());
    });
}

TEST_F(TransformationTest, DeferredModelsOfOneKindShareTheirValue) {
    Model* first = model(17, false);
    Model* second = model(17, false);
    ui([&] {
        first->setValue(3.5f);
        EXPECT_STREQ(first->text(), "3.5 mm");
        EXPECT_STREQ(second->text(), "3.5 mm");
        EXPECT_EQ(second->value(), 3.5f);
        // The edit shows in both models at once, while the record keeps its 8 until a commit.
        EXPECT_FLOAT_EQ(record().getProcessing().stitchLength, 8) << "not applied yet";
    });
    apply(false);
    ui([&] {
        EXPECT_STREQ(first->text(), "8.0 mm") << "cancelled: the design's value again";
        EXPECT_STREQ(second->text(), "8.0 mm");
        EXPECT_TRUE(first->isPending()) << "a cancel leaves pending as it is";
    });
    // Registered only after the cancel, so it counts just what the two commits below cause. It is
    // a local object and has to be removed from the design before the test ends.
    GeometryLog log;
    ui([&] { design_->addDesignCB(&log); });
    apply(true);
    ui([&] {
        // The cancel put the value back to 8.0 but left it pending. This commit finds 8 equal to
        // the record, changes no geometry and clears the pending flag.
        EXPECT_EQ(log.changes, 0) << "a commit of the design's own value applies nothing";
        EXPECT_FALSE(first->isPending());
        first->setValue(5);
    });
    apply(true);
    ui([&] {
        EXPECT_FLOAT_EQ(record().getProcessing().stitchLength, 5);
        EXPECT_GT(log.changes, 0);
        design_->removeDesignCB(&log);
    });
}

TEST_F(TransformationTest, ADesignChangeDropsAPendingValue) {
    add(zigzag(1000, 1000, 10, 30, 200));
    Model* scale = model(8, false);
    ui([&] {
        // Selected explicitly, so that the 150 is entered for design 0 whatever adding the second
        // design did to the selection.
        design_->selectDesign(0);
        scale->setValue(150);
        EXPECT_EQ(scale->value(), 150);
        design_->selectDesign(1);
        EXPECT_EQ(scale->value(), 100) << "the newly selected design's value";
        EXPECT_TRUE(scale->isPending());
    });
    // The flag is still set, but the value behind it is now design 1's own 100. The 150 therefore
    // reaches neither design.
    apply(true);
    ui([&] {
        EXPECT_FLOAT_EQ(design_->findDesignRecord(design_->getDesign(0))->getScale(), 100);
        EXPECT_FLOAT_EQ(design_->findDesignRecord(design_->getDesign(1))->getScale(), 100);
    });
}

TEST_F(TransformationTest, TransformedFlagAndReset) {
    CUICEbyCombinedDesign::CModelSelectedDesignChanged* changed = nullptr;
    ui([&] {
        changed = design_->getModelSelectedDesignChanged();
        EXPECT_TRUE(changed->isActive()) << "placed off the hoop centre";
        design_->resetTransformations(design_->getSelectedDesign());
        EXPECT_FALSE(changed->isActive()) << "centred";
        // Kind 17 is the stitch length; it goes from 8 to 4 and still leaves the flag down.
        design_->applyTransformation(17, 4, 0);
        EXPECT_FALSE(changed->isActive()) << "the processing value alone is no transformation";
        // Kind 4 is the horizontal position, measured from the hoop centre: 50 raises the flag,
        // and the reset brings it back to 0.
        design_->applyTransformation(4, 50, 0);
        EXPECT_TRUE(changed->isActive()) << "moved off the hoop centre";
        // The same reset as the direct call above, this time through the action.
        CUICEbyCombinedDesign::CActionResetTransformations* reset = design_->createActionResetTransformations();
        reset->retain();
        reset->perform(nullptr);
        reset->release();
        EXPECT_FALSE(changed->isActive());
        EXPECT_EQ(record().getPositionX(), 0);
    });
}

}  // namespace uicebytransformation_tests
