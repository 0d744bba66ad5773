/*
 * Checks the UICEby events as plain objects, without a dispatcher or a thread: their ids, the
 * values they carry, the references they hold and the memory they come from. Ownership is read
 * from counters outside the event, such as a confirmation callback, a catalogue entry's reference
 * count or a message that counts its references, before and after the event ends. Events that are
 * deleted or come from the pool are made with new, the others live on the stack so that the end of
 * a block destroys them. The last test turns to the two observer interfaces the model side calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msbi/imsg.h"
#include "pcc/ccatalogentry.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "uiceby/iuiebydesigncb.h"
#include "uiceby/iuiebyhoopcb.h"
#include "uiceby/uicebyevents.h"
#include "uici/cuiconfirmationtoken.h"

namespace uiceby_tests {

using namespace UICEby;

// Every id in the order of the table, each event's type test true for its own
// id alone.
TEST(UICEbyEventsTest, IdsAreConsecutiveInTableOrder) {
    struct Row {
        int16_t id;
        int16_t classId;
        const char* name;
    };
    // The ids are written out as numbers, so a class whose kId moves fails here with its name. The
    // gaps, such as 11201 to 11204, belong to ids this list does not name.
    const std::vector<Row> rows = {
        {11201, evUICEbyInitialize::kId, "Initialize"},
        {11204, evUICEbyDispatchMsg::kId, "DispatchMsg"},
        {11206, evUICEbyLoadDesign::kId, "LoadDesign"},
        {11216, evUICEbyDesignChanged::kId, "DesignChanged"},
        {11229, evUICEbySkipStitches::kId, "SkipStitches"},
        {11231, evUICEbyOK::kId, "OK"},
        {11235, evUICEbyWriteDesign::kId, "WriteDesign"},
        {11238, evUICEbyUniqueEntryName::kId, "UniqueEntryName"},
        {11241, evUICEbyStitchingStoppedNextStitchOutOfHoop::kId, "StitchingStoppedNextStitchOutOfHoop"},
        {11243, evUICEbyStitchingStatus::kId, "StitchingStatus"},
        {11246, evUICEbyNearestStitchSelected::kId, "NearestStitchSelected"},
        {11252, evUICEbyMode::kId, "Mode"},
        {11254, evUICEbyStartShaper::kId, "StartShaper"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.classId, row.id) << row.name;
    // 11254 - 11201 = 53, so this ties the _id constants to the same spacing as the kId members
    // above.
    EXPECT_EQ(evUICEbyStartShaper_id - evUICEbyInitialize_id, 53);

    evUICEbyStitchOut stitchOut;
    EXPECT_EQ(stitchOut.getId(), 11209);
    EXPECT_TRUE(stitchOut.isTypeOf(11209));
    // The next id up has to be refused: the type test is for equality, not for a range.
    EXPECT_FALSE(stitchOut.isTypeOf(11210));
    EXPECT_FALSE(stitchOut.isTypeOf(evUICEbyEditDesign_id - 2));
}

TEST(UICEbyEventsTest, ParametersAreKeptInConstructorOrder) {
    // Four different values, so that two swapped constructor arguments cannot go unnoticed.
    evUICEbyStitchingStatus status(120, 3, 7, 42);
    EXPECT_EQ(status.stitchIndex, 120);
    EXPECT_EQ(status.layerIndex, 3);
    EXPECT_EQ(status.layerTime, 7);
    EXPECT_EQ(status.totalTime, 42);
    evUICEbyNearestStitchSelected nearest(10, 4, -3);
    EXPECT_EQ(nearest.oldStitch, 10);
    EXPECT_EQ(nearest.newStitch, 4);
    // A negative count passes through unchanged; the event neither clamps nor checks it.
    EXPECT_EQ(nearest.realStitchCount, -3);
    evUICEbyStopLayerSelected layer(1, 2);
    EXPECT_EQ(layer.oldLayer, 1);
    EXPECT_EQ(layer.newLayer, 2);
    EXPECT_EQ(evUICEbySkipStitches(-5).count, -5);
    EXPECT_TRUE(evUICEbyAddBastingStitches(true).alongHoop);
    EXPECT_FALSE(evUICEbyResequenceColorLayers(false).resequence);
    EXPECT_EQ(evUICEbyMode(2).screen, 2);

    std::string name = "Design 1";
    evUICEbyUniqueEntryName unique(name);
    // Changing the caller's string afterwards must not reach the event, which therefore needs a
    // copy and not a reference.
    name = "changed";
    EXPECT_EQ(unique.name, "Design 1");
}

// Counts successful confirmations only; a failed one would show as done staying at 0.
struct SystemOutcome : SYMI::IManagerCB {
    int done = 0;
    void confirmDone() override { ++done; }
    void confirmFailed() override {}
};

// The token counts as done once the event holding it is gone.
TEST(UICEbyEventsTest, TheLastTokenReferenceGoesWithTheEvent) {
    SystemOutcome outcome;
    UICI::CUIConfirmationTokenRef token(
        new UICI::CUIConfirmationToken(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)), nullptr));
    auto* event = new evUICEbyInitialize(token);
    // The test gives up its own reference first. Otherwise deleting the event would not drop the
    // last one and done would still be 0 at the end.
    token.release();
    EXPECT_EQ(outcome.done, 0);
    delete event;
    EXPECT_EQ(outcome.done, 1);
}

TEST(UICEbyEventsTest, CatalogueEntriesAreCountedWhileTheEventLives) {
    MMU::CRcPtr<PCC::CCatalogNode> entry(new PCC::CCatalogEntry("a.exp", nullptr));
    ASSERT_EQ(entry->getRefCount(), 1u);
    {
        evUICEbySelectCatalogEntry select(entry);
        evUICEbyLoadDesign load(SDDI::ReaderPtr(), entry);
        // One reference is the local pointer's and one belongs to each of the two events: 1 + 2 =
        // 3. The end of the block takes the events' two away again.
        EXPECT_EQ(entry->getRefCount(), 3u);
        EXPECT_EQ(select.entry.get(), entry.get());
    }
    EXPECT_EQ(entry->getRefCount(), 1u);
}

// Only counts its references and does nothing in destroy, so it can live on the stack and still be
// read after its count has dropped.
class CountedMsg : public MSBI::IMsg {
public:
    void addRef() override { ++count; }
    void destroy() override {}
    const char* getName() const override { return "CountedMsg"; }
    int32_t getType() const override { return 0; }
    void accept(MSBI::IMsgHandler*) override {}
    void release() override { --count; }
    int count = 0;
};

// The consumer takes the pointer and gives the reference back; an event that
// was never consumed gives it back itself.
TEST(UICEbyEventsTest, TheMessageReferenceComesBackOnceConsumedOrNot) {
    CountedMsg message;
    message.addRef();
    message.addRef();
    {
        evUICEbyDispatchMsg unconsumed(&message);
        EXPECT_EQ(unconsumed.message, &message);
        // Still 2: the event takes over one of the references the test added and does not add
        // another.
        EXPECT_EQ(message.count, 2);
    }
    EXPECT_EQ(message.count, 1);

    message.addRef();
    {
        evUICEbyDispatchMsg consumed(&message);
        MSBI::IMsg* taken = consumed.message;
        // Clearing the pointer tells the event that its reference has been taken. If it stayed
        // set, the event would release as well and the count would end at 0 instead of 1.
        consumed.message = nullptr;
        taken->release();
    }
    EXPECT_EQ(message.count, 1);
}

// Design changes come from their own pool, whose blocks in use tell whether one is pending.
TEST(UICEbyEventsTest, DesignChangesComeFromAPoolOfTheirOwn) {
    auto& pool = MMU::CEventPool<8>::pool<evUICEbyDesignChanged>();
    EXPECT_STREQ(pool.getName(), "evUICEbyDesignChanged");
    EXPECT_EQ(pool.getCapacity(), 8);
    // The pool is shared by the whole process, so the test compares with the count it found and
    // not with zero.
    const uint32_t before = evUICEbyDesignChanged::blocksInUse();
    auto* first = new evUICEbyDesignChanged();
    auto* second = new evUICEbyDesignChanged();
    EXPECT_EQ(evUICEbyDesignChanged::blocksInUse(), before + 2);
    EXPECT_NE(pool.getIndex(first), MMU::CUntypedMemPool::kNoIndex);
    EXPECT_TRUE(first->isTypeOf(evUICEbyDesignChanged_id));
    delete first;
    delete second;
    EXPECT_EQ(evUICEbyDesignChanged::blocksInUse(), before);

    evUICEbyStart start;  // from the heap: not a block of the pool
    EXPECT_EQ(pool.getIndex(&start), MMU::CUntypedMemPool::kNoIndex);
}

// Observers override only what they need; the rest does nothing.
TEST(UICEbyEventsTest, ObserversThatOverrideNothingTakeEveryCall) {
    IUIEbyDesignCB design;
    design.onDesignChanged(true, 0);
    design.onStitchIndexChanged(10, 4, -3);
    design.onStopLayerChanged(0, 1);
    IUIEbyHoopCB hoop;
    hoop.onHoopAttached();
    hoop.onAttachedHoopChanged();
    hoop.onHoopDataChanged();
    hoop.onHoopStatusWithoutHoopType();
    hoop.onHoopMovingNotAllowed();
    hoop.onNoHoopAttached();
    hoop.onHoopPosChanged();
    hoop.onHoopStatusWithHoopType();
    hoop.onSelectedHoopChanged();

    struct Stitches : IUIEbyDesignCB {
        std::vector<int> seen;
        void onStitchIndexChanged(int oldStitch, int newStitch, int realStitchCount) override {
            seen = {oldStitch, newStitch, realStitchCount};
        }
    } stitches;
    // Called through the base, as a notifier would: onDesignChanged falls through to the empty
    // base version and leaves seen alone, while onStitchIndexChanged reaches the override.
    IUIEbyDesignCB& base = stitches;
    base.onDesignChanged(false, 3);
    base.onStitchIndexChanged(4, 10, 3);
    EXPECT_EQ(stitches.seen, (std::vector<int>{4, 10, 3}));
}

}  // namespace uiceby_tests
