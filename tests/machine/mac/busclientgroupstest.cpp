// The machine controller's parameter groups: loaded in the read-configuration
// phase ("MACHistory" first, "MAC" only when it loaded), announced once delivery
// opens, and "MACHistory" stored on every applied change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "support/groupstore.h"
#include "mac/cmachinecontrollermgr.h"
#include "mac/cmessagebusclient.h"
#include "mac/cmodecontroller.h"
#include "maci/imachinecontrollermgr.h"
#include "support/macsupport.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/cvariant.h"
#include "support/frameworkharness.h"
#include "support/tempdir.h"
#include "sym/csystemmgr.h"
#include "thm/cthreadmgr.h"

namespace mac_tests {

using mactest::currentMode;
using mactest::GroupStore;
using mactest::poolsOtherThanParameters;
using SYM::CSystemMGR;

namespace {

class BusClientGroupsTest : public ::testing::Test {
protected:
    // The order counts: the directory and its data come first, then the file access factory, then
    // the harness, and the managers that run on it last. Storage and bus start once the machine
    // controller manager is registered and set as the instance.
    void SetUp() override {
        GroupStore::instance().reset();
        saved_ = getcwd(nullptr, 0);
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);
        // The machine controller's stored objects come from the persistence manager.
        std::filesystem::copy(TQX_APPDATA_DIR, dir_.file("AppData"), std::filesystem::copy_options::recursive);
        // Takes away the copied card directory, and with it any autorun.xml there that could
        // choose the start-up mode.
        std::filesystem::remove_all(dir_.file("AppData/PC_CARD"));
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        testsupport::FrameworkHarness::setPoolCheck(&poolsOtherThanParameters);
        harness_ = std::make_unique<testsupport::FrameworkHarness>();
        THM::CThreadMgr::createInstance();
        CSystemMGR::createInstance();
        manager_ = new MAC::CMachineControllerMGR();
        manager_->registerWithThreadManager();
        MACI::IMachineControllerMGR::setInstance(manager_);
        mactest::startStorageAndBus();
    }
    void TearDown() override {
        // The managers are given up before the thread manager and the harness end. The working
        // directory is restored before dir_ is destroyed, so the process does not stay in a
        // directory that is about to vanish.
        mactest::forgetManagers();
        THM::CThreadMgr::destroyInstance();
        harness_->end();
        harness_.reset();
        testsupport::FrameworkHarness::setPoolCheck(nullptr);
        FSAI::IAbstractFactory::deleteInstance();
        ASSERT_EQ(chdir(saved_), 0);
        free(saved_);
        GroupStore::instance().reset();
    }
    // Handling one message can send another, so several rounds are drained instead of one.
    void settle() {
        for (int i = 0; i < 8; ++i) harness_->drain();
    }
    // Asks the mode controller to end, then advances in single steps until the system reports its
    // end. The zero timeout makes waitForEnd() a mere poll, and 200 steps bound the loop.
    void terminate() {
        manager_->getModeController()->terminate();
        settle();
        for (int i = 0; i < 200 && !CSystemMGR::waitForEnd(0); ++i) harness_->advance(1);
    }

    testsupport::TempDir dir_;
    char* saved_ = nullptr;
    std::unique_ptr<testsupport::FrameworkHarness> harness_;
    // A plain pointer for access only; the object is handed to setInstance() in SetUp and is not
    // deleted through this member.
    MAC::CMachineControllerMGR* manager_ = nullptr;
};

}  // namespace

TEST_F(BusClientGroupsTest, GroupsLoadInOrderAndHistoryIsStoredOnEveryChange) {
    CSystemMGR::announceSubSystemsRegistered();
    settle();
    // Advances only until the start-up has set its run mode. The check below tells this apart from
    // running out of the 200 steps.
    for (int i = 0; i < 200 && CSystemMGR::instance()->getState() != CSystemMGR::RunModeSet; ++i) harness_->advance(1);
    ASSERT_EQ(CSystemMGR::instance()->getState(), CSystemMGR::RunModeSet);
    // Comparing whole lists checks the order and also that no further group was loaded.
    EXPECT_EQ(GroupStore::instance().loaded(), (std::vector<std::string>{"MACHistory", "MAC"}));
    // Both groups were announced and reached the current parameter table.
    auto welcome = PARI::CMsgPARParameterChanged::getCurrentParameter(259);
    ASSERT_FALSE(welcome.isNull());
    EXPECT_EQ(welcome->getValue(PARI::CParameter::TEMP, true)->asString(), "Welcome");
    EXPECT_FALSE(PARI::CMsgPARParameterChanged::getCurrentParameter(468).isNull());

    MAC::CMessageBusClient* client = manager_->getBusClient();
    ASSERT_NE(client, nullptr);
    client->getHistoryGroup().applyChangeRequest(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(468, new PARI::CVariant(int32_t{42}))));
    // No settle() lies between the change and this check, so storing has to happen within
    // applyChangeRequest() itself.
    EXPECT_EQ(GroupStore::instance().stored(), (std::vector<std::string>{"MACHistory"}));
    EXPECT_EQ(client->getHistoryGroup().getParameter(468)->getValue(PARI::CParameter::USER, false)->asLong(), 42);
    // A change of "MAC" is not stored by the machine controller.
    client->getMachineControllerGroup().applyChangeRequest(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(259, new PARI::CVariant(std::string("Hi")))));
    // The list still holds the single entry from the change before; storing "MAC" would have added
    // a second.
    EXPECT_EQ(GroupStore::instance().stored(), (std::vector<std::string>{"MACHistory"}));
    settle();

    // Without "MACHistory" the group "MAC" is not even asked for.
    GroupStore::instance().reset();
    // Refusing comes after reset(), which empties the recorded lists and also lifts earlier
    // refusals. The refused group still appears in loaded(), so that list records what was asked
    // for and not what succeeded.
    GroupStore::instance().refuse("MACHistory");
    EXPECT_FALSE(client->readConfiguration());
    EXPECT_EQ(GroupStore::instance().loaded(), (std::vector<std::string>{"MACHistory"}));
    GroupStore::instance().reset();
    GroupStore::instance().refuse("MAC");
    // "MACHistory" loads this time and "MAC" fails, so both are asked for, yet the result is still
    // false: one missing group is enough.
    EXPECT_FALSE(client->readConfiguration());
    EXPECT_EQ(GroupStore::instance().loaded(), (std::vector<std::string>{"MACHistory", "MAC"}));
    settle();
    // Ends the running system before TearDown takes away the managers and the harness.
    terminate();
}

}  // namespace mac_tests
