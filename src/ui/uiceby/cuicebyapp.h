#pragma once
// The embroidery sub-application base: it creates every component of the
// embroidery user interface, keeps a pointer to each and registers each in its
// thing container, so that they follow its life cycle. The product layer adds
// the windows, the key bindings and the life-cycle steps.
#include <cstdint>

#include "uici/iuisubapp.h"

namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIActionSaveRestoreParams;
class CUIModelValue;
class CUIStorageDeviceCatalog;
class CUIVFMActionDelegator;
}  // namespace UICUtil

namespace UICEby {

class CUIActionEbyAddDesign;
class CUIActionEbyAdjustThreadTension;
class CUIActionEbyCalibrate;
class CUIActionEbyChangeStitchSettings;
class CUIActionEbyChangeThreadBrand;
class CUIActionEbyCheckDesignBottomLeft;
class CUIActionEbyCheckDesignBottomRight;
class CUIActionEbyCheckDesignCenter;
class CUIActionEbyCheckDesignOutline;
class CUIActionEbyCheckDesignTopLeft;
class CUIActionEbyCheckDesignTopRight;
class CUIActionEbyDeleteDesign;
class CUIActionEbyEditDesign;
class CUIActionEbyEndlessFillHoop;
class CUIActionEbyEscape;
class CUIActionEbyGoToUserStitch;
class CUIActionEbyMoveHoopToThreadingPosition;
class CUIActionEbyNewDesign;
class CUIActionEbyOK;
class CUIActionEbySaveDesign;
class CUIActionEbySelectDesignByNumber;
class CUIActionEbySelectHoop;
class CUIActionEbySkipStitches;
class CUIActionEbyStartShaper;
class CUIActionEbyStitchOut;
class CUIActionEbyTransformDesign;
class CUIActionEbyUndoSkipStitches;
class CUICEbyCombinedDesign;
class CUICEbyControl;
class CUICEbyDrawer;
class CUICEbyEndlessEby;
class CUICEbyModelHoop;
class CUICEbyModelIncrementKnobActions;
class CUICEbyThreadBrand;

class CUICEbyApp : public UICI::IUISubApp {
public:
    static constexpr int32_t kTestPatternSubMode = 131;

    ~CUICEbyApp() override;

    // Builds the component tree; the product layer then creates the container's things.
    bool create() override;
    void enterSetup() override;
    // Also shows the catalogue's device again at its root folder.
    void exitSetup() override;
    // Acknowledges at once.
    void prepareModeChange(UICI::CUIConfirmationTokenRef token) override;
    // Sub-mode 131 selects the test designs; else the user designs when no device is shown.
    void showMainWindow(int32_t runMode, int32_t subMode) override;
    const char* getName() override { return "UISubAppEmbroidery"; }
    // The hoop selection of the screen's action: nothing here.
    virtual void selectHoop() {}
    // Owned by the caller.
    CUIActionEbyTransformDesign* createTransformDesignAction(int32_t kind);

    // Null before create and after the things were terminated.
    CUIActionEbyAddDesign* getAddDesignAction() const { return addDesign_; }
    CUIActionEbyAdjustThreadTension* getAdjustThreadTensionAction() const { return adjustThreadTension_; }
    CUIActionEbyCalibrate* getCalibrateAction() const { return calibrate_; }
    CUIActionEbyChangeStitchSettings* getChangeStitchSettingsAction() const { return changeStitchSettings_; }
    CUIActionEbyChangeThreadBrand* getChangeThreadBrandAction() const { return changeThreadBrand_; }
    CUIActionEbyCheckDesignBottomLeft* getCheckDesignBottomLeftAction() const { return checkBottomLeft_; }
    CUIActionEbyCheckDesignBottomRight* getCheckDesignBottomRightAction() const { return checkBottomRight_; }
    CUIActionEbyCheckDesignCenter* getCheckDesignCenterAction() const { return checkCenter_; }
    CUIActionEbyCheckDesignOutline* getCheckDesignOutlineAction() const { return checkOutline_; }
    CUIActionEbyCheckDesignTopLeft* getCheckDesignTopLeftAction() const { return checkTopLeft_; }
    CUIActionEbyCheckDesignTopRight* getCheckDesignTopRightAction() const { return checkTopRight_; }
    CUIActionEbyDeleteDesign* getDeleteDesignAction() const { return deleteDesign_; }
    CUIActionEbyEditDesign* getEditDesignAction() const { return editDesign_; }
    CUIActionEbyEndlessFillHoop* getEndlessFillHoopAction() const { return endlessFillHoop_; }
    CUIActionEbyEscape* getEscapeAction() const { return escape_; }
    CUIActionEbyGoToUserStitch* getGoToUserStitchAction() const { return goToUserStitch_; }
    CUIActionEbyMoveHoopToThreadingPosition* getMoveHoopToThreadingPositionAction() const { return threading_; }
    CUIActionEbyNewDesign* getNewDesignAction() const { return newDesign_; }
    CUIActionEbyOK* getOKAction() const { return ok_; }
    CUIActionEbySaveDesign* getSaveDesignAction() const { return saveDesign_; }
    CUIActionEbySelectDesignByNumber* getSelectDesignByNumberAction() const { return selectByNumber_; }
    CUIActionEbySelectHoop* getSelectHoopAction() const { return selectHoop_; }
    CUIActionEbySkipStitches* getSkipStitchesAction() const { return skipStitches_; }
    CUIActionEbyStartShaper* getStartShaperAction() const { return startShaper_; }
    CUIActionEbyStitchOut* getStitchOutAction() const { return stitchOut_; }
    CUIActionEbyUndoSkipStitches* getUndoSkipStitchesAction() const { return undoSkipStitches_; }
    UICUtil::CUIActionInvokeSYMModeFactory* getInvokeSYMModeFactoryAction() const { return modeFactory_; }
    UICUtil::CUIActionSaveRestoreParams* getSaveRestoreParamsAction() const { return saveRestore_; }
    CUICEbyCombinedDesign* getCombinedDesign() const { return combinedDesign_; }
    CUICEbyControl* getControl() const { return control_; }
    CUICEbyDrawer* getDrawer() const { return drawer_; }
    CUICEbyEndlessEby* getEndlessEby() const { return endless_; }
    CUICEbyModelHoop* getModelHoop() const { return hoop_; }
    CUICEbyModelIncrementKnobActions* getIncrementKnobActions() const { return knobs_; }
    CUICEbyThreadBrand* getThreadBrand() const { return threadBrand_; }
    UICUtil::CUIStorageDeviceCatalog* getStorageDeviceCatalog() const { return catalog_; }
    UICUtil::CUIVFMActionDelegator* getVFMActionDelegator() const { return actionDelegator_; }
    UICUtil::CUIModelValue* getSetupActiveModel() const { return setupActive_; }

    // The machine keys' bindings of the product layer go through them.
    UICUtil::CUIVFMActionDelegator* actionDelegator() const { return actionDelegator_; }
    UICUtil::CUIActionInvokeSYMModeFactory* modeFactory() const { return modeFactory_; }
    // -1 until the main window was shown.
    int32_t shownRunMode() const { return shownRunMode_; }
    int32_t shownSubMode() const { return shownSubMode_; }

protected:
    CUICEbyApp(OMThread* thread, const char* className);

    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    // Terminates the things, then deletes the combined design, which no one else owns.
    void terminateChildren() override;

private:
    template <class T>
    T* add(T* thing);

    CUIActionEbyAddDesign* addDesign_ = nullptr;
    CUIActionEbyAdjustThreadTension* adjustThreadTension_ = nullptr;
    CUIActionEbyCalibrate* calibrate_ = nullptr;
    CUIActionEbyChangeStitchSettings* changeStitchSettings_ = nullptr;
    CUIActionEbyChangeThreadBrand* changeThreadBrand_ = nullptr;
    CUIActionEbyCheckDesignBottomLeft* checkBottomLeft_ = nullptr;
    CUIActionEbyCheckDesignBottomRight* checkBottomRight_ = nullptr;
    CUIActionEbyCheckDesignCenter* checkCenter_ = nullptr;
    CUIActionEbyCheckDesignOutline* checkOutline_ = nullptr;
    CUIActionEbyCheckDesignTopLeft* checkTopLeft_ = nullptr;
    CUIActionEbyCheckDesignTopRight* checkTopRight_ = nullptr;
    CUIActionEbyDeleteDesign* deleteDesign_ = nullptr;
    CUIActionEbyEditDesign* editDesign_ = nullptr;
    CUIActionEbyEndlessFillHoop* endlessFillHoop_ = nullptr;
    CUIActionEbyEscape* escape_ = nullptr;
    CUIActionEbyGoToUserStitch* goToUserStitch_ = nullptr;
    CUIActionEbyMoveHoopToThreadingPosition* threading_ = nullptr;
    CUIActionEbyNewDesign* newDesign_ = nullptr;
    CUIActionEbyOK* ok_ = nullptr;
    CUIActionEbySaveDesign* saveDesign_ = nullptr;
    CUIActionEbySelectDesignByNumber* selectByNumber_ = nullptr;
    CUIActionEbySelectHoop* selectHoop_ = nullptr;
    CUIActionEbySkipStitches* skipStitches_ = nullptr;
    CUIActionEbyStartShaper* startShaper_ = nullptr;
    CUIActionEbyStitchOut* stitchOut_ = nullptr;
    CUIActionEbyUndoSkipStitches* undoSkipStitches_ = nullptr;
    UICUtil::CUIActionInvokeSYMModeFactory* modeFactory_ = nullptr;
    UICUtil::CUIActionSaveRestoreParams* saveRestore_ = nullptr;
    CUICEbyCombinedDesign* combinedDesign_ = nullptr;
    CUICEbyControl* control_ = nullptr;
    CUICEbyDrawer* drawer_ = nullptr;
    CUICEbyEndlessEby* endless_ = nullptr;
    CUICEbyModelHoop* hoop_ = nullptr;
    CUICEbyModelIncrementKnobActions* knobs_ = nullptr;
    CUICEbyThreadBrand* threadBrand_ = nullptr;
    UICUtil::CUIStorageDeviceCatalog* catalog_ = nullptr;
    UICUtil::CUIVFMActionDelegator* actionDelegator_ = nullptr;
    UICUtil::CUIModelValue* setupActive_ = nullptr;
    int32_t shownRunMode_ = -1;
    int32_t shownSubMode_ = -1;
};

}  // namespace UICEby
