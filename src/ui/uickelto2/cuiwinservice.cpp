#include "uickelto2/cuiwinservice.h"

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uici/cuiparamadapter.h"
#include "uici/imiemapaction.h"
#include "uickelto2/cuiactioncalibratetouch.h"
#include "uickelto2/cuisubappservice.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uickelto2/uikelto2srclook.h"
#include "uicsrc/cuiactionfilldealerdatafromfile.h"
#include "uicsrc/cuiactionresetservicestitches.h"
#include "uicsrc/cuicsrcmodelstate.h"
#include "uicsrc/cuicsrcptuserconfirmationfactory.h"
#include "uicutil/cuiactionalterparameter.h"
#include "uicutil/cuiactionalterparameterfactory.h"
#include "uicutil/cuiactioneditparameter.h"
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
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifclickable.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifselectedvaluemodel.h"
#include "uif/cuifvaluebutton.h"

namespace UICKelto2 {

namespace {

constexpr const char* kSource = "uickelto2\\defaultconfig\\cuiwinservice";
constexpr uint16_t kHoldsChildren = 0x8000;

bool hasChildRows(int32_t index) { return index + 1 < kSrcNodeCount && kSrcNodes[index + 1].parent == index; }

}  // namespace

CUIWinService::CUIWinService(CUISubAppService* owner)
    : CUICSrcWinService(owner), CUITableTree(kSrcNodes, kSrcNodeCount) {
    TQX_CHECK_AS(owner != nullptr, kSource);
    owner_ = owner;
}

CUIWinService::~CUIWinService() = default;

void CUIWinService::releaseWidgets() {
    if (root_ == nullptr) return;
    root_->invalidate(false);
    // Out of its parent at once; the kit deletes it, and the tree below it, from its queue.
    peg::PegThing::destroy(root_);
    root_ = nullptr;
    forgetTree();
}

UIF::IUIFActionCB* CUIWinService::calibrateTouchAction() const { return owner_->calibrateAction(); }

void CUIWinService::buildWidgets(peg::PegThing* parent) {
    // Without a screen to show it on there is nothing to build.
    if (root_ != nullptr || parent == nullptr) return;
    walkRoot();
    // The menus' navigation once every deck exists, in the tree's order: the card selections,
    // then the page and scroll buttons' items.
    root_ = walkTree(kScrollItems);
    parent->add(root_, true);
}

UIF::CUIFPresentationModel* CUIWinService::modelOf(SrcModel model, int32_t arg, const char* text) {
    switch (model) {
        case SrcModel::kNone:
            return nullptr;
        case SrcModel::kSubMode:
            TQX_CHECK(subModeModel() != nullptr);
            return subModeModel();
        case SrcModel::kActiveSubMode:
            TQX_CHECK(subModeModel() != nullptr);
            return new UIF::CUIFSelectedValueModel(subModeModel(), false);
        case SrcModel::kDebugVisible:
            return createDebugVisibleModel();
        case SrcModel::kSubsystem:
            return new UICUtil::CUIModelIsSubSystemRegistered(text);
        case SrcModel::kParameter:
            return parameterAdapter(arg);
        case SrcModel::kPtOk:
            return ptOkModel();
        case SrcModel::kPtCancel:
            return ptCancelModel();
        case SrcModel::kDeckModel:
            return tableWidgetAs<UIF::CUIFCardDeck>(widgetAt(arg))->model();
        case SrcModel::kOwn:
            return nullptr;  // the widget's own, see ownModelOf
        case SrcModel::kStartStop:
            return startStopModel();
        case SrcModel::kTestState:
            return stateModel();
        case SrcModel::kScriptRunner:
            return scriptRunnerModel();
        case SrcModel::kHoop:
            return hoopModel();
        case SrcModel::kHoopSelected:  // without an embroidery UI, never selected
            return new UIF::CUIFSelectedValueModel(hoopModel(), true);
        case SrcModel::kFootPosition:
            return footControlPositionModel();
        case SrcModel::kFootKickBack:
            return footControlKickBackModel();
        case SrcModel::kKeyState:
            return createFunctionKeyStateModel(arg);
        case SrcModel::kTraceLog:
            return traceLogModel();
        case SrcModel::kFileList:
            return createFileListModel(text);
        case SrcModel::kServiceScripts:
            return serviceScriptsModel();
        case SrcModel::kSelectedScript:
            return serviceScriptsModel()->fileModel(true);
        case SrcModel::kScriptStartStop:
            return serviceScriptsModel()->startStopModel();
        case SrcModel::kStartStep:
            return startStepModel();
        case SrcModel::kDqpDirection:
            return dqpDirectionModel(arg != 0);
        case SrcModel::kObservables:
            return new UICUtil::CUIModelObservables(text);
        case SrcModel::kCatalogue:
            return sewStorageDeviceCatalog();
        case SrcModel::kHoopXSensor:
            return hoopModel()->getModelXSensorDetected();
        case SrcModel::kHoopYSensor:
            return hoopModel()->getModelYSensorDetected();
        case SrcModel::kTtaCalibration:
            return ttaCalibrationModel();
    }
    return nullptr;
}

// The value model a widget made without one holds of its own.
UIF::CUIFValueModel* CUIWinService::ownModelOf(UIF::CUIFWidget* widget) {
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget)) return deck->model();
    if (auto* bar = dynamic_cast<UIF::CUIFBarGraph*>(widget)) return bar->model();
    TQX_CHECK(false);
    return nullptr;
}

// Construction, the container bit, style and help id, the look, the settings and, for a deck,
// its card count.
UIF::CUIFWidget* CUIWinService::makeRow(int32_t index) {
    const SrcNode& n = kSrcNodes[index];
    UIF::CUIFPresentationModel* model = modelOf(n.model, n.modelArg, n.modelText);
    // A bar graph without a model shows a value model of its own.
    if (model == nullptr && n.kind == TableWidgetKind::kBarGraph) model = new UIF::CUIFDefaultValueModel();
    UIF::CUIFWidget* widget = newTableWidget(n.kind, n.x, n.y, n.width, n.height, model, 0, 0);
    auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget);
    if (n.markDefault) tableWidgetAs<UIF::CUIFBarGraph>(widget)->setMarkDefault(true);
    if (hasChildRows(index)) widget->addStatus(kHoldsChildren);
    if (n.style != nullptr) widget->setStyleName(n.style);
    if (n.help != nullptr) widget->setHelpId(n.help);
    applyServiceAspect(widget, n.aspect);
    if (n.hasValue) widget->setIntValue(n.value);
    if (n.repeatMode != 0) {
        auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget);
        TQX_CHECK(clickable != nullptr);
        clickable->setRepeatMode(n.repeatMode);
    }
    if (auto* value = dynamic_cast<UIF::CUIFValueButton*>(widget)) {
        value->setStep(n.step);
        value->setWrap(n.wrap);
        value->setMode(n.valueMode);
    }
    if (n.perStep > 0) {
        auto* list = dynamic_cast<UIF::CUIFList*>(widget);
        TQX_CHECK(list != nullptr);
        list->setItemsPerStep(n.perStep);
    }
    if (deck != nullptr) {
        deck->setSelectionMode(n.selectionMode);
        deck->model()->setMaximum(deck->model()->minimum() + static_cast<float>(n.cards - 1));
        if (n.autoStep > 0) deck->setAutoStep(n.autoStep);
    }
    return widget;
}

// A deck's card, a list's item, else a child of the container.
void CUIWinService::attachRow(UIF::CUIFWidget* parent, int32_t child) { attachTableChild(parent, widgetAt(child)); }

void CUIWinService::bindScrollItem(UIF::CUIFWidget* target, UIF::CUIFWidget* widget, bool back) {
    if (dynamic_cast<UIF::CUIFList*>(target) != nullptr) {
        bindListScrollItem(target, widget, back);
        return;
    }
    auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(target);
    auto* button = dynamic_cast<UIF::CUIFButton*>(widget);
    TQX_CHECK(deck != nullptr && button != nullptr);
    if (back)
        deck->createBackItem(button);
    else
        deck->createForwardItem(button);
}

CUIWinService::Phase CUIWinService::phaseOf(SrcVerb verb) {
    if (verb == SrcVerb::kSelectCard) return kSelections;
    if (verb == SrcVerb::kScrollBack || verb == SrcVerb::kScrollForward) return kScrollItems;
    return kOwnActions;
}

// The model of a setValue or pushValue: the widget's own or a named one.
UIF::CUIFValueModel* CUIWinService::actionModelOf(const SrcAction& a, UIF::CUIFWidget* widget) {
    return a.model == SrcModel::kOwn ? ownModelOf(widget) : asValueModel(modelOf(a.model, a.modelArg, nullptr));
}

// The action a row of the tables makes for its widget; null for an optional one the program
// lacks (the touch calibration before its owner made it, a sound without an audio device).
UIF::IUIFActionCB* CUIWinService::actionOf(const SrcAction& a, UIF::CUIFWidget* widget) {
    UIF::IUIFActionCB* action = nullptr;
    switch (a.verb) {
        case SrcVerb::kSelectCard:
            action = selectCardAction(widgetAt(a.deck), a.arg);
            break;
        case SrcVerb::kSetValue:
            action = new UIF::CUIFActionSelectValue(actionModelOf(a, widget), a.arg);
            break;
        case SrcVerb::kSrcMode:
            action = createSrcModeAction(static_cast<int32_t>(a.arg));
            break;
        case SrcVerb::kExecute:
            action = new UICUtil::CUIActionExecuteCmd(a.text);
            break;
        case SrcVerb::kPtOk:
            action = ptOkAction();
            break;
        case SrcVerb::kPtCancel:
            action = ptCancelAction();
            break;
        case SrcVerb::kScrollBack:
        case SrcVerb::kScrollForward:
            return nullptr;  // bound in the wiring phase
        case SrcVerb::kChangeParam:
            action = new UICUtil::CUIActionChangeParameter(static_cast<int32_t>(a.arg), a.arg2);
            break;
        case SrcVerb::kEditParam:
            action = new UICUtil::CUIActionEditParameter(static_cast<int32_t>(a.arg), static_cast<int32_t>(a.arg2));
            break;
        case SrcVerb::kApplyAndSave:
            action = paramApplyAndSaveAction();
            break;
        case SrcVerb::kClearSettings:
            action = clearSettingsAction();
            break;
        case SrcVerb::kCalibrateTouch:
            return calibrateTouchAction();  // none before the owner made it
        case SrcVerb::kFillDealerData:
            action = new UICSrc::CUIActionFillDealerDataFromFile(a.text);
            break;
        case SrcVerb::kSnapshot:
            action = traceLogModel()->snapshotAction();
            break;
        case SrcVerb::kWriteSnapshot:
            action = traceLogModel()->writeSnapshotAction();
            break;
        case SrcVerb::kPlaySound:
            return UICUtil::CUIAudioOutputDevice::createPlaySoundAction(
                static_cast<uint32_t>(a.arg));  // none without an audio device
        case SrcVerb::kPushParam:
        case SrcVerb::kPushValue:
        case SrcVerb::kPop: {
            UICI::IMIEMapAction* knobs = encoderActionMap();
            TQX_CHECK(knobs != nullptr);
            const auto knob = static_cast<int32_t>(a.arg);
            if (a.verb == SrcVerb::kPop)
                action = knobs->createPopAction(knob);
            else if (a.verb == SrcVerb::kPushParam)
                action = knobs->createPushParamAction(knob, parameterAdapter(a.modelArg), a.arg2, a.arg3);
            else
                action = knobs->createPushValueAction(knob, actionModelOf(a, widget), a.arg2, a.arg3);
            break;
        }
        case SrcVerb::kSrcCommand:
            action = createSrcCommandAction(static_cast<int32_t>(a.arg));
            break;
        case SrcVerb::kResetToFactory:
            action = resetToFactoryAction(static_cast<int32_t>(a.arg));
            break;
        case SrcVerb::kIncrement:
            action = alterParameterFactory()->createIncrementAction(static_cast<int32_t>(a.arg), a.arg2,
                                                                    static_cast<int32_t>(a.arg3), a.arg4);
            break;
        case SrcVerb::kRecordService:
            action = new UICSrc::CUIActionResetServiceStitches();
            break;
    }
    TQX_CHECK(action != nullptr);
    return action;
}

// The sub-application's reset of the scope mask; fatal for a mask it holds none for.
UIF::IUIFActionCB* CUIWinService::resetToFactoryAction(int32_t scopes) const {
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

// The node's actions of the phase.
void CUIWinService::addRowActions(int32_t index, int32_t phase) {
    const SrcNode& n = kSrcNodes[index];
    UIF::CUIFWidget* widget = widgetAt(index);
    for (uint16_t i = n.firstAction; i < n.firstAction + n.actionCount; ++i) {
        const SrcAction& a = kSrcActions[i];
        if (phaseOf(a.verb) != phase) continue;
        if (phase == kScrollItems) {
            // The deck or list binds the button and adds the item as its click action.
            bindScrollItem(widgetAt(a.deck), widget, a.verb == SrcVerb::kScrollBack);
            continue;
        }
        UIF::IUIFActionCB* action = actionOf(a, widget);
        if (action == nullptr) continue;  // an optional action the program lacks
        addTableAction(widget, a.trigger, action);
    }
}

}  // namespace UICKelto2
