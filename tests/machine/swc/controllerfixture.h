#pragma once
// A sewing controller built on its own working thread, with a pattern
// processor double whose control inputs, state outputs and processor inputs
// a test sets, and the manager it asks for its thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "swc/csewingcontroller.h"
#include "swc/csewingcontrollermgr.h"
#include "swc/cswcaxisserver.h"
#include "swc/cstitchmanager.h"
#include "swc/cswcmsgparameterchangedqueue.h"
#include "swci/isewingcontrollermgr.h"
#include "symi/isystemmgr.h"
#include "uspi/iuniversalsewingprocessormgr.h"
#include "nullprocessor.h"

namespace swc_tests {

// The processor manager of the test program: published once, it serves the
// processor a test names.
class SwitchableProcessorMGR : public USPI::IUniversalSewingProcessorMGR {
public:
    USPI::IUniversalSewingProcessor* getProcessor() override { return processor; }
    static void use(USPI::IUniversalSewingProcessor* processor) {
        static SwitchableProcessorMGR* const manager = [] {
            auto* published = new SwitchableProcessorMGR();
            USPI::IUniversalSewingProcessorMGR::setInstance(published);
            return published;
        }();
        manager->processor = processor;
    }

private:
    USPI::IUniversalSewingProcessor* processor = nullptr;
};

// Answers the parameters a test put in and records what the controller sets.
class FakeProcessor : public NullProcessor {
public:
    using Parameters = std::map<int32_t, ParameterPtr>;
    ParameterPtr getControlInputParameter(int32_t id, int32_t, int32_t, int32_t) override {
        return find(controlInputs, id);
    }
    ParameterPtr getStateOutputParameter(int32_t id, int32_t, int32_t, int32_t) override {
        return find(stateOutputs, id);
    }
    ParameterPtr getProcessorControlInput(int32_t id) override { return find(processorInputs, id); }
    bool setControlInputValue(ParameterPtr parameter, const USPI::CUspElementPosition*, bool, bool, bool) override {
        ranges.push_back(parameter);
        return accept;
    }
    bool setControlLinkValue(ParameterPtr parameter, const USPI::CUspElementPosition*, bool, bool, bool,
                             bool) override {
        values.push_back(parameter);
        return accept;
    }
    void getIteratorPosition(int32_t& pattern, int32_t& segment, int32_t& action) override {
        pattern = position[0];
        segment = position[1];
        action = position[2];
    }
    // The counts at the position; without them the outputs stay as given.
    void getSecuringData(int32_t& patterns, int32_t& segments, int32_t& actions) override {
        if (counts.size() != 3) return;
        patterns = counts[0];
        segments = counts[1];
        actions = counts[2];
    }
    bool isCombinationEmpty() override { return empty; }
    void registerUserCallback(USPI::IUniversalSewingProcessorUserCB* cb) override { userCB = cb; }
    void setUserCB() override { calls.push_back("setUserCB"); }
    void registerControlInputKey(USPI::IUniversalSewingProcessorParameterObserver*) override {
        calls.push_back("registerControlInputKey");
    }
    void registerStateOutputKey(USPI::IUniversalSewingProcessorParameterObserver*) override {
        calls.push_back("registerStateOutputKey");
    }
    void unregisterControlInputKey(USPI::IUniversalSewingProcessorParameterObserver*) override {
        calls.push_back("unregisterControlInputKey");
    }
    void unregisterStateOutputKey(USPI::IUniversalSewingProcessorParameterObserver*) override {
        calls.push_back("unregisterStateOutputKey");
    }
    void setCombinationAndReset(bool flag) override {
        calls.push_back("setCombinationAndReset " + std::to_string(flag));
    }
    bool restartRegularSupplier() override {
        calls.push_back("restartRegularSupplier");
        return true;
    }
    void setGlobalProcessingFlag(bool flag) override {
        calls.push_back("setGlobalProcessingFlag " + std::to_string(flag));
    }

    static ParameterPtr find(const Parameters& parameters, int32_t id) {
        auto it = parameters.find(id);
        return it == parameters.end() ? ParameterPtr() : it->second;
    }
    Parameters controlInputs;
    Parameters stateOutputs;
    Parameters processorInputs;
    std::vector<ParameterPtr> ranges;
    std::vector<ParameterPtr> values;
    std::vector<std::string> calls;
    std::vector<int32_t> position{-1, -1, -1};  // pattern, segment, action of the walk
    std::vector<int32_t> counts;                // patterns, segments, actions
    USPI::IUniversalSewingProcessorUserCB* userCB = nullptr;
    bool accept = true;
    bool empty = false;
};

// The manager answers whether sewing is active as the test says.
class CoreManager : public SWC::CSewingControllerMGR {
public:
    bool isSewingModeActive() override { return sewing; }
    bool sewing = false;
};

class ControllerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        SWC::CSewingController::CSwcConditionItemStateChangedSender::resetPublishedState();
        SWC::CSewingController::resetKeyStates();
        swc_ = threads_.thread("SWC", 13);
        manager_.setThread(swc_);
        SWCI::ISewingControllerMGR::setInstance(&manager_);
        SwitchableProcessorMGR::use(&processor_);
        onSwc([&] {
            stitchManager_ = new SWC::CStitchManager(swc_);
            controller_ = new SWC::CSewingController("SWC", stitchManager_, &manager_);
        });
    }
    void TearDown() override {
        onSwc([&] {
            // The axis server is process-wide: a regulator mode prepared here must not outlive the test.
            SWC::CSwcAxisServer::getInstance().assignAxesForRegularSewing();
            delete controller_;
            delete stitchManager_;
        });
        threads_.drain();
        SWCI::ISewingControllerMGR::clearInstance();
        manager_.setThread(nullptr);  // the thread belongs to the test's owner
        SwitchableProcessorMGR::use(nullptr);
    }
    void onSwc(testsupport::FunctionRef fn) { threads_.runOn(swc_, fn); }
    SWC::CSewingController& controller() { return *controller_; }

    // A parameter of the id with the value in its TEMP layer (and limits when given).
    template <class T>
    static MMU::CRcPtr<PARI::CParameter> parameter(uint16_t id, T value) {
        MMU::CRcPtr<PARI::CParameter> p(new PARI::CParameter(id));
        p->setTempValue(new PARI::CVariant(value));
        return p;
    }
    // Publishes the parameter as the parameter store's current value.
    void publish(const MMU::CRcPtr<PARI::CParameter>& p) {
        onSwc([&] { publisher_.send(MMU::CRcPtrConst<PARI::CParameter>(p.get())); });
        threads_.drain();
    }

    testsupport::NullSystemMGR system_;
    msgitest::Threads threads_;
    OMThread* swc_ = nullptr;
    CoreManager manager_;
    FakeProcessor processor_;
    SWC::CStitchManager* stitchManager_ = nullptr;
    SWC::CSewingController* controller_ = nullptr;
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender publisher_;
};

}  // namespace swc_tests
