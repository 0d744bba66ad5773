/*
 * Gathers the sub-applications, models, windows, knob encoders and audio output of the user
 * interface in one object that other code reaches through accessors. Control enters through
 * overridden virtuals: the building steps such as create() and resolveRelations(), the run mode
 * hooks, and two message handlers, one for the initialized system and one for changed parameters.
 * The pointers all start null, so an accessor gives null until its member has been assigned. Two
 * private helpers take a parameter each, one for the contrast and one for the help key.
 */
#pragma once
// The machine's main application: it builds the UI tree, shows the welcome
// window until the system has started, follows every run mode by switching its
// sub-applications, and reacts to the display contrast and the welcome text.
#include <cstdint>

#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "uici/cuithingcontainer.h"
#include "uici/iuimainapp.h"
#include "uicutil/cuimanualincrementencoder.h"

namespace UICUtil {
class CUIAudioOutputDevice;
class CUIBitmapStreamFactory;
class CUIFavoriteFunction;
class CUIModelBobbinWinderSpeed;
class CUIModelExceptions;
class CUIModelMaintenance;
class CUIModelViolatedConditions;
class CUIMsgBusMsgBox;
class CUIVFMActionDelegator;
}  // namespace UICUtil

namespace UICKelto2 {

// Names alone are enough for these types because the class holds only pointers to them; code that
// calls into one or deletes it needs that type's own header.
class CNG2Fonts;
class CUISubAppDQP;
class CUISubAppEmbroidery;
class CUISubAppService;
class CUISubAppSetup;
class CUISubAppSewing;
class CUISubAppTest;
class CUIWinBobbinWinderSpeed;
class CUIWinExceptions;
class CUIWinMaintenance;
class CUIWinSystemMode;
class CUIWinViolatedConditions;
class CUIWinWelcome;

// The second base makes this object itself a receiver of parameter messages. It is nested in the
// message class, and a nested class cannot be forward-declared, so the message header has to be
// included in full.
class CUIMainApp : public UICI::IUIMainApp, public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr int32_t kScreenWidth = 800;
    static constexpr int32_t kScreenHeight = 480;
    // Both ids are aliases of the parameter list's constants, so a renumbering there reaches this
    // class by recompiling, with no second value to keep in step.
    static constexpr int32_t kContrast = PARI::TQX_DISPLAY_CONTRAST;
    static constexpr int32_t kWelcomeText = PARI::TQX_WELCOME_TEXT;
    static constexpr int32_t kSystemInitializedType = 12;
    // The language and wallpaper selection shown at the first start.
    static constexpr int32_t kInitialUserSetupBox = 10;
    static constexpr int32_t kHelpFunction = 39;
    static constexpr int32_t kCloseHelpFunction = 41;
    static constexpr uint16_t kKnob1 = 1;
    static constexpr uint16_t kKnob2 = 2;

    explicit CUIMainApp(OMThread* thread);
    ~CUIMainApp() override;

    bool create() override;
    bool readConfiguration() override;
    bool resolveRelations() override;
    bool attachThread(OMThread* thread) override;

    UICI::IMIEMapAction* encoderActionMap() override;
    // The result is typed as the general sub-application interface; callers that need one
    // particular sub-application use the typed accessors below instead.
    UICI::IUISubApp* subAppForMode(int32_t runMode, int32_t subMode) override;
    void showInitialUserSetup() override;

    void onMsgSystemInitialized(const MSBI::CMsgSystemInitialized& message) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

    // These accessors hand out the stored pointer without creating anything or passing on
    // ownership. They are const on the application only: the object behind the pointer can still
    // be changed.
    CUISubAppSewing* sewingApp() const { return sewingApp_; }
    CUISubAppDQP* dqpApp() const { return dqpApp_; }
    CUISubAppEmbroidery* embroideryApp() const { return embroideryApp_; }
    CUISubAppService* serviceApp() const { return serviceApp_; }
    CUISubAppSetup* setupApp() const { return setupApp_; }
    CUISubAppTest* testApp() const { return testApp_; }
    UICUtil::CUIAudioOutputDevice* audioOutput() const { return audioOutput_; }
    UICUtil::CUIFavoriteFunction* favorites() const { return favorites_; }
    UICUtil::CUIManualIncrementEncoder* encoder1() const { return encoder1_; }
    UICUtil::CUIManualIncrementEncoder* encoder2() const { return encoder2_; }
    UICUtil::CUIVFMActionDelegator* vfmActionDelegator() const { return vfmActionDelegator_; }
    UICUtil::CUIModelBobbinWinderSpeed* bobbinWinderSpeedModel() const { return bobbinWinderSpeedModel_; }
    UICUtil::CUIModelExceptions* exceptionsModel() const { return exceptionsModel_; }
    UICUtil::CUIModelMaintenance* maintenanceModel() const { return maintenanceModel_; }
    UICUtil::CUIModelViolatedConditions* violatedConditionsModel() const { return violatedConditionsModel_; }
    CUIWinExceptions* exceptionsWindow() const { return exceptionsWindow_; }
    CUIWinSystemMode* systemModeWindow() const { return systemModeWindow_; }
    CUIWinViolatedConditions* violatedConditionsWindow() const { return violatedConditionsWindow_; }
    CUIWinWelcome* welcomeWindow() const { return welcomeWindow_; }
    // Gives the container itself, not a copy, so whatever a caller adds or removes changes this
    // application, and the reference is valid only while the application lives.
    UICI::CUIThingContainer& subApps() { return subApps_; }
    // Whether key function 39 is meant for the machine-state page (else the context help).
    bool helpKeyShowsMachineState() const { return helpKeyShowsMachineState_; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void onEnterRunMode(int32_t runMode, int32_t subMode, UICI::CUIConfirmationTokenRef token) override;
    void startChildren() override;
    void terminateChildren() override;

private:
    void setContrast(const PARI::CParameter& parameter);
    // Takes the welcome text parameter, not a key or a function number, and can only read it
    // through this reference.
    void bindHelpKey(const PARI::CParameter& welcomeText);

    // Held by value, which needs the full container type. As the first member declared in this
    // class it is the last of them destroyed, so it still exists while the destructor body runs.
    UICI::CUIThingContainer subApps_;
    // Starts false, so the help key counts as meant for the context help until this is set.
    bool helpKeyShowsMachineState_ = false;
    // From here on the members are raw pointers: destroying the application does not free what
    // they point to by itself, so any release has to be written out.
    CNG2Fonts* fonts_ = nullptr;
    UICUtil::CUIBitmapStreamFactory* bitmapFactory_ = nullptr;
    UICUtil::CUIFavoriteFunction* favorites_ = nullptr;
    // The map's type is nested in the encoder class, which is why that header is included while
    // most other types are only declared.
    UICUtil::CUIManualIncrementEncoder::CMIEMapAction* encoderActionMap_ = nullptr;
    UICUtil::CUIManualIncrementEncoder* encoder1_ = nullptr;
    UICUtil::CUIManualIncrementEncoder* encoder2_ = nullptr;
    UICUtil::CUIVFMActionDelegator* vfmActionDelegator_ = nullptr;
    CUISubAppDQP* dqpApp_ = nullptr;
    CUISubAppEmbroidery* embroideryApp_ = nullptr;
    CUISubAppService* serviceApp_ = nullptr;
    CUISubAppSetup* setupApp_ = nullptr;
    CUISubAppSewing* sewingApp_ = nullptr;
    CUISubAppTest* testApp_ = nullptr;
    UICUtil::CUIAudioOutputDevice* audioOutput_ = nullptr;
    UICUtil::CUIModelBobbinWinderSpeed* bobbinWinderSpeedModel_ = nullptr;
    UICUtil::CUIModelExceptions* exceptionsModel_ = nullptr;
    UICUtil::CUIModelMaintenance* maintenanceModel_ = nullptr;
    UICUtil::CUIModelViolatedConditions* violatedConditionsModel_ = nullptr;
    // Has no public accessor, unlike its model, so outside code cannot reach this window through
    // the application.
    CUIWinBobbinWinderSpeed* bobbinWinderSpeedWindow_ = nullptr;
    UICUtil::CUIMsgBusMsgBox* msgBusMsgBox_ = nullptr;
    CUIWinExceptions* exceptionsWindow_ = nullptr;
    CUIWinMaintenance* maintenanceWindow_ = nullptr;
    CUIWinSystemMode* systemModeWindow_ = nullptr;
    CUIWinViolatedConditions* violatedConditionsWindow_ = nullptr;
    CUIWinWelcome* welcomeWindow_ = nullptr;
};

}  // namespace UICKelto2
