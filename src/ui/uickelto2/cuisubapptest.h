#pragma once
// The developer's sub-application, never the current one: it changes run modes,
// calibrates the touch screen and stands in for the display hardware by owning
// the display contrast and brightness, unless another owner answers for them.
#include <cstdint>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "uici/iuisubapp.h"

namespace UICUtil {
class CUIVFMActionDelegator;
}

namespace UICKelto2 {

class CUIActionCalibrateTouch;
class CUIChangeRunMode;

class CUISubAppTest : public UICI::IUISubApp,
                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr int32_t kContrast = PARI::TQX_DISPLAY_CONTRAST;
    static constexpr int32_t kBrightness = PARI::TQX_DISPLAY_BRIGHTNESS;
    static constexpr int32_t kTestCommandsFunction = 19;
    static constexpr const char* kTestCommands = "TestCommands.xml";
    static constexpr int32_t kRefreshMs = 500;

    explicit CUISubAppTest(OMThread* thread);
    ~CUISubAppTest() override;

    const char* getName() override { return "UISubAppTest"; }

    bool create() override;
    // Puts the test panel in the window manager's application window, when it offers one; the test keys are bound only
    // then.
    void initialize(UICI::CUIConfirmationTokenRef token) override;
    bool resolveRelations() override;
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override;

    // The one made by create; none before.
    static CUISubAppTest* instance();
    CUIChangeRunMode* changeRunMode() const { return changeRunMode_; }
    CUIActionCalibrateTouch* calibrateAction() const { return calibrate_; }
    UICUtil::CUIVFMActionDelegator* actionDelegator() const { return actionDelegator_; }
    // Whether the window manager offered the test panel's window (none with the simulation's).
    bool hasTestWindow() const { return hasTestWindow_; }
    // Whether it answers for the display parameters (no other owner did when it initialised).
    bool ownsDisplayParameters() const { return ownsDisplay_; }

    // A new parameter of the id with its default and limits (74 or 75).
    static PARI::CParameter* displayParameter(int32_t id);

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;

private:
    CUIChangeRunMode* changeRunMode_ = nullptr;
    CUIActionCalibrateTouch* calibrate_ = nullptr;
    UICUtil::CUIVFMActionDelegator* actionDelegator_ = nullptr;
    bool hasTestWindow_ = false;
    bool ownsDisplay_ = false;
};

}  // namespace UICKelto2
