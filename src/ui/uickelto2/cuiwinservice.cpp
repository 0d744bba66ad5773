/*
 * Turns rows of the generated service tables into widgets with their models and actions.
 * buildWidgets hands the parent to the table builder, which gets models from modelOf and actions
 * from actionOf; both switch on an enumerator and either ask the base window or the owner for an
 * object or make a new one. Some models wrap others, named by index in an expression table, so
 * modelOf can be entered again through tableModel. root_ records that a tree exists and blocks a
 * second build until releaseWidgets clears it.
 */
#include "uickelto2/cuiwinservice.h"

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uici/cuiparamadapter.h"
#include "uickelto2/cuiactioncalibratetouch.h"
#include "uickelto2/cuisubappservice.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uicsrc/cuiactionfilldealerdatafromfile.h"
#include "uicsrc/cuiactionresetservicestitches.h"
#include "uicsrc/cuicsrcmodelstate.h"
#include "uicsrc/cuicsrcptuserconfirmationfactory.h"
#include "uicutil/cuiactionalterparameter.h"
#include "uicutil/cuiactionalterparameterfactory.h"
#include "uicutil/cuiactionexecutecmd.h"
#include "uicutil/cuiactionparamapplyandsave.h"
#include "uicutil/cuiactionparamclearsettings.h"
#include "uicutil/cuiactionparamresetalltofactory.h"
#include "uicutil/cuiaudiooutputdevice.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "uicutil/cuimodelissubsystemregistered.h"
#include "uicutil/cuimodelkeystate.h"
#include "uicutil/cuimodelobservables.h"
#include "uicutil/cuimodelsymsubmode.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/cuitracelog.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifmultipliedvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuifselectedvaluemodel.h"

namespace UICKelto2 {

namespace {

constexpr const char* kServiceSource = "uickelto2\\defaultconfig\\cuiwinservice";

}  // namespace

// The builder receives this window while the window is still being constructed, when virtual calls
// would not yet reach the overrides below. The tree is therefore made later, from buildWidgets,
// when owner_ is set as well.
CUIWinService::CUIWinService(CUISubAppService* owner) : CUICSrcWinService(owner), CUITableBuilder(kSrcTables, this) {
    TQX_CHECK_AS(owner != nullptr, kServiceSource);
    owner_ = owner;
}

CUIWinService::~CUIWinService() = default;

void CUIWinService::releaseWidgets() {
    releaseTree();
    // root_ is a bare pointer into the tree just given up; clearing it also lets buildWidgets run
    // again.
    root_ = nullptr;
}

// No null test on owner_ is needed, as the constructor is fatal for a null owner.
UIF::IUIFActionCB* CUIWinService::calibrateTouchAction() const { return owner_->calibrateAction(); }

void CUIWinService::buildWidgets(peg::PegThing* parent) {
    // Without a screen to show it on there is nothing to build.
    if (root_ != nullptr || parent == nullptr) return;
    root_ = buildInto(parent);
}

// The meaning of arg depends on the model: an index into kSrcModelExprs where text() or sub() is
// used, a number handed on for kKeyState, a flag for kDqpDirection. The other cases ignore it.
UIF::CUIFPresentationModel* CUIWinService::modelOf(TableModel model, int32_t arg) {
    // A model with a text has it in its expression.
    const auto text = [arg]() {
        // The check sits in the helper because arg is a table index for some of the models only.
        TQX_CHECK(arg >= 0 && arg < kSrcModelExprCount);
        return kSrcModelExprs[arg].text;
    };
    // The sub-model of an expression: a bar graph's own model, or another expression.
    const auto sub = [this](int32_t at) {
        TQX_CHECK(at >= 0 && at < kSrcModelExprCount);
        // The entry found may itself be an expression, which leads back into modelOf. The chain
        // ends at a model without a sub-model, so the entries must not refer to each other in a
        // circle.
        return asValueModel(tableModel(kSrcModelExprs[at].model, kSrcModelExprs[at].arg));
    };
    switch (model) {
        case TableModel::kSubModeModel:
            TQX_CHECK(subModeModel() != nullptr);
            return subModeModel();
        case TableModel::kActiveSubMode:
            TQX_CHECK(subModeModel() != nullptr);
            // A new wrapper for each request, whereas kSubModeModel passes on the sub-mode model
            // itself.
            return new UIF::CUIFSelectedValueModel(subModeModel(), false);
        case TableModel::kSubsystem:
            return new UICUtil::CUIModelIsSubSystemRegistered(text());
        case TableModel::kPtOk:
            return ptOkModel();
        case TableModel::kPtCancel:
            return ptCancelModel();
        case TableModel::kOwnValue:  // a bar graph's without a model of the tables
            return new UIF::CUIFDefaultValueModel();
        case TableModel::kStartStop:
            return startStopModel();
        case TableModel::kTestState:
            return stateModel();
        case TableModel::kScriptRunner:
            return scriptRunnerModel();
        case TableModel::kSetupHoop:
            return hoopModel();
        case TableModel::kHoopSelected:  // without an embroidery UI, never selected
            return new UIF::CUIFSelectedValueModel(hoopModel(), true);
        case TableModel::kFootPosition:
            return footControlPositionModel();
        case TableModel::kFootKickBack:
            return footControlKickBackModel();
        case TableModel::kKeyState:
            return createFunctionKeyStateModel(arg);
        case TableModel::kTraceLog:
            return traceLogModel();
        case TableModel::kFileList:
            return createFileListModel(text());
        case TableModel::kServiceScripts:
            return serviceScriptsModel();
        case TableModel::kSelectedScript:
            return serviceScriptsModel()->fileModel(true);
        case TableModel::kScriptStartStop:
            return serviceScriptsModel()->startStopModel();
        case TableModel::kStartStep:
            return startStepModel();
        case TableModel::kDqpDirection:
            // Zero gives false and every other value true.
            return dqpDirectionModel(arg != 0);
        case TableModel::kObservables:
            return new UICUtil::CUIModelObservables(text());
        case TableModel::kBrowsingCatalog:
            return sewStorageDeviceCatalog();
        case TableModel::kHoopXSensor:
            return hoopModel()->getModelXSensorDetected();
        case TableModel::kHoopYSensor:
            return hoopModel()->getModelYSensorDetected();
        case TableModel::kTtaCalibration:
            return ttaCalibrationModel();
        case TableModel::kNumericText:
            // Two entries take part: with arg 5 and a first of 2 in entry 5, the model of entry 2
            // supplies the value, while the text and the number come from entry 5.
            return new UIF::CUIFNumericTextPresentationModel(sub(kSrcModelExprs[arg].first), text(),
                                                             kSrcModelExprs[arg].numbers[0]);
        case TableModel::kMultiplied:
            return new UIF::CUIFMultipliedValueModel(sub(kSrcModelExprs[arg].first), kSrcModelExprs[arg].numbers[0]);
        default:
            // A table row that names a model without a case above is fatal.
            TQX_CHECK_AS(false, kServiceSource);
            return nullptr;
    }
}

// Most verbs store their action and run into the null check at the end. The touch calibration and
// the sound return directly, because null is a legal result for them. The widget's index has no
// name since no verb here needs the widget.
UIF::IUIFActionCB* CUIWinService::actionOf(int32_t, const TableAction& a) {
    // The cast cuts towards zero, so an argument of 2.7 becomes 2.
    const auto number = [&a](int32_t i) { return static_cast<int32_t>(a.args[i]); };
    UIF::IUIFActionCB* action = nullptr;
    switch (a.verb) {
        case TableVerb::kSrcMode:
            action = createSrcModeAction(number(0));
            break;
        case TableVerb::kExecute:
            action = new UICUtil::CUIActionExecuteCmd(a.text);
            break;
        case TableVerb::kPtOk:
            action = ptOkAction();
            break;
        case TableVerb::kPtCancel:
            action = ptCancelAction();
            break;
        case TableVerb::kChangeParam:
            action = new UICUtil::CUIActionChangeParameter(number(0), a.args[1]);
            break;
        case TableVerb::kApplyAndSave:
            action = paramApplyAndSaveAction();
            break;
        case TableVerb::kClearSettings:
            action = clearSettingsAction();
            break;
        case TableVerb::kCalibrateTouch:
            return calibrateTouchAction();  // none before the owner made it
        case TableVerb::kFillDealerData:
            action = new UICSrc::CUIActionFillDealerDataFromFile(a.text);
            break;
        case TableVerb::kSnapshot:
            action = traceLogModel()->snapshotAction();
            break;
        case TableVerb::kWriteSnapshot:
            action = traceLogModel()->writeSnapshotAction();
            break;
        case TableVerb::kPlaySound:
            return UICUtil::CUIAudioOutputDevice::createPlaySoundAction(
                static_cast<uint32_t>(a.args[0]));  // none without an audio device
        case TableVerb::kSrcCommand:
            action = createSrcCommandAction(number(0));
            break;
        case TableVerb::kResetToFactory:
            action = resetToFactoryAction(number(0));
            break;
        case TableVerb::kIncrement:
            // Arguments 0 and 2 go in as whole numbers, 1 and 3 unconverted, so a row with this
            // verb has to fill all four.
            action = alterParameterFactory()->createIncrementAction(number(0), a.args[1], number(2), a.args[3]);
            break;
        case TableVerb::kRecordService:
            action = new UICSrc::CUIActionResetServiceStitches();
            break;
        default:
            break;
    }
    // Also catches a verb without a case, which leaves the action null.
    TQX_CHECK(action != nullptr);
    return action;
}

// The sub-application's reset of the scope mask; fatal for a mask it holds none for.
UIF::IUIFActionCB* CUIWinService::resetToFactoryAction(int32_t scopes) const {
    // The mask is compared as a whole, not bit by bit: 12, which is 8 + 4, has a case of its own,
    // while 20, which is 16 + 4, matches none and is fatal.
    switch (scopes) {
        case 4:
            return resetToFactoryAction4();
        case 8:
            return resetToFactoryAction8();
        case 12:
            return resetToFactoryAction12();
        case 16:
            return resetToFactoryAction16();
        default:
            TQX_CHECK(false);
            return nullptr;
    }
}

}  // namespace UICKelto2
