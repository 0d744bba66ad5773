// The command supplier and its generators: conversions of the stitch road,
// the tie-up and add-on lists, generator switching and the regular
// generator's history with back-stepping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pari/cvariant.h"
#include "support/tracecapture.h"
#include "testlevels.h"
#include "usp/ccontrollink.h"
#include "usp/ccommand.h"
#include "usp/cswccommandsupplier.h"
#include "usp/cswccommandsupplieraddonstitches.h"
#include "usp/cswccommandsuppliertieupstitches.h"
#include "usp/cprocessor.h"
#include "usp/cusp2003commandsupplier.h"
#include "usp/cuspmanager.h"
#include "usp/uspparamids.h"
#include "usp/cuspduallayeredcommand.h"
#include "uspfixture.h"

namespace usp_tests {

using namespace USP;
using usptest::FacadeTest;
using usptest::zigzagCombination;
using Command = USPI::RcDualLayeredCommandPtr;

namespace suppliertest {

using Cmd = USPI::IUspDualLayeredCommand;
using ElementPtr = MMU::CRcPtr<AElement>;

// Places a sew command at absolute X with feed ffy and leaves the relative X at zero. The tests
// use it to seed a walk, as the "current" command of the first call, or as a start command for the
// tie-up list. The feed is given explicitly only where the answer has to be recognised by it.
Command sewAt(double x, double ffy = 0.4) {
    return CUspDualLayeredCommand::create(Cmd::eSewDualLayered, x, 0.0, ffy, 0.0, 0.0, false);
}

// Stored stitches with these relative X values.
CCommandList listOf(std::initializer_list<double> relatives, int32_t kind = eSewDualLayered) {
    CCommandList list;
    // The absolute X stays 0 in each entry, because the generators work out positions themselves
    // by adding up the relative values: 1.0, -2.0, 1.0 comes out as 1.0, -1.0, 0.0 from offset 0.
    // The feed of 0.3 is what the tie-up update test later recognises.
    for (double x : relatives) list.push_back(CCommand::create(kind, 0.0, x, 0.3, -10.0, 10.0, 0.0));
    return list;
}

// Adds direct access to the command supplier on top of the facade fixture, so that a test can
// drive the walk through usp_ and then look at the generator and the remembered commands behind
// it.
class SupplierTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        // The base set-up has to run first, because usp_ is used here. The static_cast is not
        // checked at run time and relies on usp_ handing out this concrete supplier.
        on([this] { supplier_ = static_cast<CUsp2003CommandSupplier*>(usp_->getCommandSupplier()); });
    }
    // The back-stepping modes reported so far.
    std::vector<std::string> modes() const { return user_.with("sendParameterChanged 347"); }

    // Borrowed from usp_ and not deleted by the fixture.
    CUsp2003CommandSupplier* supplier_ = nullptr;
};

}  // namespace suppliertest

using namespace suppliertest;

TEST_F(SupplierTest, CommandsCrossBetweenTheTwoKindsWithTheirBreakCodes) {
    struct Case {
        int32_t kind;
        int32_t breakCode;
        int32_t kindAfter;
        int32_t breakAfter;
    };
    // Both plain kinds turn into eSewDualLayered, even eMove, while the dual-layered kinds keep
    // their type. Break codes 1, 2 and 3 pass through unchanged, whereas 5 becomes 0.
    const Case cases[] = {{eSew, 5, eSewDualLayered, 0},
                          {eMoveDualLayered, 2, eMoveDualLayered, 2},
                          {eSewDualLayered, 3, eSewDualLayered, 3},
                          {eMove, 1, eSewDualLayered, 1}};
    on([&] {
        for (const Case& c : cases) {
            RcCommandPtr command = CCommand::create(c.kind, 1.25, 0.5, 0.4, -3.0, 3.0, 0.2);
            command->setMyBreakCode(c.breakCode);
            command->setMyIsFading(true);
            // Only the eSew row sets this flag, so the table covers both a set and an unset flag.
            command->setMyIsRetaken(c.kind == eSew);
            const Command dual = CUsp2003CommandSupplier::makeDualLayeredCommand(command);
            EXPECT_EQ(dual->getIsRetaken(), c.kind == eSew) << c.kind;
            EXPECT_EQ(dual->getType(), c.kindAfter) << c.kind;
            EXPECT_EQ(dual->getBreakCode(), c.breakAfter) << c.kind;
            EXPECT_TRUE(dual->getIsFading());
            EXPECT_DOUBLE_EQ(dual->getAbsoluteX(), 1.25);
            EXPECT_DOUBLE_EQ(dual->getXRelative(), 0.5);
            EXPECT_DOUBLE_EQ(dual->getFabricFeedX(), 0.2);

            // The way back starts from the dual-layered command, so the expected kind is kindAfter
            // and not the original one: an eSew command does not return as eSew. The window is not
            // carried along either, as -3.0 to 3.0 comes back as -4.5 to 4.5.
            const RcCommandPtr back = CUsp2003CommandSupplier::makeUspCommand(dual);
            EXPECT_EQ(back->getMyType(), c.kindAfter);
            EXPECT_EQ(back->getMyBreakCode(), c.breakAfter);
            EXPECT_EQ(back->getMyLowerX(), -4.5);  // whatever window the command had
            EXPECT_EQ(back->getMyUpperX(), 4.5);
            EXPECT_DOUBLE_EQ(back->getMyFFY(), 0.4);
        }
        // Null converts to null in both directions, so a missing command stays missing instead of
        // becoming a default one.
        EXPECT_TRUE(CUsp2003CommandSupplier::makeDualLayeredCommand(RcCommandPtr()).isNull());
        EXPECT_TRUE(CUsp2003CommandSupplier::makeUspCommand(Command()).isNull());
    });
}

TEST_F(SupplierTest, TheStitchRoadRemembersTheLastTwoCommands) {
    activate(zigzagCombination({6}));
    on([&] {
        usp_->refreshRegularCommandList();  // history ready
        Command current = sewAt(0.0);
        std::vector<Command> handedOut;
        for (int i = 0; i < 3; ++i) {
            // Each answer is passed back in as the current command of the next call, which is how
            // the walk advances in these tests.
            current = usp_->getNextUspDualLayeredCommand(current);
            handedOut.push_back(current);
        }
        // The pointers are compared, not the values: the supplier holds the very objects it handed
        // out. After three calls the first one has dropped out of its memory.
        EXPECT_EQ(supplier_->getLastCommand().get(), handedOut[2].get());
        EXPECT_EQ(supplier_->getPreviousCommand().get(), handedOut[1].get());
        // Sewn feeds of pattern 0: 0.10, 0.11, 0.12.
        EXPECT_NEAR(handedOut[2]->getFabricFeedY(), 0.12, 1e-6);
        // An empty current command leaves both.
        EXPECT_TRUE(supplier_->getNextUspDualLayeredCommand(Command()).isNull());
        EXPECT_EQ(supplier_->getLastCommand().get(), handedOut[2].get());

        // An update with nothing new hands out copies of the two.
        Command first;
        Command second;
        // Both commands go in null and are filled by the call, the older one in first and the
        // newer one in second.
        EXPECT_TRUE(usp_->getCommandList(first, second, false, current, 0, false));
        ASSERT_FALSE(first.isNull());
        // A different object with the same feed proves the copy, so changing the result cannot
        // disturb what the supplier remembers.
        EXPECT_NE(first.get(), handedOut[1].get());
        EXPECT_DOUBLE_EQ(first->getFabricFeedY(), handedOut[1]->getFabricFeedY());
        EXPECT_DOUBLE_EQ(second->getFabricFeedY(), handedOut[2]->getFabricFeedY());
    });
}

// The stitch the walk makes again after a rewind to the place it stands on reaches the stitch
// execution marked, so that its length is not counted twice; the stitches after it, a copy of it
// and a stitch made again after a rewind elsewhere are not.
TEST_F(SupplierTest, TheStitchMadeAgainAtThePlaceTheWalkStandsOnIsHandedOutMarked) {
    activate(zigzagCombination({6}));
    on([&] {
        usp_->refreshRegularCommandList();
        Command current = sewAt(0.0);
        for (int i = 0; i < 2; ++i) {
            current = usp_->getNextUspDualLayeredCommand(current);
            ASSERT_FALSE(current.isNull());
            EXPECT_FALSE(current->getIsRetaken());
        }
        // The -1 values make it visible if the call succeeds without filling in a position.
        int32_t p = -1;
        int32_t s = -1;
        int32_t a = -1;
        ASSERT_TRUE(usp_->getCurrentPosition(p, s, a));
        ASSERT_GE(a, 0);
        const double feed = current->getFabricFeedY();
        // Selecting the position that was just read is the rewind on the spot. The next call
        // therefore makes the same stitch again, which the equal feed below confirms.
        ASSERT_TRUE(usp_->selectPosition(p, s, a, false));
        const Command again = usp_->getNextUspDualLayeredCommand(current);
        ASSERT_FALSE(again.isNull());
        EXPECT_TRUE(again->getIsRetaken());
        EXPECT_DOUBLE_EQ(again->getFabricFeedY(), feed);
        // The mark belongs to the one handed-out object. A clone that kept it would have its
        // length left out as well.
        EXPECT_FALSE(again->clone()->getIsRetaken());
        const Command next = usp_->getNextUspDualLayeredCommand(again);
        ASSERT_FALSE(next.isNull());
        EXPECT_FALSE(next->getIsRetaken());
        ASSERT_TRUE(usp_->getCurrentPosition(p, s, a));
        // The position is read again first because the walk has moved on. The conditional then
        // picks an index that differs from the current one in either case: 0 gives 1, anything
        // else gives 0.
        ASSERT_TRUE(usp_->selectPosition(p, s, a == 0 ? 1 : 0, false));
        const Command elsewhere = usp_->getNextUspDualLayeredCommand(next);
        ASSERT_FALSE(elsewhere.isNull());
        EXPECT_FALSE(elsewhere->getIsRetaken());
    });
}

TEST_F(SupplierTest, TieUpStitchesPlayFromTheirStartAndReturnToIt) {
    on([&] {
        CSwcCommandSupplierTieUpStitches* tieUp = CSwcCommandSupplierTieUpStitches::getInstance();
        tieUp->setCommandList(listOf({1.0, -2.0, 1.0}));
        RcCommandPtr stored = tieUp->getStartCommand();
        // The start command sits at X 0.5, a value the stored list does not produce from offset 0,
        // so it can be told apart in the positions collected below.
        usp_->insertTieUpStitches(0, sewAt(0.5));
        usp_->insertTieUpStitches(0, sewAt(9.0));  // already active: nothing changes
        EXPECT_EQ(supplier_->getCurrentGenerator(), tieUp);
        EXPECT_DOUBLE_EQ(tieUp->getStartCommand()->getMyAbsoluteX(), 0.5);

        std::vector<double> xs;
        Command current = sewAt(0.0);
        // One pass takes four calls: the three stored stitches, then the start command itself at
        // 0.5. Nine calls thus cover two passes and the first stitch of a third. The second pass
        // adds 1.0, -2.0 and 1.0 to 0.5, which gives 1.5, -0.5 and 0.5.
        for (int i = 0; i < 9; ++i) {
            current = usp_->getNextUspDualLayeredCommand(current);
            xs.push_back(current->getAbsoluteX());
            EXPECT_EQ(current->getType(), Cmd::eSewDualLayered);
        }
        // First pass from offset 0, then from the start command's 0.5.
        EXPECT_EQ(xs, (std::vector<double>{1.0, -1.0, 0.0, 0.5, 1.5, -0.5, 0.5, 0.5, 1.5}));
        EXPECT_EQ(user_.with("notifyTieUpStitchesChanged").size(), 2U);
        // The generator is no longer active by now, yet it still supplies the stitches. Running
        // through the list does not switch back to regular sewing; that takes the explicit call
        // further down.
        EXPECT_FALSE(tieUp->isActive());

        // The update answers the running stitch twice.
        CCommandList list;
        EXPECT_TRUE(
            tieUp->getUpdatedCommands(list, true, CCommand::create(eSewDualLayered, 0, 0, 0, -1, 1, 0), 0, false));
        ASSERT_EQ(list.size(), 2U);
        EXPECT_EQ(list.front().get(), list.back().get());

        // 7.0 shows whether the call wrote to its arguments: both become 0.0 while the tie-up
        // generator is current, and x keeps its 7.0 once the regular generator has taken over.
        double x = 7.0;
        double y = 7.0;
        EXPECT_TRUE(usp_->getTieUpStitchTarget(x, y));
        EXPECT_EQ(x, 0.0);
        EXPECT_EQ(y, 0.0);
        usp_->switchToRegularGenerator(false);
        x = 7.0;
        EXPECT_FALSE(usp_->getTieUpStitchTarget(x, y));
        EXPECT_EQ(x, 7.0);

        // An empty tie-up list has nothing to update.
        tieUp->setCommandList(CCommandList());
        // The capture has to exist before the update runs, otherwise the message would be missed.
        testsupport::TraceCapture capture;
        list.clear();
        EXPECT_FALSE(
            tieUp->getUpdatedCommands(list, true, CCommand::create(eSewDualLayered, 0, 0, 0, -1, 1, 0), 0, false));
        EXPECT_TRUE(capture.contains("die CommandList ist leer!"));
    });
}

TEST_F(SupplierTest, TieUpUpdateRestartsFromTheProcessorsUpdatedCommands) {
    activate(zigzagCombination({8}));
    on([&] {
        usp_->refreshRegularCommandList();
        Command current = sewAt(0.0);
        // The walk has to produce at least two regular stitches first, so that there is a previous
        // and a current command to bring up to date.
        for (int i = 0; i < 3; ++i) current = usp_->getNextUspDualLayeredCommand(current);
        // What the processor makes of the last two regular commands now.
        CCommandList updated;
        // Asking the processor directly gives the expected values for the checks below: front is
        // the previous command, back the current one.
        ASSERT_TRUE(CUspManager::instance()->getProcessor()->getDualLayeredCommandUpdate(updated, false, false));
        ASSERT_EQ(updated.size(), 2U);

        CSwcCommandSupplierTieUpStitches* tieUp = CSwcCommandSupplierTieUpStitches::getInstance();
        tieUp->setCommandList(listOf({1.0, -2.0, 1.0}));
        usp_->insertTieUpStitches(0, sewAt(0.5));
        // The code is set on the stored start command so that it can be found again after the
        // update has replaced the other values.
        tieUp->getStartCommand()->setMyBreakCode(3);
        current = usp_->getNextUspDualLayeredCommand(current);  // the first tie-up stitch is sewn

        CCommandList list;
        EXPECT_TRUE(
            tieUp->getUpdatedCommands(list, true, CCommand::create(eSewDualLayered, 0, 0, 0, -1, 1, 0), 0, false));
        // The new start: the updated current command at the updated previous one's X, with the old break code.
        const RcCommandPtr& start = tieUp->getStartCommand();
        EXPECT_DOUBLE_EQ(start->getMyFFY(), updated.back()->getMyFFY());
        EXPECT_DOUBLE_EQ(start->getMyAbsoluteX(), updated.front()->getMyAbsoluteX());
        EXPECT_EQ(start->getMyBreakCode(), 3);
        // The running tie-up stitch placed from the new start, twice.
        ASSERT_EQ(list.size(), 2U);
        EXPECT_EQ(list.front().get(), list.back().get());
        EXPECT_DOUBLE_EQ(list.front()->getMyAbsoluteX(), start->getMyAbsoluteX());
        // The 1.0 is the relative X of the first stored stitch, the one running now. The start
        // command's own X distance is added to it.
        EXPECT_DOUBLE_EQ(list.front()->getMyXDistanceToNextAbsX(), 1.0 + start->getMyXDistanceToNextAbsX());
        // The feed is the stored stitch's 0.3 and not that of the new start command.
        EXPECT_DOUBLE_EQ(list.front()->getMyFFY(), 0.3);
        // The offset moves along with the update, so the following tie-up stitches build on the
        // new place instead of the old one.
        EXPECT_DOUBLE_EQ(tieUp->getXOffset(), list.front()->getMyAbsoluteX());
    });
}

TEST_F(SupplierTest, AddOnStitchesEndWithACopyOfTheirStartAndGoIdle) {
    on([&] {
        CSwcCommandSupplierAddOnStitches* addOn = CSwcCommandSupplierAddOnStitches::getInstance();
        // The stitches are stored as moves on purpose, and the start command below is a move as
        // well, so the type checks show that both come out as sew commands.
        addOn->setCommandList(listOf({1.0, -2.0, 1.0}, eMoveDualLayered));
        supplier_->startAddOnGenerator(
            CUspDualLayeredCommand::create(Cmd::eMoveDualLayered, 0.5, 0.0, 0.2, 0.0, 0.0, false));
        addOn->setActive(true);
        ASSERT_TRUE(addOn->hasStartCommand());
        EXPECT_EQ(addOn->getStartCommand()->getMyType(), eSewDualLayered);  // start commands are sew commands

        std::vector<double> xs;
        Command current = sewAt(0.0);
        // Three calls play the stored stitches from offset 0, and the fourth hands out the copy of
        // the start command at 0.5.
        for (int i = 0; i < 4; ++i) {
            current = usp_->getNextUspDualLayeredCommand(current);
            xs.push_back(current->getAbsoluteX());
            EXPECT_EQ(current->getType(), Cmd::eSewDualLayered);  // also from stored move commands
        }
        EXPECT_EQ(xs, (std::vector<double>{1.0, -1.0, 0.0, 0.5}));
        // The start command is used up by this one pass, unlike in the tie-up list, which returns
        // to its start again and again.
        EXPECT_FALSE(addOn->hasStartCommand());
        EXPECT_FALSE(addOn->isActive());
        EXPECT_DOUBLE_EQ(addOn->getXOffset(), 0.5);

        // The list goes in with one entry so that the refused update can be seen to leave it as it
        // was.
        CCommandList list = listOf({4.0});
        EXPECT_FALSE(addOn->getUpdatedCommands(list, true, RcCommandPtr(), 0, false));
        EXPECT_EQ(list.size(), 1U);

        // Run out without a start point: no command, so the road answers a motionless one.
        for (int i = 0; i < 3; ++i) current = usp_->getNextUspDualLayeredCommand(current);
        current = usp_->getNextUspDualLayeredCommand(current);
        EXPECT_EQ(current->getAbsoluteX(), 0.0);
        EXPECT_EQ(current->getFabricFeedY(), 0.0);
    });
}

TEST_F(SupplierTest, GeneratorSwitching) {
    on([&] {
        CSwcCommandSupplierTieUpStitches* tieUp = CSwcCommandSupplierTieUpStitches::getInstance();
        usp_->switchToTieUpGenerator(sewAt(1.0));
        EXPECT_EQ(supplier_->getCurrentGenerator(), tieUp);

        // Removes the messages of the switch to the tie-up generator, so that the check below sees
        // only those of the next switch.
        user_.calls.clear();
        usp_->switchToRegularGenerator(true);  // remembers the tie-up generator, publishes nothing
        EXPECT_TRUE(user_.calls.empty());
        EXPECT_EQ(supplier_->getCurrentGenerator(), CSwcCommandSupplier::getInstance());
        // The result is false although the generator does change back to tie-up, so it does not
        // tell whether a switch took place.
        EXPECT_FALSE(usp_->switchToPreviousGenerator());
        EXPECT_EQ(supplier_->getCurrentGenerator(), tieUp);
        // Going back again does not toggle to the regular generator; the tie-up generator stays
        // current.
        EXPECT_FALSE(usp_->switchToPreviousGenerator());
        EXPECT_EQ(supplier_->getCurrentGenerator(), tieUp);

        usp_->switchToRegularGenerator(false);  // forgets it and publishes the securing flag once
        EXPECT_EQ(user_.with("sendParameterChanged 401"), (std::vector<std::string>{"sendParameterChanged 401=0"}));
        // With nothing remembered, this call leaves the regular generator in place.
        usp_->switchToPreviousGenerator();
        EXPECT_EQ(supplier_->getCurrentGenerator(), CSwcCommandSupplier::getInstance());

        usp_->switchToAddOnGenerator();
        EXPECT_EQ(supplier_->getCurrentGenerator(), CSwcCommandSupplierAddOnStitches::getInstance());
        // A null start command is refused.
        EXPECT_FALSE(usp_->startAddOnCommand(Command()));
    });
}

// No combination is activated here, so the history is filled with 20 placeholder entries of feed
// 2.5.
TEST_F(SupplierTest, DummyHistoryWhenTheProcessorHasNone) {
    on([&] {
        usp_->refreshRegularCommandList();
        // Bound as a reference, so the size check after the second refresh sees the live list and
        // not an earlier copy.
        const CCommandList& history = CSwcCommandSupplier::getInstance()->getHistoryList();
        ASSERT_EQ(history.size(), 20U);
        // Front and back are separate objects, not one shared placeholder entered repeatedly.
        EXPECT_NE(history.front().get(), history.back().get());
        for (const RcCommandPtr& entry : history) {
            EXPECT_EQ(entry->getMyType(), eSewDualLayered);
            EXPECT_DOUBLE_EQ(entry->getMyFFY(), 2.5);
        }
        usp_->refreshRegularCommandList();  // not empty: stays
        EXPECT_EQ(history.size(), 20U);
    });
}

TEST_F(SupplierTest, HistoryKeepsTheNewestSewnCommandsAsCleanCopies) {
    activate(zigzagCombination({30}));
    on([&] {
        usp_->setRegularSupplierValue(5);
        // Called for its side effect, so the result is dropped. The limit of 5 has to be set
        // before the history is filled again.
        usp_->getRegularSupplierValue();  // empties the history
        usp_->refreshRegularCommandList();
        const CCommandList& history = CSwcCommandSupplier::getInstance()->getHistoryList();
        Command current = sewAt(0.0);
        // Two more stitches than the limit allows: the feeds run from 0.10 to 0.16, and the oldest
        // two, 0.10 and 0.11, have to drop out.
        for (int i = 0; i < 7; ++i) {
            current = usp_->getNextUspDualLayeredCommand(current);
            // If the history shared this object, 99.0 would turn up among the feeds below.
            current->setFabricFeedY(99.0);  // the handed-out command is the caller's
            EXPECT_LE(history.size(), 5U);
        }
        ASSERT_EQ(history.size(), 5U);
        // Newest first: the feeds of stitches 6, 5, 4, 3, 2 of pattern 0.
        std::vector<double> feeds;
        for (const RcCommandPtr& entry : history) {
            feeds.push_back(entry->getMyFFY());
            EXPECT_EQ(entry->getMyOrientationAngle1(), 0.0);
            EXPECT_EQ(entry->getMyOrientationAngle2(), 0.0);
            EXPECT_FALSE(entry->getMyIsFading());
            EXPECT_EQ(entry->getMyBreakCode(), 0);
        }
        const std::vector<double> expected{0.16, 0.15, 0.14, 0.13, 0.12};
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(feeds[i], expected[i], 1e-6) << i;
        EXPECT_FALSE(usp_->getRegularSupplierStrategyValue());  // no move commands in regular sewing
    });
}

TEST_F(SupplierTest, BackSteppingWalksTheHistoryBackAndRestoresIt) {
    activate(zigzagCombination({40}));
    std::vector<double> back;
    std::vector<double> restored;
    on([&] {
        usp_->getRegularSupplierValue();
        usp_->refreshRegularCommandList();  // 20 dummies of feed 2.5
        Command current = sewAt(0.0);
        // The history now begins with 0.13, 0.12, 0.11, 0.10, with placeholders behind them.
        for (int i = 0; i < 4; ++i) current = usp_->getNextUspDualLayeredCommand(current);  // feeds .10 .. .13
        CSwcCommandSupplier* regular = CSwcCommandSupplier::getInstance();

        regular->startBackSteppingActive();
        regular->startBackSteppingActive();  // reported once
        EXPECT_EQ(regular->getMode(), 1);
        for (int i = 0; i < 3; ++i) {
            current = usp_->getNextUspDualLayeredCommand(current);
            back.push_back(current->getFabricFeedY());
        }
        regular->startBackSteppingRestoring();
        EXPECT_EQ(regular->getMode(), 2);
        // The mode ends the loop as soon as restoring is finished. The limit of four keeps the
        // test from running on if the mode never changes, and the check after the loop then fails.
        for (int i = 0; i < 4 && regular->getMode() == 2; ++i) {
            current = usp_->getNextUspDualLayeredCommand(current);
            restored.push_back(current->getFabricFeedY());
        }
        EXPECT_EQ(regular->getMode(), 0);
    });
    // The first step takes the processor's next stitch (.14) back by the newest
    // entry's feed; each later step reverses the next older entry's feed.
    ASSERT_EQ(back.size(), 3U);
    EXPECT_NEAR(back[0], -0.13, 1e-6);
    EXPECT_NEAR(back[1], -0.12, 1e-6);
    EXPECT_NEAR(back[2], -0.11, 1e-6);
    // Restoring hands the entries out unchanged towards the newest.
    ASSERT_FALSE(restored.empty());
    for (size_t i = 1; i < restored.size(); ++i) EXPECT_GT(restored[i], restored[i - 1]);
    // The last stitch on the way forward is the 0.14 one, which the processor had already supplied
    // for the first back-step. It is sewn after all and not lost.
    EXPECT_NEAR(restored.back(), 0.14, 1e-6);
    EXPECT_EQ(modes(), (std::vector<std::string>{"sendParameterChanged 347=1", "sendParameterChanged 347=2",
                                                 "sendParameterChanged 347=0"}));
    EXPECT_EQ(user_.with("applyNeedleBarClutchForCommand").size(), 1U);
    EXPECT_EQ(user_.with("sendChangeParameterRequest 319=0").size(), 2U);  // restoring, regular again
}

TEST_F(SupplierTest, BackSteppingTransitionsWithoutSteps) {
    // The flags choose the steps of one run. With stepOnce the run asks for a single stitch;
    // without it, startBackSteppingRestoring() is called instead. The modes are the exact reports
    // expected, in order.
    struct Case {
        const char* name;
        bool fillHistory;
        bool activate;
        bool stepOnce;
        std::vector<std::string> modes;
    };
    const Case cases[] = {
        // Switched off before any back-step: straight back to regular sewing.
        {"no step", true, true, false, {"sendParameterChanged 347=1", "sendParameterChanged 347=0"}},
        // Restoring without back-stepping is refused and reports regular sewing again.
        {"not active", true, false, false, {"sendParameterChanged 347=0"}},
        // An empty history refuses the back-step and leaves back-stepping.
        {"empty history", false, true, true, {"sendParameterChanged 347=1", "sendParameterChanged 347=0"}},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the reports of the previous case have to go first.
        user_.calls.clear();
        testsupport::TraceCapture capture;
        on([&] {
            CSwcCommandSupplier* regular = CSwcCommandSupplier::getInstance();
            // Brings the generator to mode 0 before each case. It must not report anything when it
            // is already there, since the expected lists leave no room for an extra entry.
            regular->startRegularSewing();
            // Empties the history, so that fillHistory alone decides whether there is anything to
            // step back through.
            usp_->getRegularSupplierValue();
            if (c.fillHistory) usp_->refreshRegularCommandList();
            if (c.activate) regular->startBackSteppingActive();
            if (c.stepOnce) {
                Command current = sewAt(3.0, 0.7);
                // With no entry to reverse, the answer repeats the position and feed of the
                // current command. The values 3.0 and 0.7 are chosen to make that recognisable.
                Command answer = usp_->getNextUspDualLayeredCommand(current);
                EXPECT_DOUBLE_EQ(answer->getAbsoluteX(), 3.0) << c.name;  // the caller's command back
                EXPECT_DOUBLE_EQ(answer->getFabricFeedY(), 0.7) << c.name;
            } else {
                regular->startBackSteppingRestoring();
            }
            EXPECT_EQ(regular->getMode(), 0) << c.name;
        });
        EXPECT_EQ(modes(), c.modes) << c.name;
        if (!c.activate) {
            EXPECT_TRUE(capture.contains("can't startBackSteppingRestoring")) << c.name;
        }
    }
}

TEST_F(SupplierTest, RegularUpdateTakesTheProcessorsCommandsIntoTheHistory) {
    on([&] {
        // Without a combination the list stays as given; its first command becomes the newest entry.
        usp_->refreshRegularCommandList();
        CSwcCommandSupplier* regular = CSwcCommandSupplier::getInstance();
        const CCommandList& history = regular->getHistoryList();
        CCommandList list;
        list.push_back(CCommand::create(eSewDualLayered, 1.5, 0.0, 0.7, -10.0, 10.0, 0.0));
        // Kept to check identity later: the list must still hold this object, and the history
        // takes in the same object rather than a copy.
        const CCommand* given = list.front().get();
        EXPECT_TRUE(regular->getUpdatedCommands(list, false, RcCommandPtr(), 0, false));
        ASSERT_EQ(list.size(), 1U);
        EXPECT_EQ(list.front().get(), given);
        EXPECT_EQ(history.front().get(), given);
        // The new entry does not make the history grow beyond its 20 entries.
        EXPECT_EQ(history.size(), 20U);
    });
    activate(zigzagCombination({8}));
    on([&] {
        usp_->getRegularSupplierValue();  // empties the history
        usp_->refreshRegularCommandList();
        CSwcCommandSupplier* regular = CSwcCommandSupplier::getInstance();
        const CCommandList& history = regular->getHistoryList();
        Command current = sewAt(0.0);
        for (int i = 0; i < 3; ++i) current = usp_->getNextUspDualLayeredCommand(current);  // feeds .10 .11 .12
        const size_t entries = history.size();

        // A stale list is replaced by the previous and the current command brought up to date.
        CCommandList list;
        // The feed of 0.7 matches none of the sewn stitches, so the feeds checked below cannot
        // come from this command.
        list.push_back(CCommand::create(eSewDualLayered, 1.5, 0.0, 0.7, -10.0, 10.0, 0.0));
        EXPECT_TRUE(regular->getUpdatedCommands(list, false, RcCommandPtr(), 0, false));
        ASSERT_EQ(list.size(), 2U);
        EXPECT_NEAR(list.front()->getMyFFY(), 0.11, 1e-6);
        EXPECT_NEAR(list.back()->getMyFFY(), 0.12, 1e-6);
        // The front of the list is what enters the history, as in the first part. Here that is the
        // previous stitch with 0.11, not the current one with 0.12.
        EXPECT_EQ(history.front().get(), list.front().get());
        EXPECT_EQ(history.size(), entries);
    });
}

TEST_F(SupplierTest, AccumulatedLengthGoesBackToTheSegment) {
    ElementPtr combination = zigzagCombination({4, 4});
    // Only the first segment of the second pattern gets the value, so the first pattern can serve
    // as the case without it.
    combination->getChild(1)->getChild(0)->addControlInput(
        SEW_SEGMENT_ACCUMULATED_LENGTH,
        AElement::COperandPtr(new CControlLink(usptest::makeParameter(SEW_SEGMENT_ACCUMULATED_LENGTH, 1.5F, 0, 50))));
    activate(combination);
    on([&] {
        // The value is read from the combination the processor holds, because that is where the
        // supplier's additions have to show.
        ElementPtr loaded = CUspManager::instance()->getProcessor()->getCombination();
        const auto length = loaded->getChild(1)->getChild(0)->getControlInput(SEW_SEGMENT_ACCUMULATED_LENGTH);
        ASSERT_FALSE(length.isNull());
        // Reads the parameter anew on each call, so the same expression serves before and after
        // the additions.
        auto value = [&] { return length->getParameter()->getValue(PARI::CParameter::TEMP, true)->asFloat(); };
        const float start = value();  // as the set-up left it
        CSwcCommandSupplier* regular = CSwcCommandSupplier::getInstance();
        // The two indices name the pattern and its segment: 0, 0 is the one without the value, 1,
        // 0 the one prepared above.
        regular->accumulateSegmentLength(0.25F, 0, 0);  // a segment without the value: nothing
        EXPECT_FLOAT_EQ(value(), start);
        regular->accumulateSegmentLength(0.25F, 1, 0);
        regular->accumulateSegmentLength(0.5F, 1, 0);
        // Both calls add to what is there: 0.25 and 0.5 make 0.75 on top of the start value.
        // Overwriting would leave only the last amount.
        EXPECT_FLOAT_EQ(value(), start + 0.75F);
    });
}

}  // namespace usp_tests
