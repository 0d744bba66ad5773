#pragma once
// The production-test dialogue on the service screens: the last test response as a value model,
// and the base of the start/step, start/stop and step button models, which send the service-test
// commands on the bus.
#include <cstdint>

#include "uici/iuireactiveandmsghandler.h"
#include "uif/cuifsmallobject.h"
#include "uif/cuifvaluemodel.h"

namespace MSBI {
class CMsgSrcResponse;
}

namespace UICSrc {

class CUICSrcModelState : public UICI::IUIReactiveAndMsgHandler, public UIF::CUIFValueModel {
public:
    enum ECommand : int32_t { eStart = 0, eStep = 1, eStop = 2 };
    enum EResponse : int32_t {
        eTestNotYetStarted = 0,
        eTestRunning = 1,
        eTestStepping = 2,
        eTestPassed = 3,
        eTestFailed = 4,
    };

    explicit CUICSrcModelState(OMThread* thread = nullptr) : CUICSrcModelState(thread, "CUICSrcModelState") {}

    // Both bases bring an allocator: the model comes from the UI's small-object pool.
    static void* operator new(size_t size) { return UIF::CUIFSmallObject::operator new(size); }
    static void operator delete(void* block, size_t size) { UIF::CUIFSmallObject::operator delete(block, size); }

    const char* getName() override { return name_; }

    // Retains the own value model.
    bool create() override;
    // The thing's end releases the own value model; once the statechart has ended, the
    // framework's end of the object.
    void terminate() override;
    // The last reference gone: the statechart is asked to end.
    void destroyIfUnreferenced() override;

    void reset();
    void onMsgSrcResponse(const MSBI::CMsgSrcResponse& message) override;

    float maximum() override { return 4; }
    float minimum() override { return 0; }
    float value() override { return static_cast<float>(response_); }
    bool isActive() override { return isTestActive(); }

    int32_t response() const { return response_; }
    bool isTestActive() const { return response_ == eTestRunning || response_ == eTestStepping; }
    // Hands a new command message to the bus; nothing without one.
    static void sendCommand(int32_t command);

protected:
    CUICSrcModelState(OMThread* thread, const char* name);

    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;

private:
    const char* name_;
    int32_t response_ = 0;
};

// A start/step button: starts a test that is not running, else advances it by one step.
class CUICSrcModelStartStep : public CUICSrcModelState {
public:
    explicit CUICSrcModelStartStep(OMThread* thread = nullptr) : CUICSrcModelState(thread, "CUICSrcModelStartStep") {}
    float maximum() override { return 2; }
    float value() override { return isTestActive() ? static_cast<float>(response()) : 0; }
    void setValue(float) override { sendCommand(isTestActive() ? eStep : eStart); }
};

// A start/stop toggle.
class CUICSrcModelStartStop : public CUICSrcModelState {
public:
    explicit CUICSrcModelStartStop(OMThread* thread = nullptr) : CUICSrcModelState(thread, "CUICSrcModelStartStop") {}
    float maximum() override { return 1; }
    float value() override { return isTestActive() ? 1 : 0; }
    void setValue(float x) override { sendCommand(x != 0 ? eStart : eStop); }
};

// A step button.
class CUICSrcModelStep : public CUICSrcModelState {
public:
    explicit CUICSrcModelStep(OMThread* thread = nullptr) : CUICSrcModelState(thread, "CUICSrcModelStep") {}
    float maximum() override { return 1; }
    float value() override { return isTestActive() ? 1 : 0; }
    void setValue(float) override { sendCommand(eStep); }
};

}  // namespace UICSrc
