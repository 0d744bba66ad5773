// The layer actions (clear, save, revert, factory reset by scope), the reset
// choice model and the capture and restore of parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "mmu/crcptrconst.h"
#include "msbi/cmsgsewresetstitchsettings.h"
#include "msbi/imsg.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparclearparameterlayer.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparresetparametertofactory.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uicutiltestsupport.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/tracecapture.h"
#include "uici/cuiparameters.h"
#include "uici/cuithingcontainer.h"
#include "uicutil/cuiactionparamapplyandsave.h"
#include "uicutil/cuiactionparamclearsettings.h"
#include "uicutil/cuiactionparamresetalltofactory.h"
#include "uicutil/cuiactionparamrevertandsave.h"
#include "uicutil/cuiactionsaverestoreparams.h"
#include "uicutil/cuimodelresettofactory.h"
#include "uif/cuifmodelcb.h"

namespace uicutil_tests {

using MMU::CRcPtrConst;
using PARI::CParameter;

namespace {

// Every layer request and bus message, in the order sent, as one line each.
class LayerRequests : public PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver,
                      public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver,
                      public PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver,
                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // Each of the four receiver bases has its own setSynchronous(), hence the qualified calls.
    // With all of them synchronous, the lines stand in the order of sending, even across message
    // types.
    LayerRequests() {
        CMsgPARClearParameterLayerReceiver::setSynchronous(true);
        CMsgPARSaveParameterSettingsReceiver::setSynchronous(true);
        CMsgPARResetParameterToFactoryReceiver::setSynchronous(true);
        CMsgPARChangeParameterReceiver::setSynchronous(true);
        // Change requests are received by id, and 133 and 134 are the ones the restore test uses.
        // A change to another id leaves no line.
        for (int32_t id : {133, 134}) CMsgPARChangeParameterReceiver::subscribe(id);
    }
    void onMsgPARClearParameterLayer(const PARI::CMsgPARClearParameterLayer& m) override {
        lines.push_back("clear " + std::to_string(m.getLayer()));
    }
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { lines.push_back("save"); }
    void onMsgPARResetParameterToFactory(const PARI::CMsgPARResetParameterToFactory& m) override {
        lines.push_back("reset " + std::to_string(m.getAppScope()));
    }
    // Reads the TEMP value as a long without checking for null or type, so tests may only send
    // long parameters under the subscribed ids.
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        const CRcPtrConst<CParameter> p = m.getParameter();
        lines.push_back("change " + std::to_string(p->getId()) + "=" +
                        std::to_string(p->getValue(CParameter::TEMP, true)->asLong()));
    }
    std::vector<std::string> lines;
};

class RecordingBus : public MSBI::IMsgBus {
public:
    explicit RecordingBus(std::vector<std::string>& lines) : lines_(lines) {}
    // The addRef() and release() pair frees a message that nobody else holds once it is noted.
    // Messages of other types are accepted too, but leave no line.
    bool sendMsg(MSBI::IMsg* message) override {
        message->addRef();
        if (auto* reset = dynamic_cast<MSBI::CMsgSewResetStitchSettings*>(message))
            lines_.push_back("bus reset stitches " + std::to_string(reset->getLayer()) + " " +
                             std::to_string(reset->getOption()));
        message->release();
        return true;
    }
    void subscribeMsgHandler(MSBI::IMsgHandler*, int32_t) override {}
    void unsubscribeMsgHandler(MSBI::IMsgHandler*) override {}

private:
    // Only a reference, so the vector must outlive the bus.
    std::vector<std::string>& lines_;
};

class RecordingBusMGR : public MSBI::IMsgBusMGR {
public:
    // The bus is borrowed and not deleted here. getMsgBus() is what the actions need; the
    // remaining overrides only satisfy the interface.
    explicit RecordingBusMGR(MSBI::IMsgBus* bus) : bus_(bus) {}
    MSBI::IMsgBus* getMsgBus() override { return bus_; }
    uint32_t getDefaultPriority() const override { return 25; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    MSBI::IMsgBus* bus_;
};

// A plain action that notes the scope its holder was told when it ran.
class ExtraAction : public UICI::IUIAction, public PARI::IAppScope {
public:
    explicit ExtraAction(std::vector<std::string>& lines) : lines_(lines) {}
    void setScope(int32_t scope) override { scope_ = scope; }
    // The performed value is ignored. The line shows the last scope passed to setScope(), which
    // proves that the holder told it before running it.
    void performWithValue(float) override { lines_.push_back("extra " + std::to_string(scope_)); }

private:
    std::vector<std::string>& lines_;
};

class ParamSettings : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
        onUi([&] { sent_ = new LayerRequests(); });
    }
    void TearDown() override {
        onUi([&] { delete sent_; });
        // The registered manager is a member of this fixture, so the global pointer must be
        // cleared before the fixture is destroyed. Tests that never called withBus() come through
        // here as well.
        MSBI::IMsgBusMGR::clearInstance();
    }
    // Not part of SetUp(), so that a test can run without a bus.
    void withBus() { MSBI::IMsgBusMGR::registerInstance(&busMgr_); }
    // Sends on the calling thread, so it has to be called from inside onUi(). Unlike a TEMP value
    // set later, the number is given as the parameter's ordinary value.
    static void announceLong(int32_t id, int32_t value) {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value))));
    }
    std::vector<std::string>& lines() { return sent_->lines; }

    testsupport::NullSystemMGR system_;
    LayerRequests* sent_ = nullptr;
    // The order of these members matters: the bus refers to the lines and the manager to the bus.
    // Each is built after what it uses and destroyed before it.
    std::vector<std::string> busLines_;
    RecordingBus bus_{busLines_};
    RecordingBusMGR busMgr_{&bus_};
};

}  // namespace

TEST_F(ParamSettings, RevertSendsClearTempClearUserAndSaveInThisOrderAndGoesOnTerminate) {
    withBus();
    onUi([&] {
        auto* revert = new UICUtil::CUIActionParamRevertAndSave();
        UICI::CUIThingContainer things;
        things.add(revert);
        ASSERT_TRUE(things.create());
        // One partial action for each of the three requests expected below.
        EXPECT_EQ(revert->actions().size(), 3u);
        revert->perform(nullptr);
        // Both layers must be cleared before the save, otherwise the save would be requested while
        // the old settings were still there.
        EXPECT_EQ(lines(), (std::vector<std::string>{"clear 2", "clear 1", "save"}));
        things.terminate();  // its last reference: deleted with its actions (the leak check sees the rest)
    });
}

TEST_F(ParamSettings, FactoryResetResetsTheStitchSettingsOnlyForTheSewingScopes) {
    withBus();
    struct Row {
        int32_t scope;
        std::vector<std::string> bus;
    };
    // Scopes 8 and 12, which is 8 + 4, also send the stitch reset on the bus. Scopes 4 and 16 send
    // only the parameter reset, so their bus list stays empty.
    const std::vector<Row> rows{{8, {"bus reset stitches 2 1"}}, {12, {"bus reset stitches 2 1"}}, {4, {}}, {16, {}}};
    for (const Row& row : rows) {
        onUi([&] {
            // Both lists belong to the fixture and would otherwise still hold the lines of the
            // previous row.
            lines().clear();
            busLines_.clear();
            auto* reset = new UICUtil::CUIActionParamResetAllToFactory(row.scope);
            ASSERT_TRUE(reset->create());
            EXPECT_TRUE(reset->isStarted());
            reset->perform(nullptr);
            EXPECT_EQ(lines(), std::vector<std::string>{"reset " + std::to_string(row.scope)}) << row.scope;
            EXPECT_EQ(busLines_, row.bus) << row.scope;
            reset->terminate();
        });
    }
}

TEST_F(ParamSettings, WithoutABusTheActionsAreNotStartedAndSaySo) {
    onUi([&] {
        auto* clear = new UICUtil::CUIActionParamClearSettings(2);
        clear->create();
        // The capture has to exist before isStarted() is called, because the message is looked for
        // in what that call traces.
        testsupport::TraceCapture trace;
        EXPECT_FALSE(clear->isStarted());
        EXPECT_TRUE(
            trace.contains("UICUtil/FatalError/Default> CUIActionParamSettings: no MSBI::IMsgBusMGR available!"))
            << trace.text();
        clear->perform(nullptr);  // the request itself needs no bus
        EXPECT_EQ(lines(), std::vector<std::string>{"clear 2"});
        clear->terminate();
    });
}

TEST_F(ParamSettings, ResetChoiceMapsValuesToScopesAndNotifiesEveryTime) {
    withBus();
    onUi([&] {
        auto* model = new UICUtil::CUIModelResetToFactory(12, nullptr, nullptr);
        ASSERT_TRUE(model->create());
        // The model starts on the entry for the scope it was given: 12 is choice 2.
        EXPECT_EQ(model->value(), 2.0f);
        EXPECT_EQ(model->defaultValue(), -1.0f);
        EXPECT_EQ(model->maximum(), 2.0f);
        struct Counter : UIF::CUIFModelCB {
            int count = 0;
            void modelChanged() override { ++count; }
        } counter;
        model->addObserver(&counter);
        // Fractions are cut towards zero, so 1.9 is choice 1 and -0.5 is choice 0. Anything
        // outside 0 to 2, and NaN, falls back to scope 12. Neighbouring rows with the same scope,
        // such as -1, 5 and NaN, check that setting an unchanged choice still notifies: nine rows,
        // nine calls.
        const std::vector<std::pair<float, int32_t>> rows{
            {0, 8}, {1, 4}, {2, 12}, {1.9f, 4}, {-1, 12}, {5, 12}, {std::nanf(""), 12}, {-0.5f, 8}, {0, 8}};
        for (auto [v, scope] : rows) {
            model->setValue(v);
            EXPECT_EQ(model->scope(), scope) << v;
        }
        EXPECT_EQ(model->value(), 0.0f);
        EXPECT_EQ(counter.count, static_cast<int>(rows.size()));
        // The action uses the scope of the last setValue(), here 8, and not the 12 from the
        // constructor.
        model->action()->perform(nullptr);
        EXPECT_EQ(lines(), std::vector<std::string>{"reset 8"});
        // The counter lives on the stack, so it is taken off while the model still exists;
        // terminate() deletes the model.
        model->removeObserver(&counter);
        model->terminate();  // held by nobody else: deleted
    });
}

TEST_F(ParamSettings, ResetChoiceRunsTheExtraActionFirstWithTheSameScope) {
    withBus();
    onUi([&] {
        // Writes into the same list as the layer requests, so the order of the two actions can be
        // compared.
        auto* extra = new ExtraAction(lines());
        extra->retain();
        // The same object is passed twice, once as the action to run and once as the receiver of
        // the scope.
        auto* model = new UICUtil::CUIModelResetToFactory(12, extra, extra);
        ASSERT_TRUE(model->create());
        model->setValue(1);
        model->action()->perform(nullptr);
        EXPECT_EQ(lines(), (std::vector<std::string>{"extra 4", "reset 4"}));
        model->terminate();
        // Only the test's own reference is left, so the model has given back what it held. Without
        // the retain() above, the object could not be examined here.
        EXPECT_EQ(extra->refCount(), 1);
        extra->release();
    });
}

TEST_F(ParamSettings, RestoreSendsTheLastCaptureInOrderAndSkipsIdsNeverAnnounced) {
    onUi([&] {
        // Declared before the owner, which keeps using it until terminate(). No bus is registered,
        // as capture and restore work with parameter messages alone.
        UICI::CUIParameters cache;
        auto* owner = new UICUtil::CUIActionSaveRestoreParams(&cache);
        ASSERT_TRUE(owner->create());
        UICI::IUIAction* restore = owner->createRestoreAction();
        UICI::IUIAction* saveBoth = owner->createSaveAction(133, 134);
        UICI::IUIAction* saveOne = owner->createSaveAction(134, 999);
        for (UICI::IUIAction* a : {restore, saveBoth, saveOne}) a->retain();

        restore->perform(nullptr);  // nothing captured yet
        EXPECT_TRUE(lines().empty());

        announceLong(133, 1);
        announceLong(134, 2);
        saveBoth->perform(nullptr);
        // Announcements after the save do not touch the capture: restoring still sends 1 and 2,
        // not 10 and 20.
        announceLong(133, 10);
        announceLong(134, 20);
        restore->perform(nullptr);
        restore->perform(nullptr);  // the capture stays
        EXPECT_EQ(lines(), (std::vector<std::string>{"change 133=1", "change 134=2", "change 133=1", "change 134=2"}));

        lines().clear();
        saveOne->perform(nullptr);  // replaces the capture; 999 was never announced
        saveOne->perform(nullptr);
        // Saving twice leaves two entries and not four, so a save replaces the list instead of
        // adding to it. The entry for 999 counts here although it has no value; restore then skips
        // it and sends only 134.
        EXPECT_EQ(owner->saved().size(), 2u);
        restore->perform(nullptr);
        EXPECT_EQ(lines(), std::vector<std::string>{"change 134=20"});

        // The actions are given back before their owner ends.
        for (UICI::IUIAction* a : {restore, saveBoth, saveOne}) a->release();
        owner->terminate();
    });
}

TEST(ParamSettingsDeathTest, ANullCacheOrOwnerIsFatal) {
    // Both constructors refuse null themselves, so the process ends before any action is
    // performed.
    EXPECT_DEATH(UICUtil::CUIActionSaveRestoreParams(nullptr), "cuiactionsaverestoreparams");
    EXPECT_DEATH(UICUtil::CUIActionSaveRestoreParams::CActionRestore(nullptr), "cuiactionsaverestoreparams");
}

}  // namespace uicutil_tests
