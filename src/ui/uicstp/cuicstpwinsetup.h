#pragma once
// The base of the setup screen's window: the setup sub-application's actions and models that
// the screen's builder hangs on its widgets, and the parameter adapters of its cache.
#include <cstdint>

#include "pari/paramids.h"
#include "uici/iuiwinadapter.h"
#include "uif/cuifvaluemodel.h"

namespace UIF {
class CUIFPresentationModel;
class IUIFActionCB;
}  // namespace UIF

namespace UICEby {
class CUIActionEbyCalibrate;
}
namespace UICUtil {
class CUIActionAlterParameterFactory;
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
class CUIActionParamClearSettings;
class CUIActionSaveRestoreParams;
class CUIModel332ColorPalette;
class CUIModelResetToFactory;
class CUIModelSYMSubMode;
class CUIStorageDeviceCatalog;
class CUITraceLog;
class CUIVFMActionDelegator;
}  // namespace UICUtil

namespace UICStp {

class CUICStpApp;

class CUICStpWinSetup : public UICI::IUIWinAdapter {
public:
    // The number of the user's own sewing entries: the combinations with a thumbnail and every
    // entry of the device "Personal", counted again before each draw.
    class CModelNrOfPersonalSewingEntries : public UIF::CUIFValueModel {
    public:
        // Held, not owned; the personal-programs catalogue is not used.
        CModelNrOfPersonalSewingEntries(UICUtil::CUIStorageDeviceCatalog* combinations,
                                        UICUtil::CUIStorageDeviceCatalog* personal);

        float value() override { return static_cast<float>(count_); }
        bool isEnabled() override { return count_ != 0; }
        // Opens "Personal" synchronously and waits for it.
        void prepareDraw(UIF::CUIFWidget* widget) override;

    private:
        int32_t count_ = 0;
        UICUtil::CUIStorageDeviceCatalog* combinations_;
        UICUtil::CUIStorageDeviceCatalog* personal_;
    };

    static constexpr int32_t kWelcomeTextId = PARI::TQX_WELCOME_TEXT;

    // Fatal for a null application.
    explicit CUICStpWinSetup(CUICStpApp* app);
    ~CUICStpWinSetup() override;

    CUICStpApp* app() const { return app_; }

    // The application's members; no reference for the caller.
    UICUtil::CUIActionAlterParameterFactory* alterParameterFactory() const;
    UICUtil::CUIActionParamApplyAndSave* paramApplyAndSaveAction() const;
    UICUtil::CUIActionInvokeSYMModeFactory* invokeSYMModeFactory() const;
    UICUtil::CUIActionSaveRestoreParams* saveRestoreParamsAction() const;
    UICUtil::CUIStorageDeviceCatalog* designCatalog() const;
    UICUtil::CUIStorageDeviceCatalog* ebyCardCatalog() const;
    UICUtil::CUIModelResetToFactory* resetToFactoryModel() const;
    UIF::IUIFActionCB* deletePersonalSewingProgramAction() const;
    // The deletion that the user confirms on its own: the personal sewing programs go whatever
    // scope the factory reset set last.
    UIF::IUIFActionCB* deletePersonalProgramsAction() const;
    UIF::CUIFValueModel* pageModel() const;
    UIF::CUIFValueModel* startStopModel() const;
    UIF::CUIFValueModel* stateModel() const;
    UICUtil::CUITraceLog* traceLogModel() const { return traceLog_; }
    // The embroidery UI's hoop model, null without one.
    UIF::CUIFValueModel* hoopModel() const;
    // Made with the two catalogues on the first call and kept; the same model later.
    CModelNrOfPersonalSewingEntries* nrOfPersonalSewingEntriesModel();

    UICEby::CUIActionEbyCalibrate* ebyCalibrateAction() const;
    UICUtil::CUIActionParamClearSettings* clearSettingsAction() const;
    UICUtil::CUIStorageDeviceCatalog* combinationCatalog() const;
    UICUtil::CUIStorageDeviceCatalog* personalCatalog() const;
    UICUtil::CUIModelSYMSubMode* subModeModel() const;
    UICUtil::CUIVFMActionDelegator* vfmActionDelegator() const;
    UIF::CUIFValueModel* optionModel() const;
    UIF::CUIFPresentationModel* calibrateAllowedModel() const;

    // New objects; the caller keeps them.
    // Edits the welcome text in the message box's text box and asks for the change on confirm.
    UIF::IUIFActionCB* createWelcomeTextAction() const;
    // Asks for the setup run mode's sub-mode.
    UIF::IUIFActionCB* createSetupModeAction(int32_t subMode) const;
    UICUtil::CUIModel332ColorPalette* create332ColorPaletteModel() const;

private:
    CModelNrOfPersonalSewingEntries* nrOfPersonalEntries_ = nullptr;
    CUICStpApp* app_;
    UICUtil::CUITraceLog* traceLog_;
};

}  // namespace UICStp
