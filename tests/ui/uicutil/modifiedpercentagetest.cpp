// The deviation of a value from its default as a percentage, with its run-up,
// and the plain value thing of the sub-applications.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "uici/cuithingcontainer.h"
#include "uicutil/cuimodelmodifiedpercentage.h"
#include "uicutil/cuimodelvalue.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifmodelcb.h"

namespace uicutil_tests {

using UICUtil::CUIModelModifiedPercentage;

namespace {

// What a watcher of the percentage saw, one value per notification.
struct ShownPercentages : UIF::CUIFModelCB {
    // The model is kept as a bare pointer and read again at each notification, so it has to
    // outlive this watcher's registration.
    explicit ShownPercentages(UIF::CUIFValueModel* model) : model(model) {}
    void modelChanged() override { values.push_back(model->value()); }
    UIF::CUIFValueModel* model;
    std::vector<float> values;
};

// The model comes back without a reference taken. The tests pass it straight to a percentage model
// and do not release it themselves.
UIF::CUIFDefaultValueModel* observedModel(float minimum, float def, float maximum, float value) {
    auto* model = new UIF::CUIFDefaultValueModel(value);
    model->setMinimum(minimum);
    model->setMaximum(maximum);
    model->setDefaultValue(def);
    return model;
}

class ModifiedPercentage : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::CMsgTimer::initTimers();
        // The timers tick only while messages are delivered; another test may have stopped it.
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
    }
};

}  // namespace

TEST_F(ModifiedPercentage, PercentOfTheRoomOnTheValuesSide) {
    struct Row {
        float minimum, def, maximum, value, percent;
    };
    // The divisor is the distance from the default to the limit on the value's side: 75 gives (75
    // - 50) / (100 - 50) = 50, and 30 in the sixth row gives 10 / (60 - 20) = 25. In the last two
    // rows the default lies on that limit, so the distance is 0 and just the sign counts.
    const std::vector<Row> rows{{0, 50, 100, 75, 50},    {0, 50, 100, 25, -50}, {0, 50, 100, 100, 100},
                                {0, 50, 100, 0, -100},   {0, 50, 100, 50, 0},   {10, 20, 60, 30, 25},
                                {0, 100, 100, 120, 100}, {0, 0, 10, -5, -100}};  // no room: the full deviation
    onUi([&] {
        for (const Row& row : rows) {
            UIF::CUIFDefaultValueModel* source = observedModel(row.minimum, row.def, row.maximum, row.value);
            auto* model = new CUIModelModifiedPercentage(source, false);
            model->retain();
            EXPECT_FLOAT_EQ(model->value(), row.percent) << row.value;
            model->release();
        }
    });
}

TEST_F(ModifiedPercentage, FollowsTheModelAndRunsUpInStepsOfFiveWhenArmed) {
    struct Row {
        float from, to;
        std::vector<float> seen;  // at the change, then one per 50 ms
    };
    // 62 lies 12 above the default with 100 of room, so the target is 12 and the last step is cut
    // from 15 to 12. 44 lies 6 below with 50 of room, which gives -12. The third row starts away
    // from the default, yet its run begins at 0, not at the former percentage.
    const std::vector<Row> rows{{50, 62, {0, 5, 10, 12}}, {50, 44, {0, -5, -10, -12}}, {60, 50, {0, 0}}};
    for (const Row& row : rows) {
        UIF::CUIFDefaultValueModel* source = nullptr;
        CUIModelModifiedPercentage* model = nullptr;
        ShownPercentages* shown = nullptr;
        onUi([&] {
            source = observedModel(0, 50, 150, row.from);
            model = new CUIModelModifiedPercentage(source, true);
            model->retain();
            // The watcher is on the heap because it is registered in this block and read in the
            // next one, after time has moved on.
            shown = new ShownPercentages(model);
            model->addObserver(shown);
            source->setValue(row.to);
        });
        threads_.advance(50);
        onUi([&] {
            EXPECT_EQ(shown->values, row.seen) << row.to;
            EXPECT_TRUE(model->isArmed());
            EXPECT_FALSE(model->isRunning());
            // Deregistered before it is deleted, or the model would keep a pointer to a dead
            // watcher.
            model->removeObserver(shown);
            delete shown;
            model->release();
        });
    }
}

TEST_F(ModifiedPercentage, UnarmedItFollowsAtOnce) {
    onUi([&] {
        UIF::CUIFDefaultValueModel* source = observedModel(0, 50, 100, 50);
        auto* model = new CUIModelModifiedPercentage(source, false);
        model->retain();
        ShownPercentages shown(model);
        model->addObserver(&shown);
        source->setValue(75);
        source->setEnabled(false);
        // Both changes of the source are passed on: 75 gives 25 / 50 = 50 percent, and disabling
        // repeats the unchanged value.
        EXPECT_EQ(shown.values, (std::vector<float>{50, 50}));
        EXPECT_FALSE(model->isRunning());
        model->removeObserver(&shown);
        model->release();
    });
}

TEST(ModelValue, HeldFromCreateToTerminate) {
    auto* value = new UICUtil::CUIModelValue();
    EXPECT_EQ(value->value(), 0.0f);
    EXPECT_EQ(value->minimum(), 0.0f);
    EXPECT_EQ(value->maximum(), 1.0f);
    UICI::CUIThingContainer things;
    things.add(value);
    ASSERT_TRUE(things.create());
    value->retain();   // a widget
    value->release();  // the widget lets go: the thing keeps it
    // The one reference left is the container's.
    EXPECT_EQ(value->refCount(), 1);
    value->setValue(1);
    EXPECT_EQ(value->value(), 1.0f);
    things.terminate();  // the last reference: deleted (the leak check sees it)
}

}  // namespace uicutil_tests
