#pragma once
// The service sub-application base of the run modes Service and ProductionTest:
// it owns the models and actions of the service screens, runs the current
// sub-mode's service script on a start, step or stop command from the bus,
// selects the service stitch category for the sub-modes that sew, and brings the
// machine back to service idle after a confirmed test. Its product layer adds
// the windows.
#include <cstdint>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "maci/cmsgmacchangesystemmode.h"
#include "pari/paramids.h"
#include "srci/cmsgsrctestuserconfirmed.h"
#include "uici/iuiaction.h"
#include "uici/iuisubapp.h"
#include "uicutil/cuimodelkeystate.h"

namespace UICUtil {
class CUIActionAlterParameterFactory;
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
class CUIActionParamClearSettings;
class CUIActionParamResetAllToFactory;
class CUIModelSYMSubMode;
class CUIVFMActionDelegator;
}  // namespace UICUtil
namespace UICEby {
class CUIActionEbyCalibrate;
}  // namespace UICEby
namespace UICSew {
class CUICSewControl;
}

namespace UICSrc {

class CUICSrcModelDQPDirection;
class CUICSrcModelFootControlKickBack;
class CUICSrcModelFootControlPosition;
class CUICSrcModelPTStatusFactory;
class CUICSrcModelStartStep;
class CUICSrcModelStartStop;
class CUICSrcModelState;
class CUICSrcModelStep;
class CUICSrcModelTTACalibration;
class CUICSrcPTUserConfirmationFactory;
class CUICSrcScriptRunner;

enum : int16_t {
    toChangeSystemMode_CTestModeHandler_Event_id = 31000,
    toUserConfirmed_CTestModeHandler_Event_id = 31001
};

class toChangeSystemMode_CTestModeHandler_Event
    : public OMTypedEvent<toChangeSystemMode_CTestModeHandler_Event, toChangeSystemMode_CTestModeHandler_Event_id> {};
class toUserConfirmed_CTestModeHandler_Event
    : public OMTypedEvent<toUserConfirmed_CTestModeHandler_Event, toUserConfirmed_CTestModeHandler_Event_id> {};

class CUICSrcApp : public UICI::IUISubApp {
public:
    // After a user's confirmation of a test, requests service idle (2, 1) unless
    // a mode change is requested within 150 ms; only while the run mode is
    // Service or ProductionTest.
    class CTestModeHandler : public OMReactive,
                             public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver,
                             public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver,
                             public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender {
    public:
        static constexpr int32_t kConfirmationWindowMs = 150;

        explicit CTestModeHandler(OMThread* thread);
        ~CTestModeHandler() override;

        void onMsgMACChangeSystemMode(const MACI::CMsgMACChangeSystemMode& message) override;
        void onMsgSRCTestUserConfirmed(const SRCI::CMsgSRCTestUserConfirmed& message) override;
        std::string getStateName() const;

    private:
        void requestServiceIdle();

        OMStatechartOf<CTestModeHandler> chart_{this, "CTestModeHandler"};
    };

    static constexpr int32_t kCatalogNodeIndex = PARI::TQX_CATALOG_NODE_INDEX;

    ~CUICSrcApp() override;

    const char* getName() override { return "UISubAppService"; }
    // Creates the test-mode handler, the members (each a thing of the container)
    // and the script runner; the derived class creates the container's things.
    bool create() override;
    void showMainWindow(int32_t runMode, int32_t subMode) override;
    void onMsgSrcCommand(const MSBI::CMsgSrcCommand& message) override;

    // -1 until the main window was shown.
    int32_t shownRunMode() const { return shownRunMode_; }
    int32_t shownSubMode() const { return shownSubMode_; }

    UICUtil::CUIActionParamApplyAndSave* paramApplyAndSaveAction() const { return applyAndSave_; }
    // Not made: the embroidery UI has no calibration action yet.
    UICEby::CUIActionEbyCalibrate* ebyCalibrateAction() const { return ebyCalibrate_; }
    UICUtil::CUIActionParamResetAllToFactory* resetToFactoryAction4() const { return reset4_; }
    UICUtil::CUIActionParamResetAllToFactory* resetToFactoryAction8() const { return reset8_; }
    UICUtil::CUIActionParamResetAllToFactory* resetToFactoryAction16() const { return reset16_; }
    UICUtil::CUIActionParamResetAllToFactory* resetToFactoryAction12() const { return reset12_; }
    UICUtil::CUIActionParamClearSettings* clearSettingsAction() const { return clearSettings_; }
    UICUtil::CUIActionAlterParameterFactory* alterParameterFactory() const { return alterParameter_; }
    UICUtil::CUIActionInvokeSYMModeFactory* invokeSYMModeFactory() const { return invokeMode_; }
    UICSew::CUICSewControl* sewControl() const { return sewControl_; }
    CUICSrcModelDQPDirection* dqpDirectionModel() const { return dqpDirection_; }
    CUICSrcModelDQPDirection* dqpDirection2Model() const { return dqpDirection2_; }
    CUICSrcModelFootControlKickBack* footControlKickBackModel() const { return kickBack_; }
    CUICSrcModelFootControlPosition* footControlPositionModel() const { return footPosition_; }
    CUICSrcModelPTStatusFactory* ptStatusFactory() const { return ptStatus_; }
    CUICSrcModelTTACalibration* ttaCalibrationModel() const { return ttaCalibration_; }
    CUICSrcPTUserConfirmationFactory* ptUserConfirmationFactory() const { return ptConfirmation_; }
    CUICSrcScriptRunner* scriptRunner() const { return scriptRunner_; }
    UICUtil::CUIModelKeyState::CUIModelKeyStateFactory* keyStateFactory() const { return keyStates_; }
    UICUtil::CUIModelSYMSubMode* subModeModel() const { return subModeModel_; }
    UICUtil::CUIVFMActionDelegator* vfmActionDelegator() const { return vfmDelegator_; }
    CUICSrcModelStartStep* startStepModel() const { return startStep_; }
    CUICSrcModelStartStop* startStopModel() const { return startStop_; }
    CUICSrcModelState* stateModel() const { return state_; }
    CUICSrcModelStep* stepModel() const { return step_; }
    CTestModeHandler* testModeHandler() const { return testModeHandler_; }

protected:
    explicit CUICSrcApp(OMThread* thread);

    void terminateChildren() override;

private:
    void selectCategory(int32_t category);

    UICUtil::CUIActionParamApplyAndSave* applyAndSave_ = nullptr;
    UICUtil::CUIActionParamResetAllToFactory* reset4_ = nullptr;
    UICUtil::CUIActionParamResetAllToFactory* reset8_ = nullptr;
    UICUtil::CUIActionParamResetAllToFactory* reset16_ = nullptr;
    UICUtil::CUIActionParamResetAllToFactory* reset12_ = nullptr;
    UICUtil::CUIActionParamClearSettings* clearSettings_ = nullptr;
    CTestModeHandler* testModeHandler_ = nullptr;
    UICUtil::CUIActionAlterParameterFactory* alterParameter_ = nullptr;
    UICEby::CUIActionEbyCalibrate* ebyCalibrate_ = nullptr;
    UICUtil::CUIActionInvokeSYMModeFactory* invokeMode_ = nullptr;
    UICSew::CUICSewControl* sewControl_ = nullptr;
    CUICSrcModelDQPDirection* dqpDirection_ = nullptr;
    CUICSrcModelDQPDirection* dqpDirection2_ = nullptr;
    CUICSrcModelFootControlKickBack* kickBack_ = nullptr;
    CUICSrcModelFootControlPosition* footPosition_ = nullptr;
    CUICSrcModelPTStatusFactory* ptStatus_ = nullptr;
    CUICSrcModelTTACalibration* ttaCalibration_ = nullptr;
    CUICSrcPTUserConfirmationFactory* ptConfirmation_ = nullptr;
    CUICSrcScriptRunner* scriptRunner_ = nullptr;
    UICUtil::CUIModelKeyState::CUIModelKeyStateFactory* keyStates_ = nullptr;
    UICUtil::CUIModelSYMSubMode* subModeModel_ = nullptr;
    UICUtil::CUIVFMActionDelegator* vfmDelegator_ = nullptr;
    CUICSrcModelStartStep* startStep_ = nullptr;
    CUICSrcModelStartStop* startStop_ = nullptr;
    CUICSrcModelState* state_ = nullptr;
    CUICSrcModelStep* step_ = nullptr;
    int32_t shownRunMode_ = -1;
    int32_t shownSubMode_ = -1;
};

}  // namespace UICSrc
