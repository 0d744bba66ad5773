// The configured condition sets, the manager's read-configuration phase and
// the condition-set checks with their sensors.
#include <fstream>
#include <future>
#include <sstream>

#include "ccv/cccvmgr.h"
#include "ccv/ccccvmsghandler.h"
#include "ccv/cconditionsetdescriptorlist.h"
#include "ccvfixture.h"

namespace ccv_tests {

namespace ccvtest {

namespace {

std::string fileText(const std::string& name) {
    std::ifstream in(std::string(TQX_APPDATA_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string setEntry(const std::string& name, const std::vector<std::string>& items) {
    std::string text = "<e><Key>" + name + "</Key><Value v=\"ConditionSet\"><Conditions>";
    for (const std::string& item : items) text += "<e>" + item + "</e>";
    return text + "</Conditions></Value></e>";
}

std::string setsText(const std::vector<std::string>& entries) {
    std::string text = "<root><CCV_ConditionSets ID=\"1\" VERSION=\"0\"><ConditionSets>";
    for (const std::string& entry : entries) text += entry;
    return text + "</ConditionSets></CCV_ConditionSets></root>";
}

}  // namespace

class ConditionSets : public CcvTest {
protected:
    // Makes the manager's parts on the CCV thread and runs its read-configuration phase.
    bool readConfiguration(const std::string& text) {
        store.texts["CCV_ConditionSets"] = text;
        bool result = false;
        threads.runOn(ccv, [&] {
            manager = std::make_unique<CCV::CCCVMGR>();
            manager->doCreateSubSystem();
            result = manager->doReadConfiguration();
        });
        threads.drain();
        return result;
    }
    void TearDown() override {
        threads.runOn(ccv, [this] { manager.reset(); });
        CcvTest::TearDown();
    }
    std::unique_ptr<CCV::CCCVMGR> manager;
};

TEST_F(ConditionSets, TheShippedSetsLoadAndNameTheSetsOtherPackagesAskFor) {
    testsupport::TraceCapture capture;
    ASSERT_TRUE(readConfiguration(fileText("CCV_ConditionSets1.xml"))) << capture.text();
    EXPECT_FALSE(capture.contains("CCV/Error"));
    CCV::CConditionSetDescriptorList* sets = manager->getConditionSetList();
    for (const char* name :
         {"UMS", "USC_Default", "USC_Kickback", "EBY_ModuleAttached", "EBY_ModuleReady", "EBY_HoopMoves",
          "SWC_SewingMode", "SWC_DQPMode", "SWC_ServiceBalanceAdjustmentMode", "SWC_PunchingMode"}) {
        EXPECT_NE(sets->findConditionSet(name), nullptr) << name;
    }
    EXPECT_EQ(sets->findConditionSet("UMS")->getConditionItems(), (std::vector<int32_t>{38, 49}));
    EXPECT_EQ(sets->findConditionSet("ums"), nullptr);
}

TEST_F(ConditionSets, EveryUnknownNameIsTracedAndFailsThePhase) {
    testsupport::TraceCapture capture;
    EXPECT_FALSE(readConfiguration(setsText(
        {setEntry("A", {"MainDriveUnblocked", "UNDEFINED"}), setEntry("B", {"maindriveunblocked", "False"})})));
    EXPECT_TRUE(capture.contains("CCV/Error/Default> Unknown Condition: UNDEFINED"));
    EXPECT_TRUE(capture.contains("CCV/Error/Default> Unknown Condition: maindriveunblocked"));
    EXPECT_EQ(capture.count("Unknown Condition"), 2);
    EXPECT_TRUE(capture.contains("ConditionSets are containing invalid Condition-Strings!"));
}

TEST_F(ConditionSets, AMissingObjectFailsThePhaseAndADuplicateKeepsTheFirstSet) {
    testsupport::TraceCapture capture;
    store.texts.clear();
    threads.runOn(ccv, [&] {
        manager = std::make_unique<CCV::CCCVMGR>();
        manager->doCreateSubSystem();
        EXPECT_FALSE(manager->doReadConfiguration());
    });
    EXPECT_TRUE(capture.contains("CCV/Error/Default> Failed to load CCV Conditionsets"));
    threads.runOn(ccv, [this] { manager.reset(); });

    EXPECT_TRUE(readConfiguration(
        setsText({setEntry("A", {"False"}), setEntry("A", {"MainDriveUnblocked"}), setEntry("Empty", {})})));
    EXPECT_TRUE(capture.contains("CCV/Error/Default> Duplicate Conditionset: A"));
    EXPECT_EQ(manager->getConditionSetList()->findConditionSet("A")->getConditions(),
              (std::vector<std::string>{"False"}));
    EXPECT_TRUE(manager->getConditionSetList()->findConditionSet("Empty")->getConditions().empty());
}

// Checks of the sets "S" (MainDriveUnblocked, LowerThreadLevelOk), "Other" (MainDriveUnblocked) and
// "Foot" (PresserFootLowered, which the package's own server publishes violated while the foot's
// parameter has no value).
class Checks : public ConditionSets {
protected:
    void SetUp() override {
        ConditionSets::SetUp();
        ASSERT_TRUE(readConfiguration(setsText({setEntry("S", {"MainDriveUnblocked", "LowerThreadLevelOk"}),
                                                setEntry("Other", {"MainDriveUnblocked"}), setEntry("Empty", {}),
                                                setEntry("Foot", {"PresserFootLowered"})})));
        peer->take();
    }
    CCV::CCCVMsgHandler::CCheckConditionSet* check(const std::string& name) {
        return manager->getMsgHandler()->findCheck(name);
    }
    static constexpr int32_t kDrive = 38;
    static constexpr int32_t kThread = 40;
};

TEST_F(Checks, AOneShotCheckAnswersAtOnceAndLeavesTheSensorsOff) {
    // Never published: fulfilled. A set with no items holds.
    onPeer([](Peer& p) { p.check.send("S", false); });
    onPeer([](Peer& p) { p.check.send("Empty", false); });
    EXPECT_EQ(peer->take(), (Lines{"S:ok", "Empty:ok"}));
    EXPECT_FALSE(CMsgCCVConditionItemStateChanged::isItemObserved(kDrive));

    item(kDrive, false);
    onPeer([](Peer& p) { p.check.send("S", false); });
    // The activation announces the violation before the answer goes out.
    EXPECT_EQ(peer->take(), (Lines{"violated 38", "S:not ok"}));

    testsupport::TraceCapture capture;
    onPeer([](Peer& p) { p.check.send("Unknown", false); });
    EXPECT_EQ(peer->take(), (Lines{"Unknown:ok"}));
    EXPECT_TRUE(capture.contains("CCV/Error/Default> Conditionset Unknown is not configured!!!"));
    onPeer([](Peer& p) { p.check.send("Unknown", false); });
    EXPECT_EQ(capture.count("is not configured"), 1);
}

TEST_F(Checks, AnAssertedSetAnswersEveryChangeUntilItsLastRequesterWithdraws) {
    OMThread* second = threads.thread("Second", 25);
    std::unique_ptr<Peer> other2;
    threads.runOn(second, [&] { other2 = std::make_unique<Peer>(); });

    onPeer([](Peer& p) { p.assertSet.send("S", false); });
    threads.runOn(second, [&] { other2->assertSet.send("S", false); });
    threads.drain();
    EXPECT_EQ(check("S")->getRequesterCount(), 2u);
    EXPECT_TRUE(CMsgCCVConditionItemStateChanged::isItemObserved(kDrive));
    peer->take();

    item(kThread, false);
    EXPECT_EQ(peer->take(), (Lines{"S:not ok", "violated 40"}));
    item(kDrive, false);
    item(kThread, true);  // the drive is still blocked: no "ok"
    item(kDrive, true);
    EXPECT_EQ(peer->take(), (Lines{"S:not ok", "violated 38", "S:ok"}));

    // A one-shot check meanwhile leaves the sensors on.
    onPeer([](Peer& p) { p.check.send("S", false); });
    EXPECT_TRUE(CMsgCCVConditionItemStateChanged::isItemObserved(kDrive));

    onPeer([](Peer& p) { p.ignore.send("S"); });
    EXPECT_TRUE(CMsgCCVConditionItemStateChanged::isItemObserved(kDrive));
    threads.runOn(second, [&] { other2->ignore.send("S"); });
    threads.drain();
    EXPECT_FALSE(CMsgCCVConditionItemStateChanged::isItemObserved(kDrive));
    peer->take();
    item(kDrive, false);
    EXPECT_EQ(peer->take(), Lines{});
    threads.runOn(second, [&] { other2.reset(); });
}

// A requester that withdraws and goes at once (an upper shaft control strategy
// that is destroyed) is still taken off the set.
TEST_F(Checks, AWithdrawalCountsWhenItsSenderIsGoneBeforeItIsHandled) {
    OMThread* second = threads.thread("Second", 25);
    std::unique_ptr<Peer> leaving;
    threads.runOn(second, [&] { leaving = std::make_unique<Peer>(); });
    threads.runOn(second, [&] { leaving->assertSet.send("S", false); });
    threads.drain();
    ASSERT_EQ(check("S")->getRequesterCount(), 1u);
    // The condition checks are busy until the requester has gone.
    std::promise<void> gone;
    std::shared_future<void> released = gone.get_future().share();
    threads.post(ccv, [released] { released.wait(); });
    threads.runOn(second, [&] {
        leaving->ignore.send("S");
        leaving.reset();
    });
    gone.set_value();
    threads.drain();
    EXPECT_EQ(check("S")->getRequesterCount(), 0u);
    EXPECT_FALSE(CMsgCCVConditionItemStateChanged::isItemObserved(kDrive));
}

TEST_F(Checks, ConfirmationsCancelsAndReportAllowances) {
    onPeer([](Peer& p) { p.assertSet.send("S", false); });
    item(kThread, false, true);
    peer->take();
    // The user confirms: published fulfilled, still needing confirmation.
    onPeer([](Peer& p) {
        p.watchItems();
        p.confirm.send(kThread);
    });
    EXPECT_EQ(peer->take(), (Lines{"item 40 ok confirm", "S:ok"}));

    // Two cancels of the set's items: one cancel message; after the next request another.
    onPeer([](Peer& p) { p.cancel.send(kThread); });
    onPeer([](Peer& p) { p.cancel.send(kDrive); });
    EXPECT_EQ(peer->take(), (Lines{"S:cancelled"}));
    onPeer([](Peer& p) { p.assertSet.send("S", false); });
    // A repeated request of the only requester activates again: the confirmation is asked anew, and
    // the sensor later sees its own republished state as a change.
    EXPECT_EQ(peer->take(), (Lines{"item 40 violated confirm", "violated 40", "S:not ok", "S:not ok", "violated 40"}));
    onPeer([](Peer& p) { p.cancel.send(kThread); });
    EXPECT_EQ(peer->take(), (Lines{"S:cancelled"}));

    // An item whose violations may no longer be reported counts as fulfilled.
    CMsgCCVConditionItemStateChanged::setReportAllowance(kDrive, 0);
    item(kDrive, false);
    onPeer([](Peer& p) { p.check.send("Other", false); });
    EXPECT_EQ(peer->take(), (Lines{"item 38 violated", "Other:ok"}));
    CMsgCCVConditionItemStateChanged::setReportAllowance(kDrive, -1);
}

TEST_F(Checks, InSewingTheFootItemsFollowTheirMonitorSwitch) {
    publish(92, new CVariant(false));  // SEW_PRESSER_FOOT_POSITION_MONITOR_IS_ON
    enterMode(0, 1);
    onPeer([](Peer& p) { p.check.send("Foot", false); });
    enterMode(2, 14);
    onPeer([](Peer& p) { p.check.send("Foot", false); });
    enterMode(0, 0);
    publish(92, new CVariant(true));
    onPeer([](Peer& p) { p.check.send("Foot", false); });
    EXPECT_EQ(peer->take(), (Lines{"Foot:ok", "violated 23", "Foot:not ok", "violated 23", "Foot:not ok"}));
}

}  // namespace ccvtest

}  // namespace ccv_tests
