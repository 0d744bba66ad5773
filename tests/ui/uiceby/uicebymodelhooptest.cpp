// The hoop model: hoop tables, selection, positions and the module's hoop status.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "ebyi/cmsgebydetecthoop.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/cmsgebymovehooptoposition.h"
#include "ebyi/cmsgebymovetodefinedposition.h"
#include "hgd/choop.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/imsgbusmgr.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/uikit.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/cviewmapping.h"
#include "uici/cuiconfirmationtoken.h"

namespace uicebymodelhoop_tests {

using UICEby::CUICEbyModelHoop;

namespace {

// Every notification by name, in the order it came.
class CallLog : public UICEby::IUIEbyHoopCB {
public:
    void onHoopAttached() override { calls.push_back("HoopAttached"); }
    void onAttachedHoopChanged() override { calls.push_back("AttachedHoopChanged"); }
    void onHoopDataChanged() override { calls.push_back("HoopDataChanged"); }
    void onHoopStatusWithoutHoopType() override { calls.push_back("WithoutHoopType"); }
    void onHoopMovingNotAllowed() override { calls.push_back("MovingNotAllowed"); }
    void onNoHoopAttached() override { calls.push_back("NoHoopAttached"); }
    void onHoopPosChanged() override { calls.push_back("HoopPosChanged"); }
    void onHoopStatusWithHoopType() override { calls.push_back("WithHoopType"); }
    void onSelectedHoopChanged() override { calls.push_back("SelectedHoopChanged"); }
    // Filled on the UI thread without a lock, so tests read it after the call on that thread has
    // returned.
    std::vector<std::string> calls;
};

// What the module is asked for.
class ModuleLog : public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionReceiver,
                  public EBYI::CMsgEBYMoveHoopToPosition::CMsgEBYMoveHoopToPositionReceiver,
                  public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver,
                  public EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopReceiver {
public:
    void onMsgEBYMoveToDefinedPosition(const EBYI::CMsgEBYMoveToDefinedPosition& message) override {
        positions.add(message.getPositionId());
    }
    // The request is logged as a plain 1, so the number of entries is the number of requests.
    void onMsgEBYDetectHoop(const EBYI::CMsgEBYDetectHoop&) override { detections.add(1); }
    void onMsgEBYMoveHoopToPosition(const EBYI::CMsgEBYMoveHoopToPosition& message) override {
        moves.add(std::to_string(message.getPositionX()) + "," + std::to_string(message.getPositionY()));
    }
    void onMsgCCVConditionItemViolated(const CCVI::CMsgCCVConditionItemViolated& message) override {
        violations.add(message.getConditionItem());
    }
    // These logs are filled on the EBY thread when a message arrives. The tests drain the threads
    // before reading them, since a message just sent may still be waiting.
    msgitest::Log<std::string> moves;
    msgitest::Log<int32_t> violations;
    msgitest::Log<int32_t> positions;
    msgitest::Log<int32_t> detections;
};

// By default both sensors report true and the position is 300, 300, which lies inside the hoops
// these tests attach. Tests that need a change of position pass another one.
EBYI::CMsgEBYHoopStatus status(int32_t hoopType, int32_t movingStatus, int32_t x = 300, int32_t y = 300) {
    return EBYI::CMsgEBYHoopStatus(hoopType, movingStatus, x, y, true, true);
}

// Puts the model on a UI thread and the receivers standing in for the module on an EBY thread, so
// that messages between them really change threads. The test body runs on neither and reaches the
// model through onUi or receive.
class ModelHoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        // Set before the model exists, so that hoop data it loads comes from the test's store.
        HGD::CHoop::setPersistenceForTest(&store_);
        ui_ = threads_.thread("UI", 25);
        eby_ = threads_.thread("EBY", 13);
        threads_.runOn(eby_, [&] { module_ = std::make_unique<ModuleLog>(); });
        threads_.runOn(ui_, [&] {
            model_ = std::make_unique<CUICEbyModelHoop>();
            model_->addHoopCB(&log_);
        });
    }
    // The model ends on its own thread, while log_ still exists: log_ is declared after model_ and
    // would otherwise be destroyed before it. Clearing the published instance lets the next test
    // construct a model, as a second instance is fatal. The store is detached last, when nothing
    // here can load from it.
    void TearDown() override {
        threads_.runOn(ui_, [&] { model_.reset(); });
        CUICEbyModelHoop::clearInstanceForTest();
        threads_.runOn(eby_, [&] { module_.reset(); });
        HGD::CHoop::setPersistenceForTest(nullptr);
    }

    void onUi(testsupport::FunctionRef fn) { threads_.runOn(ui_, fn); }
    // Hands the status straight to the handler on the UI thread, without the message channel, so
    // all direct notifications are in log_ when it returns.
    void receive(const EBYI::CMsgEBYHoopStatus& message) {
        onUi([&] { model_->handleHoopStatus(message); });
    }
    // Gives -1 when no hoop data is loaded, a value that none of the loaded hoops has as its type.
    int32_t hoopDataType() {
        int32_t type = -1;
        onUi([&] { type = model_->getHoopData().isNull() ? -1 : model_->getHoopData()->getHoopType(); });
        return type;
    }
    std::vector<int32_t> positionsSent() {
        threads_.drain();
        return module_->positions.values();
    }

    // Declared first and so destroyed last, after the threads that may use it have gone.
    testsupport::TextStore store_{testsupport::TextStore::kAuthored};
    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
    OMThread* eby_ = nullptr;
    std::unique_ptr<ModuleLog> module_;
    std::unique_ptr<CUICEbyModelHoop> model_;
    CallLog log_;
};

}  // namespace

// A reported type is a base type plus a hundred for the variant. 311 is 300 + 11: the 300 gives
// variant 4 and the 11 gives index 3. 14 is the free-arm form of 13, and both have index 0. A type
// that is not known gives index -1 and variant 0, even when its last digits alone would be known,
// as in 413.
TEST(ModelHoopTablesTest, ReportedHoopTypesMapToFreeArmVariantAndIndex) {
    struct Case {
        int32_t hoopType;
        bool freeArm;
        int32_t variant;
        int32_t index;
    };
    const Case cases[] = {
        {13, false, 0, 0},   {113, false, 1, 0}, {213, false, 2, 0}, {313, false, 4, 0},  {14, true, 0, 0},
        {114, true, 1, 0},   {314, true, 4, 0},  {5, false, 0, 1},   {205, false, 2, 1},  {15, false, 0, 2},
        {7, false, 0, 3},    {9, false, 0, 3},   {11, false, 0, 3},  {311, false, 4, 3},  {4, false, 0, 4},
        {104, false, 1, 4},  {10, false, 0, 5},  {310, false, 4, 5}, {2, true, 0, -1},    {6, false, 0, -1},
        {106, false, 0, -1}, {1, false, 0, -1},  {0, false, 0, -1},  {102, false, 0, -1}, {413, false, 0, -1},
        {-13, false, 0, -1},
    };
    for (const Case& c : cases) {
        const CUICEbyModelHoop::HoopType type = CUICEbyModelHoop::mapHoopType(c.hoopType);
        EXPECT_EQ(type.freeArm, c.freeArm) << c.hoopType;
        EXPECT_EQ(type.variant, c.variant) << c.hoopType;
        EXPECT_EQ(type.index, c.index) << c.hoopType;
    }
}

// The way back from index to hoop id is not the exact inverse of the mapping: 7, 9 and 11 all map
// to index 3, whose base id is 6. Index 0 is the one with a different id on the free arm, 14
// instead of 13.
TEST(ModelHoopTablesTest, BaseIdsVariantOffsetsAndDefaultSizesByIndex) {
    const int32_t ids[] = {13, 5, 15, 6, 4, 10};
    const int32_t sizes[][2] = {{720, 500}, {1000, 1300}, {1450, 2550}, {1500, 4000}, {2115, 4000}, {2600, 4000}};
    for (int32_t index = 0; index <= 5; ++index) {
        EXPECT_EQ(CUICEbyModelHoop::baseHoopId(index, false), ids[index]);
        int32_t width = 0;
        int32_t height = 0;
        CUICEbyModelHoop::defaultHoopSize(index, width, height);
        EXPECT_EQ(width, sizes[index][0]);
        EXPECT_EQ(height, sizes[index][1]);
    }
    EXPECT_EQ(CUICEbyModelHoop::baseHoopId(0, true), 14);
    EXPECT_EQ(CUICEbyModelHoop::baseHoopId(1, true), 5);
    EXPECT_EQ(CUICEbyModelHoop::baseHoopId(-1, false), -1);
    EXPECT_EQ(CUICEbyModelHoop::baseHoopId(6, false), -1);
    // Variants 2 and 3 share the offset 200, so a hoop id alone does not tell them apart. Variants
    // past 4 add nothing.
    const int32_t offsets[] = {0, 100, 200, 200, 300, 0, 0};
    for (int32_t variant = 0; variant <= 6; ++variant)
        EXPECT_EQ(CUICEbyModelHoop::variantOffset(variant), offsets[variant]);
    int32_t width = 0;
    int32_t height = 0;
    CUICEbyModelHoop::defaultHoopSize(-1, width, height);
    // 1 * 10 + 1 = 11: index -1, no selection, means one by one, while an index past the end gives
    // -1 for both.
    EXPECT_EQ(width * 10 + height, 11);
    CUICEbyModelHoop::defaultHoopSize(6, width, height);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
}

TEST_F(ModelHoopTest, OneInstanceIsPublished) { EXPECT_EQ(CUICEbyModelHoop::getInstance(), model_.get()); }

// Written without the fixture, whose SetUp would already have made the first instance. The threads
// are started inside the death statement because that statement runs in a child process, which
// does not inherit the parent's running threads.
TEST(ModelHoopDeathTest, ASecondInstanceIsFatal) {
    EXPECT_DEATH(
        {
            msgitest::Threads threads;
            threads.runOn(threads.thread("UI"), [] {
                CUICEbyModelHoop first;
                CUICEbyModelHoop second;
            });
        },
        "cuicebymodelhoop");
}

// Both edges count as inside, so a hoop of size 1 takes 0 and 1 but not 2. The value range stays 0
// to 5 although the value itself is -1, so the value can lie below the minimum.
TEST_F(ModelHoopTest, WithoutASelectionTheHoopIsOneByOne) {
    onUi([&] {
        int32_t width = 0;
        int32_t height = 0;
        model_->getHoopSize(width, height);
        EXPECT_EQ(width, 1);
        EXPECT_EQ(height, 1);
        model_->getHoopCentre(width, height);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
        EXPECT_TRUE(model_->isPositionInHoop(0, 0));
        EXPECT_TRUE(model_->isPositionInHoop(1, 1));
        EXPECT_FALSE(model_->isPositionInHoop(-1, 0));
        EXPECT_FALSE(model_->isPositionInHoop(2, 0));
        EXPECT_EQ(model_->value(), -1);
        EXPECT_EQ(model_->minimum(), 0);
        EXPECT_EQ(model_->maximum(), 5);
        // Even a forced selection of -1 is refused, and the log must then stay empty.
        EXPECT_FALSE(model_->selectHoop(-1, true));
    });
    EXPECT_TRUE(log_.calls.empty());
}

// Type 15 has index 2. The order is part of the contract for observers: the restriction on moving
// comes first, then the attached hoop, then the selection that follows from it with its data, and
// the position last.
TEST_F(ModelHoopTest, MovingStatusTwoWithAKnownHoopNotifiesInOrderAndSelectsIt) {
    receive(status(15, 2));
    const std::vector<std::string> expected = {"MovingNotAllowed",    "WithHoopType",        "HoopAttached",
                                               "AttachedHoopChanged", "SelectedHoopChanged", "HoopDataChanged",
                                               "HoopPosChanged"};
    EXPECT_EQ(log_.calls, expected);
    onUi([&] {
        EXPECT_EQ(model_->getAttachedHoopIndex(), 2);
        EXPECT_EQ(model_->getSelectedHoopIndex(), 2);
        EXPECT_TRUE(model_->isActive());
        EXPECT_TRUE(model_->isXSensorOk());
        int32_t x = 0;
        int32_t y = 0;
        model_->getHoopPosition(x, y);
        EXPECT_EQ(x, 300);
        EXPECT_EQ(y, 300);
    });
    EXPECT_EQ(hoopDataType(), 15);
    // A selection that follows a report sends no request for a defined position to the module; a
    // selection through setValue does.
    EXPECT_TRUE(positionsSent().empty());
}

TEST_F(ModelHoopTest, HoopTypesSelectTheirHoopData) {
    struct Case {
        int32_t hoopType;
        bool freeArm;
        int32_t variant;
        int32_t attached;
        int32_t data;
    };
    // The three-position hoop is selected as hoop 6 of its variant.
    const Case cases[] = {{14, true, 0, 0, 14}, {114, true, 1, 0, 114}, {13, false, 0, 0, 13},  {7, false, 0, 3, 6},
                          {9, false, 0, 3, 6},  {11, false, 0, 3, 6},   {105, false, 1, 1, 105}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoopType);
        // Each case needs a model that has not seen a hoop yet, so that its selection comes from
        // this report alone. The old one has to go and the instance has to be cleared before the
        // next is made. The new one has no observer, as only its state is checked.
        onUi([&] { model_.reset(); });
        CUICEbyModelHoop::clearInstanceForTest();
        onUi([&] { model_ = std::make_unique<CUICEbyModelHoop>(); });
        receive(status(c.hoopType, 1));
        onUi([&] {
            EXPECT_EQ(model_->isFreeArmAttached(), c.freeArm);
            EXPECT_EQ(model_->getHoopVariant(), c.variant);
            EXPECT_EQ(model_->getAttachedHoopIndex(), c.attached);
            EXPECT_EQ(model_->getSelectedHoopIndex(), c.attached);
        });
        EXPECT_EQ(hoopDataType(), c.data);
    }
}

TEST_F(ModelHoopTest, UnknownHoopTypesAttachNoHoop) {
    // 6 is the id under which the data of index 3 is stored, but as a reported type it is unknown,
    // so it attaches nothing.
    receive(status(6, 1));
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"WithHoopType", "NoHoopAttached"}));
    onUi([&] {
        EXPECT_EQ(model_->getAttachedHoopIndex(), -1);
        EXPECT_EQ(model_->getSelectedHoopIndex(), -1);
        int32_t x = 0;
        int32_t y = 0;
        model_->getHoopPosition(x, y);
        // Without a selected hoop the area is one by one, so the reported 300 is outside and the
        // position stays at 0.
        EXPECT_EQ(x, 0);
    });
    // The free arm without a hoop selects the smallest hoop in its free-arm form.
    log_.calls.clear();
    receive(status(2, 1));
    onUi([&] {
        EXPECT_TRUE(model_->isFreeArmAttached());
        EXPECT_EQ(model_->getAttachedHoopIndex(), -1);
        EXPECT_EQ(model_->getSelectedHoopIndex(), 0);
    });
    EXPECT_EQ(hoopDataType(), 14);
}

TEST_F(ModelHoopTest, AManualSelectionHoldsUntilDetectHoop) {
    receive(status(15, 1));
    // The value is cut off, not rounded: 4.7 selects hoop 4.
    onUi([&] { model_->setValue(4.7f); });
    onUi([&] {
        EXPECT_EQ(model_->getSelectedHoopIndex(), 4);
        EXPECT_TRUE(model_->isManualSelection());
        // The attached hoop is still 2 while 4 is selected, so the model no longer counts as
        // active.
        EXPECT_FALSE(model_->isActive());
    });
    EXPECT_EQ(positionsSent(), std::vector<int32_t>{4});
    EXPECT_EQ(hoopDataType(), 4);
    receive(status(15, 1, 350, 350));
    onUi([&] { EXPECT_EQ(model_->getSelectedHoopIndex(), 4); });
    // Sends the request to the module and also ends the hold of the manual selection; the
    // selection itself moves to the attached hoop with the next report.
    onUi([&] { model_->detectHoop(); });
    threads_.drain();
    EXPECT_EQ(module_->detections.size(), 1u);
    receive(status(15, 1, 400, 400));
    onUi([&] { EXPECT_EQ(model_->getSelectedHoopIndex(), 2); });
    // The move to the defined position went out once, at the change.
    EXPECT_EQ(positionsSent(), std::vector<int32_t>{4});
}

TEST_F(ModelHoopTest, AChangedVariantOrAttachedIndexEndsAManualSelection) {
    struct Case {
        int32_t next;
        int32_t selected;
    };
    // Starting from type 15, 115 keeps index 2 but changes the variant, and 5 changes the index to
    // 1; both end the manual selection. 15 changes neither, so hoop 4 stays.
    const Case cases[] = {{115, 2}, {5, 1}, {15, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        receive(status(15, 1));
        onUi([&] { model_->selectHoop(4, false); });
        receive(status(c.next, 1));
        onUi([&] { EXPECT_EQ(model_->getSelectedHoopIndex(), c.selected); });
        // The model is shared by the cases, so each one ends by going back to type 15 and lifting
        // a manual selection that may still hold.
        receive(status(15, 1));
        onUi([&] { model_->detectHoop(); });
        receive(status(15, 1));
    }
}

TEST_F(ModelHoopTest, ReselectingReloadsOnlyWhenForced) {
    receive(status(5, 1));
    log_.calls.clear();
    onUi([&] {
        // Type 5 has already selected index 1. Unforced, nothing happens; forced, the data is
        // loaded again but the index is the same, so SelectedHoopChanged does not come.
        EXPECT_FALSE(model_->selectHoop(1, false));
        EXPECT_TRUE(model_->selectHoop(1, true));
    });
    EXPECT_EQ(log_.calls, std::vector<std::string>{"HoopDataChanged"});
}

TEST_F(ModelHoopTest, PositionsOutsideTheHoopOrUnchangedAreRefused) {
    receive(status(15, 1));
    onUi([&] {
        // 300, 300 is already the position, and false here means that nothing changed. The same
        // answer is given for a position outside the hoop.
        EXPECT_FALSE(model_->setHoopPosition(300, 300));
        EXPECT_TRUE(model_->setHoopPosition(400, 450));
        // Beyond the 16-bit range a coordinate would wrap into the hoop.
        EXPECT_FALSE(model_->isPositionInHoop(65636, 300));
        // 65636 - 65536 = 100, a position well inside the hoop if it were cut to 16 bits, so the
        // check has to come before any narrowing.
        EXPECT_FALSE(model_->setHoopPosition(65636, 300));
    });
    // A report is held to the same limits: with x outside the hoop neither coordinate is taken,
    // and 400, 450 stays.
    receive(status(15, 0, 65636, 300));
    onUi([&] {
        int32_t x = 0;
        int32_t y = 0;
        model_->getHoopPosition(x, y);
        EXPECT_EQ(x, 400);
        EXPECT_EQ(y, 450);
    });
}

TEST_F(ModelHoopTest, MovingStatusZeroTakesSensorsAndPositionOnly) {
    receive(status(15, 1));
    log_.calls.clear();
    // With moving status 0 the hoop type is not looked at: the unknown 99 would otherwise detach
    // the hoop, but index 2 remains. The two sensors differ so that a mix-up would show.
    receive(EBYI::CMsgEBYHoopStatus(99, 0, 400, 450, false, true));
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"WithoutHoopType", "HoopPosChanged"}));
    onUi([&] {
        EXPECT_FALSE(model_->isXSensorOk());
        EXPECT_TRUE(model_->isYSensorOk());
        EXPECT_EQ(model_->getAttachedHoopIndex(), 2);
    });
}

TEST_F(ModelHoopTest, MovingStatusThreeChangesNothing) {
    // The message says both sensors are true, yet the X sensor stays false: with this status not
    // even the sensors are taken over.
    receive(EBYI::CMsgEBYHoopStatus(15, 3, 400, 500, true, true));
    EXPECT_TRUE(log_.calls.empty());
    onUi([&] {
        EXPECT_FALSE(model_->isXSensorOk());
        EXPECT_EQ(model_->getAttachedHoopIndex(), -1);
        EXPECT_EQ(model_->getSelectedHoopIndex(), -1);
    });
}

TEST_F(ModelHoopTest, AHoopStatusFromTheModuleIsHandledOnTheModelsThread) {
    threads_.runOn(eby_, [] {
        // Unlike receive, this sends a real message from the module's thread, and the drain waits
        // until the model has handled it on the UI thread.
        EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender sender;
        sender.send(15, 1, 300, 300, true, false);
    });
    threads_.drain();
    onUi([&] {
        EXPECT_EQ(model_->getSelectedHoopIndex(), 2);
        EXPECT_TRUE(model_->isXSensorOk());
        EXPECT_FALSE(model_->isYSensorOk());
    });
}

TEST_F(ModelHoopTest, TheHoopMovesOnlyWhenTheAttachedHoopIsSelected) {
    receive(status(15, 1));
    onUi([&] {
        // The position is already 300, 300, so there is nothing to send; -5 fails because it is
        // outside the hoop.
        EXPECT_FALSE(model_->moveHoopToPosition(300, 300));
        EXPECT_FALSE(model_->moveHoopToPosition(-5, 300));
        EXPECT_TRUE(model_->moveHoopToPosition(500, 600));
        model_->savePosition();
        // Selecting hoop 4 while 2 is attached separates the two. From here a position belongs to
        // a hoop that is not mounted, so the module must not be told to drive there.
        model_->selectHoop(4, false);
        // Stored, not sent.
        EXPECT_FALSE(model_->moveHoopToPosition(400, 400));
        int32_t x = 0;
        int32_t y = 0;
        model_->getHoopPosition(x, y);
        EXPECT_EQ(x, 400);
        // The saved position is separate from the current one: later moves and the new selection
        // leave 500, 600 as it was.
        model_->getSavedPosition(x, y);
        EXPECT_EQ(x, 500);
        EXPECT_EQ(y, 600);
    });
    threads_.drain();
    EXPECT_EQ(module_->moves.values(), std::vector<std::string>{"500,600"});
}

TEST_F(ModelHoopTest, NestedModelsFollowFreeArmAndSensors) {
    struct Counter : UIF::CUIFModelCB {
        void modelChanged() override { ++count; }
        int count = 0;
    };
    Counter freeArm;
    Counter xSensor;
    Counter ySensor;
    onUi([&] {
        EXPECT_EQ(model_->getModelFreeArmAttached(), nullptr);
        // Creating the model takes the first reference and makes the nested models, which are null
        // until then.
        EXPECT_TRUE(model_->create());
        EXPECT_EQ(model_->refCount(), 1);
        model_->getModelFreeArmAttached()->addObserver(&freeArm);
        model_->getModelXSensorDetected()->addObserver(&xSensor);
        model_->getModelYSensorDetected()->addObserver(&ySensor);
        model_->handleHoopStatus(EBYI::CMsgEBYHoopStatus(14, 1, 300, 300, true, false));
        EXPECT_TRUE(model_->getModelFreeArmAttached()->isActive());
        EXPECT_TRUE(model_->getModelXSensorDetected()->isActive());
        EXPECT_FALSE(model_->getModelYSensorDetected()->isActive());
        model_->handleHoopStatus(EBYI::CMsgEBYHoopStatus(14, 1, 300, 300, true, false));
        // Each counter ends at 1. The first report turns the free arm and the X sensor on, the
        // repeated one changes nothing, and this one turns the Y sensor on. Its type 13 would end
        // the free arm, but moving status 0 ignores the type.
        model_->handleHoopStatus(EBYI::CMsgEBYHoopStatus(13, 0, 300, 300, true, true));
        EXPECT_EQ(freeArm.count, 1);
        EXPECT_EQ(xSensor.count, 1);
        EXPECT_EQ(ySensor.count, 1);
        // The observers leave before terminate, since the nested models they are registered with
        // do not survive it.
        model_->getModelFreeArmAttached()->removeObserver(&freeArm);
        model_->getModelXSensorDetected()->removeObserver(&xSensor);
        model_->getModelYSensorDetected()->removeObserver(&ySensor);
        // The last reference releases the nested models and leaves the model to its owner.
        model_->terminate();
        EXPECT_EQ(model_->refCount(), 0);
        EXPECT_EQ(model_->getModelXSensorDetected(), nullptr);
    });
}

TEST_F(ModelHoopTest, AttachedHoopMatchFollowsTheAttachedIndex) {
    struct Counter : UIF::CUIFModelCB {
        void modelChanged() override { ++count; }
        int count = 0;
    };
    Counter counter;
    onUi([&] {
        // Matches attached index 1 or 3. The -1 entries are unused places and do not mean "no
        // hoop": type 6 attaches index -1 and the match is still inactive.
        UIF::CUIFValueModel* match = model_->createModelAttachedHoopDoesMatch(1, -1, 3, -1);
        match->retain();
        match->addObserver(&counter);
        EXPECT_FALSE(match->isActive());
        // 5 and 105 both have index 1, so the variant plays no part; 9 has index 3. Every case
        // changes the result, so a missed update cannot pass.
        const std::pair<int32_t, bool> cases[] = {{5, true}, {15, false}, {9, true}, {6, false}, {105, true}};
        for (const auto& [hoopType, active] : cases) {
            model_->handleHoopStatus(status(hoopType, 1));
            EXPECT_EQ(match->isActive(), active) << hoopType;
            EXPECT_EQ(match->value(), active ? 1.0f : 0.0f) << hoopType;
        }
        EXPECT_GT(counter.count, 0);
        match->removeObserver(&counter);
        // This is the last reference, so match must not be touched again. It watches the hoop
        // model, whose observer count has to return to 0.
        match->release();
        EXPECT_EQ(model_->observerCount(), 0u);
    });
}

// The position is saved once and then moved away before each return, so that it shows whether a
// return took place. The return reaches the module only if it is asked to and condition 4 is not
// reported as unfulfilled.
TEST_F(ModelHoopTest, ReturningMovesOnlyWhileTheStitchPositionIsValid) {
    receive(status(15, 1));
    onUi([&] {
        EXPECT_TRUE(model_->moveHoopToPosition(500, 600));
        model_->savePosition();
        // Without the module only the position goes back.
        model_->setHoopPosition(700, 800);
        model_->returnToSavedPosition(false);
        int32_t x = 0;
        int32_t y = 0;
        model_->getHoopPosition(x, y);
        EXPECT_EQ(x, 500);
        model_->setHoopPosition(700, 800);
        // Never published counts as fulfilled.
        model_->returnToSavedPosition(true);
        model_->setHoopPosition(700, 800);
    });
    threads_.runOn(eby_, [] {
        CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender sender;
        // Reports condition 4 as not fulfilled. From now on a return is refused as a whole: the
        // position stays at 700 and the module hears of the violation instead of a move.
        sender.send(4, false, false);
    });
    threads_.drain();
    onUi([&] {
        model_->returnToSavedPosition(true);
        int32_t x = 0;
        int32_t y = 0;
        model_->getHoopPosition(x, y);
        EXPECT_EQ(x, 700);
    });
    threads_.drain();
    // The first entry is the move itself and the second the return with the condition still
    // unpublished. The return with false and the refused one add nothing.
    EXPECT_EQ(module_->moves.values(), (std::vector<std::string>{"500,600", "500,600"}));
    EXPECT_EQ(module_->violations.values(), std::vector<int32_t>{4});
}

TEST(ModelHoopTablesTest, PresserFeetChooseTheVariant) {
    // The whole text has to match: "43" gives variant 1, but "43N" and "430" give 0, like a foot
    // that is not known.
    const std::pair<const char*, int32_t> cases[] = {{"43", 1}, {"44C", 2}, {"45", 2}, {"93", 3},
                                                     {"48", 4}, {"43N", 0}, {"", 0},   {"430", 0}};
    for (const auto& [foot, variant] : cases) EXPECT_EQ(CUICEbyModelHoop::footVariant(foot), variant) << foot;
}

TEST_F(ModelHoopTest, APresserFootReloadsTheSelectedHoopInItsVariant) {
    receive(status(15, 1));
    log_.calls.clear();
    threads_.runOn(eby_, [] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
        // "93" is variant 3, whose offset is 200, so the selected hoop 15 becomes 15 + 200 = 215.
        // The index stays at 2, so observers hear of new data but not of a new selection.
        sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(350, new PARI::CVariant("93"))));
    });
    threads_.drain();
    EXPECT_EQ(log_.calls, std::vector<std::string>{"HoopDataChanged"});
    EXPECT_EQ(hoopDataType(), 215);
    // The module's report of the plain hoop takes the variant back.
    receive(status(15, 1));
    EXPECT_EQ(hoopDataType(), 15);
}

TEST_F(ModelHoopTest, OutlineStitchesRunClosedInsideTheHoop) {
    // Without a selected hoop the result is an empty iterator and not null, so callers can use it
    // without a check.
    onUi([&] { EXPECT_EQ(model_->createOutlineStitches(30)->getCount(), 0); });
    receive(status(15, 1));
    onUi([&] {
        UEPI::CStitchIteratorAccess stitches = model_->createOutlineStitches(30);
        int32_t width = 0;
        int32_t height = 0;
        model_->getHoopSize(width, height);
        std::vector<std::pair<float, float>> points;
        while (UEPI::IStitchCoord* stitch = stitches->next()) {
            float x = 0;
            float y = 0;
            stitch->getPosition(&x, &y);
            EXPECT_EQ(stitch->getFunction(), 0);
            points.emplace_back(x, y);
        }
        // Stops the test here if there are too few points, as the checks below read fixed indices.
        ASSERT_GT(points.size(), 10u);
        EXPECT_EQ(points.front(), points.back());
        // The back-and-forth at the start returns to the third point.
        EXPECT_EQ(points[4], points[2]);
        // Starts behind the back-and-forth and leaves out the last stitch, which closes the
        // outline and may be shorter. The others are at least 30 long, compared as squares: 30 *
        // 30 = 900.
        for (size_t i = 5; i + 1 < points.size(); ++i) {
            const float dx = points[i].first - points[i - 1].first;
            const float dy = points[i].second - points[i - 1].second;
            EXPECT_GE(dx * dx + dy * dy, 30.0f * 30.0f) << i;
        }
        // The outline keeps a margin of 20 to each side of the hoop, so the needle stays clear of
        // the frame.
        for (const auto& [x, y] : points) {
            EXPECT_TRUE(x >= 20 && x <= width - 20 && y >= 20 && y <= height - 20) << x << "," << y;
        }
    });
}

TEST_F(ModelHoopTest, ObserversAreAddedOnceAndRemoved) {
    CallLog second;
    onUi([&] {
        // log_ was already added in SetUp. If it were held twice, the first selection would leave
        // four entries instead of two.
        model_->addHoopCB(&log_);
        model_->addHoopCB(&second);
        model_->selectHoop(0, false);
        model_->removeHoopCB(&log_);
        model_->selectHoop(1, false);
    });
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"SelectedHoopChanged", "HoopDataChanged"}));
    // Two selections with two notifications each make four; log_ was removed in between and has
    // those of the first only.
    EXPECT_EQ(second.calls.size(), 4u);
}

// The counter is atomic because a confirmation can arrive on another thread than the one that
// reads it.
struct Confirmation : SYMI::IManagerCB {
    std::atomic<int> done{0};
    void confirmDone() override { ++done; }
    void confirmFailed() override {}
};

// The life cycle of a UI component that handles bus messages; the hoop model's own steps confirm at once.
TEST(ModelHoopLifeCycle, ConfirmsAtOnceAndFollowsTheBusWhileInitialised) {
    MSGI::IMsgChannel::startDelivery();
    msgitest::Threads threads;
    testsupport::NullSystemMGR system;
    Confirmation busReady;
    auto bus = testsupport::startMsgBus(threads, busReady);

    OMThread* ui = threads.thread("UI", 21);
    CUICEbyModelHoop* hoop = nullptr;
    threads.runOn(ui, [&] { hoop = new CUICEbyModelHoop(nullptr); });
    // The component has to find its relations and be given its thread before it can be
    // initialised; until then its state is "uninitialized".
    ASSERT_TRUE(hoop->resolveRelations());
    ASSERT_TRUE(hoop->attachThread(ui));
    EXPECT_STREQ(hoop->getName(), "CUICEbyModelHoop");
    EXPECT_EQ(hoop->getStateName(), "uninitialized");
    // Runs one step up or down and returns how often it was confirmed. The local token is released
    // so that the component's references are the last ones, and the drain lets the UI thread
    // finish before outcome goes out of scope.
    auto cycle = [&](bool up) {
        Confirmation outcome;
        UICI::CUIConfirmationTokenRef token(new UICI::CUIConfirmationToken(
            SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)), nullptr));
        if (up) {
            hoop->initialize(token);
        } else {
            hoop->deinitialize(token);
        }
        token.release();
        threads.drain();
        return outcome.done.load();
    };
    EXPECT_EQ(cycle(true), 1);
    EXPECT_EQ(hoop->getStateName(), "initialized");
    EXPECT_TRUE(hoop->isSubscribed());
    hoop->start();
    // The state is read after the drain because start takes effect on the UI thread.
    threads.drain();
    EXPECT_EQ(hoop->getStateName(), "started");
    EXPECT_EQ(cycle(false), 1);
    EXPECT_EQ(hoop->getStateName(), "uninitialized");
    EXPECT_FALSE(hoop->isSubscribed());

    // The component goes first, on its own thread and while the bus still exists. The bus is then
    // withdrawn as the instance, terminated and, once its remaining work is drained, destroyed.
    threads.runOn(ui, [&] { delete hoop; });
    CUICEbyModelHoop::clearInstanceForTest();
    threads.drain();
    MSBI::IMsgBusMGR::clearInstance();
    bus->doTerminate();
    threads.drain();
    bus.reset();
}

// What the drawing operations put on a screen: the marker's black cross and
// white edges at the mapped hoop position, the red outline of mode 2.
TEST_F(ModelHoopTest, DrawingOnTheScreen) {
    testsupport::UiKit kit(400, 400);
    peg::PegScreen* screen = peg::getPegScreen();
    ASSERT_NE(screen, nullptr);
    onUi([&] {
        // No report is needed for drawing: a forced selection loads hoop 2, and 700, 1200 lies
        // inside it.
        model_->selectHoop(2, true);
        ASSERT_TRUE(model_->setHoopPosition(700, 1200));
    });
    int32_t w = 0;
    int32_t h = 0;
    onUi([&] { model_->getHoopSize(w, h); });
    UICEby::CViewMapping mapping;
    // Fits the whole hoop into the 400 by 400 screen, pixels 0 to 399. The drawing calls get the
    // same mapping, so the pixel computed below is the one the marker is centred on.
    mapping.fit(0, h, w, 0, 0, 0, 399, 399, true);
    int32_t x = 700;
    int32_t y = 1200;
    mapping.toScreen(x, y);
    // Screen rows come first, so y is the outer index. The mask leaves the colour and drops the
    // top byte.
    auto pixel = [&](int32_t px, int32_t py) { return screen->scanLines()[py][px] & 0xFFFFFF; };
    peg::PegThing* widget = &kit.manager();
    onUi([&] {
        // PEG clips drawing to the invalidated area, so without this the calls below could leave
        // the screen unchanged.
        screen->invalidate(screen->screenRect());
        screen->beginDraw(widget);
        model_->drawOutline(widget, mapping, 2);
        model_->drawPositionMarker(widget, mapping);
        screen->endDraw();
    });
    // Five pixels above the centre lies on the upright of the cross, and one pixel to its right on
    // the white edge beside it.
    EXPECT_EQ(pixel(x, y - 5), 0x000000u);
    EXPECT_EQ(pixel(x + 1, y - 5), 0xFFFFFFu);
    EXPECT_EQ(pixel(x - 10, y - 10), 0x000000u) << "the square";
    // The red pixels are counted over the whole screen, so the check does not depend on where the
    // outline's corners fall for the loaded hoop.
    int reds = 0;
    for (int32_t py = 0; py < 400; ++py) {
        for (int32_t px = 0; px < 400; ++px) reds += pixel(px, py) == 0xFF0000u ? 1 : 0;
    }
    EXPECT_GT(reds, 100) << "the outline, 3 pixels wide";
}

}  // namespace uicebymodelhoop_tests
