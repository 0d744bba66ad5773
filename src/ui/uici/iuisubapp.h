#pragma once
// The base of every sub-application: the run mode and sub-mode it was chosen
// for, its screens' parameter cache, and setup entered over it and left (in
// every state of its statechart).
#include <cstdint>

#include "pari/creadparamset.h"
#include "uici/iuireactiveandmsghandler.h"

namespace UICI {

class CUIParameters;

class IUISubApp : public IUIReactiveAndMsgHandler {
public:
    explicit IUISubApp(OMThread* thread) : IUISubApp(thread, "IUISubApp") {}
    ~IUISubApp() override;

    virtual void enterSetup() {}
    virtual void exitSetup() {}
    // Lets the mode change go on at once.
    virtual void prepareModeChange(CUIConfirmationTokenRef token) { token.release(); }
    virtual void showMainWindow(int32_t runMode, int32_t subMode) {
        (void)runMode;
        (void)subMode;
    }

    int32_t runMode() const { return runMode_; }
    int32_t subMode() const { return subMode_; }
    void setRunMode(int32_t runMode) { runMode_ = runMode; }
    void setSubMode(int32_t subMode) { subMode_ = subMode; }
    // Made on first use, on the thread that uses it (its changes arrive there).
    CUIParameters& parameters();
    const PARI::CReadParamSet& parameterSet() const { return parameterSet_; }
    // Post evUICIEnterSetup and evUICIExitSetup.
    void requestEnterSetup();
    void requestExitSetup();

protected:
    IUISubApp(OMThread* thread, const char* className);

private:
    PARI::CReadParamSet parameterSet_;
    int32_t runMode_ = 0;
    int32_t subMode_ = 0;
    CUIParameters* parameters_ = nullptr;
};

}  // namespace UICI
