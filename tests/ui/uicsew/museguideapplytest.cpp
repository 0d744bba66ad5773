// Applying a technique of the sewing advice with the sewing control over storage devices held in
// memory, on the manual tick: leaving combination mode, the pattern request, and after the loaded
// pattern and 600 ms the reset of the stitch settings and the technique's settings in id order.
// The bus and the change requests are recorded as they are sent, in one log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../uicutil/catalogfixture.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msbi/cmsgsewresetstitchsettings.h"
#include "msbi/imsg.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "support/tempdir.h"
#include "support/uibus.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewdisplaysettings.h"
#include "uicsew/cuicsewmuseguide.h"
#include "uicsew/cuicsewmuseguidefabric.h"
#include "uicsew/cuicsewmuseguidetechnic.h"

namespace uicsew_tests {

namespace {

using uicutil_tests::catalogtest::FakeManager;
using uicutil_tests::catalogtest::longParam;
using MgApplyTechnic = UICSew::CUICSewMuseGuide::CFabric::CTechnic;

// The reset messages, as they are sent.
class MgLogBus : public MSBI::IMsgBus {
public:
    explicit MgLogBus(msgitest::Log<std::string>* log) : log_(log) {}
    bool sendMsg(MSBI::IMsg* message) override {
        // The reference is held across the cast and the getters and given back before returning,
        // so the bus keeps no message. Types other than the reset are accepted with true and leave
        // no line in the log.
        message->addRef();
        if (auto* reset = dynamic_cast<MSBI::CMsgSewResetStitchSettings*>(message))
            log_->add("reset " + std::to_string(reset->getLayer()) + "," + std::to_string(reset->getOption()));
        message->release();
        return true;
    }
    void subscribeMsgHandler(MSBI::IMsgHandler*, int32_t) override {}
    void unsubscribeMsgHandler(MSBI::IMsgHandler*) override {}

private:
    msgitest::Log<std::string>* log_;
};

class MgLogBusMGR : public MSBI::IMsgBusMGR {
public:
    explicit MgLogBusMGR(msgitest::Log<std::string>* log) : bus_(log) {}
    // Hands out the address of a member, so the manager has to outlive everything that sends
    // through it; the fixture holds it by value.
    MSBI::IMsgBus* getMsgBus() override { return &bus_; }
    uint32_t getDefaultPriority() const override { return 25; }
    void doCreateSubSystem() override {}
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override { return true; }
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    void doTerminate() override {}

private:
    MgLogBus bus_;
};

// The change requests of the ids the advice sends, taken at once on the sending thread.
class MgRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    explicit MgRequests(msgitest::Log<std::string>* log) : log_(log) {
        setSynchronous(true);
        subscribeAll(true);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        const int32_t id = message.getKey();
        // The tests compare the whole log, so requests for other ids must stay out of it. Id 43 is
        // let through although no expected log contains it: a pattern number sent as a change
        // request would show up as an extra line and fail the comparison.
        if (id != 3 && id != 43 && id != 81 && id != 530) return;
        const PARI::CVariant* v = message.getParameter()->getValue(PARI::CParameter::TEMP, true);
        // The question mark remains when there is no temporary value or its type is none of those
        // handled below.
        std::string value = "?";
        if (v != nullptr && v->isString()) value = v->asString();
        // A bool goes through asLong as well, so leaving combination mode is logged as "81=0".
        if (v != nullptr && (v->isBool() || v->isLong())) value = std::to_string(v->asLong());
        if (v != nullptr && v->isFloat()) {
            char text[32];
            // Two fixed decimals keep the text predictable: the file's 1.5 becomes "3=1.50".
            std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v->asFloat()));
            value = text;
        }
        log_->add(std::to_string(id) + "=" + value);
    }

private:
    msgitest::Log<std::string>* log_;
};

// Tests call bringUp once, then apply, and move time forward with wait. Results arrive on two
// paths: resets and change requests go into log_ in the order sent, while pattern loads are seen
// as read requests on the Practical device and fetched with reads.
class MuseGuideApplyTest : public testsupport::UiBusFixture {
protected:
    void SetUp() override {
        UiBusFixture::SetUp();
        MSBI::IMsgBusMGR::clearInstance();
        MSBI::IMsgBusMGR::registerInstance(&logBus_);
        UICSew::CUICSewDisplaySettings::reset();
        // The device manager has to stand before bringUp creates the control, which works on these
        // devices.
        SDDI::IDeviceMGR::setInstance(manager_);
        practical_ = manager_->add("Practical");
        // Parameter 43 carries the stitch number, so the technique's value 12 leads to
        // "12_Stitch"; entry 1 serves as the other pattern to load.
        practical_->medium->entry("01_Straight", {longParam(43, 1), longParam(45, 101)})
            .entry("12_Stitch", {longParam(43, 12), longParam(45, 112)});
        for (const char* name : {"Buttonhole", "Quilt", "Decorative", "PatternFamilies", "Personal", "MyCombination"})
            manager_->add(name);
        std::filesystem::create_directories(dir_.file("AppData"));
        // The parameters are deliberately out of id order (530, 43, 3). The expected log has 3
        // before 530, so sending them in file order would fail.
        dir_.write(
            "AppData/SewMuseGuide1.xml",
            "<root><SewMuseGuide><Fabrics><Element v=\"Fabric\"><Label>Cotton</Label><Image></Image><Help></Help>"
            "<Technics><Element v=\"CTechnic\"><Label>Seam</Label><Image></Image><Help></Help>"
            "<Parameters v=\"ParameterSet\"><Content>"
            "<Element v=\"Parameter\"><ID>530</ID><Tmp>polyester 100</Tmp></Element>"
            "<Element v=\"Parameter\"><ID>43</ID><Tmp>12</Tmp></Element>"
            "<Element v=\"Parameter\"><ID>3</ID><Tmp>1.5</Tmp></Element>"
            "</Content></Parameters></Element></Technics></Element></Fabrics></SewMuseGuide></root>");
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
    }
    void TearDown() override {
        onUi([&] {
            // The model goes first because it was built on the control. Its terminate drops the
            // last reference and deletes it, so model_ must not be used afterwards.
            if (model_ != nullptr) model_->terminate();
            requests_.reset();
        });
        if (control_ != nullptr) {
            // Deinitialization is drained before terminate, so work it queued on the threads is
            // finished while the control still exists.
            control_->deinitialize(down_.take());
            threads_.drain();
            onUi([&] { control_->terminate(); });
        }
        FSAI::IAbstractFactory::deleteInstance();
        SDDI::IDeviceMGR::deleteInstance();
        UICSew::CUICSewDisplaySettings::reset();
        UiBusFixture::TearDown();
    }
    // The control started in the given mode, the advice loaded with its seam selected.
    void bringUp(bool combination) {
        mode(combination);
        onUi([&] {
            control_ = new UICSew::CUICSewControl();
            ASSERT_TRUE(control_->create());
            ASSERT_TRUE(control_->resolveRelations());
            ASSERT_TRUE(control_->attachThread(ui_));
        });
        control_->initialize(root_.take());
        // Each start-up phase is drained before the next one begins.
        threads_.drain();
        control_->start();
        threads_.drain();
        onUi([&] {
            // The receiver is created only now, so change requests sent while the control starts
            // do not reach the log.
            requests_ = std::make_unique<MgRequests>(&log_);
            model_ = new UICSew::CUICSewMuseGuide(control_);
            ASSERT_TRUE(model_->create());
            // This call also loads the advice file, which setValue alone would not do. The maximum
            // is the highest index, so 0 means exactly one fabric.
            ASSERT_EQ(model_->maximum(), 0.0f);
            // The fabric is chosen before the technique, since changing the fabric sets the
            // selected technique back to -1.
            model_->valueModel()->setValue(0);
            model_->techniqueModel()->setValue(0);
        });
        // Throws away the reads caused by starting up, so a test's first reads call shows only
        // what apply brought about.
        reads();
    }
    // The owner of SEW_MODE_IS_COMBINATION announces it.
    void mode(bool combination) {
        auto* p = new PARI::CParameter(81, new PARI::CVariant(combination));
        p->setTempValue(new PARI::CVariant(combination));
        const MMU::CRcPtrConst<PARI::CParameter> parameter(p);
        // Sent from the PAR thread rather than the UI thread; the drain below delivers it before
        // mode returns.
        threads_.runOn(other_, [&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); });
        threads_.drain();
    }
    void apply() {
        onUi([&] {
            UICSew::CUICSewMuseGuide::CActionApplySettings* action = model_->createApplyAction();
            // The action is held across perform and released afterwards. Perform only starts the
            // sequence; the later steps need wait.
            action->retain();
            action->perform(nullptr);
            action->release();
        });
    }
    // One tick is 10 ms, so wait(590) advances 59 ticks. The division drops a remainder, so pass
    // multiples of 10.
    void wait(uint32_t ms) { threads_.advance(ms / 10); }
    std::vector<std::string> reads() {
        std::vector<std::string> out;
        // Keeps only the read requests and cuts the five characters of the prefix: "read
        // 12_Stitch" gives "12_Stitch". Clearing the list afterwards, other kinds of request
        // included, makes each call report only what came since the previous one.
        for (const std::string& r : practical_->requests)
            if (r.rfind("read ", 0) == 0) out.push_back(r.substr(5));
        practical_->requests.clear();
        return out;
    }
    // Valid only after bringUp has loaded the file, since both lists are indexed without a check.
    MgApplyTechnic* seam() const { return model_->fabrics()[0]->techniques()[0]; }
    using Lines = std::vector<std::string>;

    // Declared before logBus_ and requests_, which keep its address, so it is destroyed after
    // them.
    msgitest::Log<std::string> log_;
    MgLogBusMGR logBus_{&log_};
    OMThread* other_ = threads_.thread("PAR", 13);
    testsupport::UiRootToken root_;
    testsupport::UiRootToken down_;
    testsupport::TempDir dir_;
    FakeManager* manager_ = new FakeManager();
    uicutil_tests::catalogtest::FakeDevice* practical_ = nullptr;
    UICSew::CUICSewControl* control_ = nullptr;
    UICSew::CUICSewMuseGuide* model_ = nullptr;
    std::unique_ptr<MgRequests> requests_;
};

}  // namespace

TEST_F(MuseGuideApplyTest, InSingleModeThePatternComesAtOnceAndTheSettings600MsAfterItLoaded) {
    bringUp(false);
    apply();
    EXPECT_EQ(reads(), Lines{"12_Stitch"});
    EXPECT_EQ(seam()->applyState(), MgApplyTechnic::kWaitingToSend);
    // 59 ticks, one short of the limit; the next wait supplies the sixtieth. Together they pin the
    // delay to exactly 600 ms.
    wait(590);
    EXPECT_EQ(log_.values(), Lines{});
    wait(10);
    EXPECT_EQ(log_.values(), (Lines{"reset 1,1", "3=1.50", "530=polyester 100"}));
    EXPECT_EQ(seam()->applyState(), MgApplyTechnic::kIdle);

    // Done: another loaded pattern brings no settings.
    onUi([&] { control_->selectPatternByNumber(1); });
    EXPECT_EQ(reads(), Lines{"01_Straight"});
    wait(1200);
    // Still the three lines from before, although twice the delay has passed since the second
    // pattern was loaded.
    EXPECT_EQ(log_.size(), 3u);
}

TEST_F(MuseGuideApplyTest, InCombinationModeTheModeIsLeftFirstAndThePatternFollows600MsLater) {
    bringUp(true);
    apply();
    EXPECT_EQ(log_.values(), Lines{"81=0"});
    EXPECT_EQ(seam()->applyState(), MgApplyTechnic::kWaitingForSingleMode);
    // The 600 ms count from apply, not from the mode change: 300 before it, then 290 and 10 after
    // it. The announcement neither shortens nor restarts the wait.
    wait(300);
    mode(false);  // the owner takes the request; single mode loads a stitch of its own
    reads();
    wait(290);
    EXPECT_EQ(reads(), Lines{});
    wait(10);
    EXPECT_EQ(reads(), Lines{"12_Stitch"});
    // A second delay of 600 ms, counted from the pattern's load, so the settings arrive 1200 ms
    // after apply.
    wait(600);
    EXPECT_EQ(log_.values(), (Lines{"81=0", "reset 1,1", "3=1.50", "530=polyester 100"}));
}

TEST_F(MuseGuideApplyTest, ASecondApplyWhileTheTimerRunsStartsItAgain) {
    bringUp(true);
    apply();
    wait(300);
    apply();  // the running timer is restarted
    mode(false);
    reads();
    wait(300);
    // 600 ms after the first apply but only 300 after the second. Without the restart the pattern
    // would already have been read here; it comes at 900 ms.
    EXPECT_EQ(reads(), Lines{});
    wait(300);
    EXPECT_EQ(reads(), Lines{"12_Stitch"});
    // The pattern loaded while registered: the settings follow once.
    wait(600);
    // Combination mode was still on at the second apply, so "81=0" is sent twice, while the reset
    // and the settings appear once.
    EXPECT_EQ(log_.values(), (Lines{"81=0", "81=0", "reset 1,1", "3=1.50", "530=polyester 100"}));
    wait(1200);
    EXPECT_EQ(log_.size(), 5u);
}

}  // namespace uicsew_tests
