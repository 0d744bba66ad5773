#pragma once
// The window base of the screens that work on the sewing sub-application: the parameter adapters
// come from the sub-application's cache, so all sewing screens share one per parameter, and the
// layout builders reach the sub-application's actions and models through it.
#include <cstdint>

#include "uici/iuiwinadapter.h"
#include "uicsew/cuicsewcontrol.h"
#include "uif/iuifactioncb.h"
#include "uif/iuifactionposcb.h"

namespace UICI {
class CUIParameters;
class IUIAction;
}  // namespace UICI

namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
class CUIActionParamRevertAndSave;
class CUIActionSaveRestoreParams;
class CUIModelSYMRunMode;
class CUIModelSYMSubMode;
class CUIVFMActionDelegator;
}  // namespace UICUtil

namespace UICUtil {
class CUIModelText;
}

namespace UIF {
class CUIFValueModel;
}

namespace UICSew {

class CUICSewApp;
class CUICSewModelAttributesChanged;
class CUICSewControl;
class CUICSewModelBalanceFFYFFXUFY;
class CUICSewModelHasLengthControlFeature;
class CUICSewModelHasPatternNumber;
class CUICSewModelIsDarningStitch;
class CUICSewModelIsManualSegmentFeatureActive;
class CUICSewModelLengthControlMode;
class CUICSewModelPositionAtCombiBegin;
class CUICSewModelRecommendedPresserFootAlert;
class CUICSewModelSecuritySelected;
class CUICSewModelPresserFootWarning;
class CUICSewModelStitchLength;
class CUICSewModelStitchPlateAlerted;
class CUICSewModelStitchWidth;
class CUICSewModelTaperingStyles;
class CUICSewStitchSnapshotCombination;
class CUICSewUSBStickDevice;
class CUIStitchEditor;

class CUICSewWin : public UICI::IUIWinAdapter {
public:
    // Performs its action when a swipe ends beside the widget, left or right of it.
    class CActionGestureDelete : public UIF::IUIFActionPosCB {
    public:
        // Fatal for a null action; holds it retained.
        explicit CActionGestureDelete(UIF::IUIFActionCB* action);
        ~CActionGestureDelete() override;

        // x in screen pixels; the widget's edges count as inside; y is not looked at.
        void performAt(peg::PegThing* source, int32_t x, int32_t y) override;

    private:
        UIF::IUIFActionCB* action_;
    };

    explicit CUICSewWin(CUICSewApp* app);
    ~CUICSewWin() override;

    // From the sewing sub-application's cache.
    UICI::CUIParamAdapter* parameterAdapter(int32_t number) override;

    // No reference is taken for the caller; actions as the callbacks widgets hold.
    CUICSewApp* app() const { return app_; }
    // The sewing sub-application's parameter cache, which the shared models observe.
    UICI::CUIParameters* appParameters() const;
    CUICSewControl* control() const;
    // The control's snapshot, models and catalogues: the stitch categories, "MyCombination" and
    // "Personal"; the text a pattern number is typed into.
    CUICSewStitchSnapshotCombination* stitchSnapshotCombination() const;
    CUICSewControl::CModelPatternSelectionType* patternSelectionTypeModel() const;
    CUICSewControl::CModelFileAction* fileActionModel() const;
    CUICSewControl::CModelIsCombiModified* isCombiModifiedModel() const;
    CUICSewControl::CModelIsPersonalStitchSelected* isPersonalStitchSelectedModel() const;
    CUICSewControl::Catalog* storageDeviceCatalog() const;
    CUICSewControl::Catalog* myCombinationCatalog() const;
    CUICSewControl::Catalog* personalCatalog() const;
    UICUtil::CUIModelText* patternNumberTextModel() const;
    UIF::CUIFValueModel* appValueModel() const;
    CUICSewModelStitchLength* stitchLengthModel() const;
    CUICSewModelStitchWidth* stitchWidthModel() const;
    CUICSewModelHasLengthControlFeature* hasLengthControlFeatureModel() const;
    CUICSewModelIsManualSegmentFeatureActive* isManualSegmentFeatureActiveModel() const;
    UIF::CUIFValueModel* presserFootWarningModel() const;
    UICUtil::CUIModelSYMRunMode* runModeModel() const;
    UICUtil::CUIModelSYMSubMode* subModeModel() const;
    UICUtil::CUIVFMActionDelegator* actionDelegator() const;
    UICUtil::CUIActionInvokeSYMModeFactory* modeFactory() const;
    UICUtil::CUIActionParamApplyAndSave* applyAndSaveAction() const;
    UICUtil::CUIActionParamRevertAndSave* revertAndSaveAction() const;
    UICUtil::CUIActionSaveRestoreParams* saveRestoreParamsAction() const;
    UIF::IUIFActionCB* addPatternToPersonalProgramAction() const;
    UIF::IUIFActionCB* removePatternFromPersonalProgramAction() const;
    UIF::IUIFActionCB* escapeAction() const;
    UIF::IUIFActionCB* deleteCombinationAction() const;
    UIF::IUIFActionCB* loadNewCombinationAction() const;
    UIF::IUIFActionCB* overwriteCombinationAction() const;
    UICI::IUIAction* removePatternAction() const;
    UIF::IUIFActionCB* removeAllPatternsAction() const;
    UIF::IUIFActionCB* resetStitchSettingsAction() const;
    UIF::IUIFActionCB* saveStitchSettingsAction() const;
    UIF::IUIFActionCB* rewindToStartAction() const;
    // A new action around the remove-pattern action; the caller owns the first reference.
    CActionGestureDelete* createGestureDeleteAction() const;
    // The shared models, the first made over the sub-application's parameter cache.
    CUICSewModelPositionAtCombiBegin* positionAtCombiBeginModel() const;
    CUICSewModelRecommendedPresserFootAlert* recommendedPresserFootAlertModel() const;
    CUICSewModelTaperingStyles* taperingStylesModel() const;
    // A new model on every call, over the sub-application's parameter cache; the caller owns it.
    CUICSewModelSecuritySelected* createSecuritySelectedModel() const;
    CUICSewModelLengthControlMode* createLengthControlModeModel(int32_t buttonIndex) const;
    CUICSewModelBalanceFFYFFXUFY* createBalanceModel() const;
    // The window's own, made on first request: the stitch editor for the sub-application, and
    // the stick device over the control's stick catalogue and that editor.
    CUIStitchEditor* stitchEditor();
    CUICSewUSBStickDevice* usbStickDevice();

private:
    CUICSewApp* app_;
    CUIStitchEditor* stitchEditor_ = nullptr;
    CUICSewUSBStickDevice* usbStickDevice_ = nullptr;
};

}  // namespace UICSew
