#pragma once
// The sewing sub-application base: it owns the sewing control's actions, the sewing models and
// the sewing advice that the sewing screens bind, and shows the run mode and sub-mode it was
// entered with. The product layer derives its sewing and stitch-regulator sub-applications from
// it, adds its windows and key bindings and creates and initialises the container's things.
#include <cstdint>

#include "uici/iuisubapp.h"

namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
class CUIActionParamRevertAndSave;
class CUIActionSaveRestoreParams;
class CUIModelSYMRunMode;
class CUIModelSYMSubMode;
class CUIModelValue;
class CUIVFMActionDelegator;
}  // namespace UICUtil

namespace UICSew {

class CUIActionSewAddPatternToPersonalProgram;
class CUIActionSewClearStitchSettings;
class CUIActionSewEscape;
class CUIActionSewModeDeleteCombination;
class CUIActionSewModeLoadNewCombination;
class CUIActionSewModeOverwriteCombination;
class CUIActionSewRemoveAllPatterns;
class CUIActionSewRemovePattern;
class CUIActionSewRemovePatternFromPersonalProgram;
class CUIActionSewResetStitchSettings;
class CUIActionSewRewindToStart;
class CUIActionSewSaveStitchSettings;
class CUIActionSewShowMuseGuide;
class CUICSewControl;
class CUICSewModelHasLengthControlFeature;
class CUICSewModelIsManualSegmentFeatureActive;
class CUICSewModelPresserFootWarning;
class CUICSewModelStitchLength;
class CUICSewModelStitchWidth;
class CUICSewMuseGuide;

class CUICSewApp : public UICI::IUISubApp {
public:
    ~CUICSewApp() override;

    // Makes the actions and models as things of the container, the control's own only while
    // the sub-application has a control. The product layer adds its own things and then
    // creates the container's.
    bool create() override;

    // Setup over the sub-application keeps it busy until setup is left.
    void enterSetup() override;
    void exitSetup() override;
    void prepareModeChange(UICI::CUIConfirmationTokenRef token) override;
    // The mode models take the modes (telling their observers only of a change); the
    // sub-application is no longer busy.
    void showMainWindow(int32_t runMode, int32_t subMode) override;

    const char* getName() override { return "UISubAppSewing"; }

    // No reference is taken for the caller.
    UICUtil::CUIActionInvokeSYMModeFactory* modeFactory() const { return modeFactory_; }
    UICUtil::CUIActionParamApplyAndSave* applyAndSaveAction() const { return applyAndSaveAction_; }
    UICUtil::CUIActionParamRevertAndSave* revertAndSaveAction() const { return revertAndSaveAction_; }
    UICUtil::CUIActionSaveRestoreParams* saveRestoreParamsAction() const { return saveRestoreParamsAction_; }
    CUIActionSewAddPatternToPersonalProgram* addPatternToPersonalProgramAction() const {
        return addPatternToPersonalProgramAction_;
    }
    CUIActionSewClearStitchSettings* clearStitchSettingsAction() const { return clearStitchSettingsAction_; }
    CUIActionSewEscape* escapeAction() const { return escapeAction_; }
    CUIActionSewModeDeleteCombination* deleteCombinationAction() const { return deleteCombinationAction_; }
    CUIActionSewModeLoadNewCombination* loadNewCombinationAction() const { return loadNewCombinationAction_; }
    CUIActionSewModeOverwriteCombination* overwriteCombinationAction() const { return overwriteCombinationAction_; }
    CUIActionSewRemoveAllPatterns* removeAllPatternsAction() const { return removeAllPatternsAction_; }
    CUIActionSewRemovePattern* removePatternAction() const { return removePatternAction_; }
    CUIActionSewRemovePatternFromPersonalProgram* removePatternFromPersonalProgramAction() const {
        return removePatternFromPersonalProgramAction_;
    }
    CUIActionSewResetStitchSettings* resetStitchSettingsAction() const { return resetStitchSettingsAction_; }
    CUIActionSewRewindToStart* rewindToStartAction() const { return rewindToStartAction_; }
    CUIActionSewSaveStitchSettings* saveStitchSettingsAction() const { return saveStitchSettingsAction_; }
    CUIActionSewShowMuseGuide* showMuseGuideAction() const { return showMuseGuideAction_; }
    CUICSewControl* control() const { return control_; }
    CUICSewMuseGuide* museGuide() const { return museGuide_; }
    CUICSewModelHasLengthControlFeature* hasLengthControlFeatureModel() const { return hasLengthControlFeatureModel_; }
    CUICSewModelIsManualSegmentFeatureActive* isManualSegmentFeatureActiveModel() const {
        return isManualSegmentFeatureActiveModel_;
    }
    CUICSewModelPresserFootWarning* presserFootWarningModel() const { return presserFootWarningModel_; }
    CUICSewModelStitchLength* stitchLengthModel() const { return stitchLengthModel_; }
    CUICSewModelStitchWidth* stitchWidthModel() const { return stitchWidthModel_; }
    UICUtil::CUIModelSYMRunMode* runModeModel() const { return runModeModel_; }
    UICUtil::CUIModelSYMSubMode* subModeModel() const { return subModeModel_; }
    // The machine keys' bindings of the product layer go through it.
    UICUtil::CUIVFMActionDelegator* actionDelegator() const { return actionDelegator_; }
    // 1 while the sub-application is initialised, de-initialised or under setup, else 0.
    UICUtil::CUIModelValue* appValueModel() const { return appValueModel_; }

protected:
    CUICSewApp(OMThread* thread, const char* className);

    // The first time in a run that a root window exists, the combination thumbnail takes three
    // quarters of its width and a ninth of its height; then the sub-application is busy. The
    // product layer initialises the container.
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;

    // The control the sewing actions work on; not owned.
    void setControl(CUICSewControl* control) { control_ = control; }
    void setBusy(bool busy);

private:
    void forgetMembers();

    UICUtil::CUIActionInvokeSYMModeFactory* modeFactory_ = nullptr;
    UICUtil::CUIActionParamApplyAndSave* applyAndSaveAction_ = nullptr;
    UICUtil::CUIActionParamRevertAndSave* revertAndSaveAction_ = nullptr;
    UICUtil::CUIActionSaveRestoreParams* saveRestoreParamsAction_ = nullptr;
    CUIActionSewAddPatternToPersonalProgram* addPatternToPersonalProgramAction_ = nullptr;
    CUIActionSewClearStitchSettings* clearStitchSettingsAction_ = nullptr;
    CUIActionSewEscape* escapeAction_ = nullptr;
    CUIActionSewModeDeleteCombination* deleteCombinationAction_ = nullptr;
    CUIActionSewModeLoadNewCombination* loadNewCombinationAction_ = nullptr;
    CUIActionSewModeOverwriteCombination* overwriteCombinationAction_ = nullptr;
    CUIActionSewRemoveAllPatterns* removeAllPatternsAction_ = nullptr;
    CUIActionSewRemovePattern* removePatternAction_ = nullptr;
    CUIActionSewRemovePatternFromPersonalProgram* removePatternFromPersonalProgramAction_ = nullptr;
    CUIActionSewResetStitchSettings* resetStitchSettingsAction_ = nullptr;
    CUIActionSewRewindToStart* rewindToStartAction_ = nullptr;
    CUIActionSewSaveStitchSettings* saveStitchSettingsAction_ = nullptr;
    CUIActionSewShowMuseGuide* showMuseGuideAction_ = nullptr;
    CUICSewControl* control_ = nullptr;
    CUICSewMuseGuide* museGuide_ = nullptr;
    CUICSewModelHasLengthControlFeature* hasLengthControlFeatureModel_ = nullptr;
    CUICSewModelIsManualSegmentFeatureActive* isManualSegmentFeatureActiveModel_ = nullptr;
    CUICSewModelPresserFootWarning* presserFootWarningModel_ = nullptr;
    CUICSewModelStitchLength* stitchLengthModel_ = nullptr;
    CUICSewModelStitchWidth* stitchWidthModel_ = nullptr;
    UICUtil::CUIModelSYMRunMode* runModeModel_ = nullptr;
    UICUtil::CUIModelSYMSubMode* subModeModel_ = nullptr;
    UICUtil::CUIVFMActionDelegator* actionDelegator_ = nullptr;
    UICUtil::CUIModelValue* appValueModel_ = nullptr;
    bool shown_ = false;  // its main window shown once: a later initialising is a change of mode
};

}  // namespace UICSew
