#include "uickelto2/cuiwindqp.h"

#include "dqplooks.h"
#include "fatal/assertionfailed.h"
#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegthing.h"
#include "uici/cuiparamadapter.h"
#include "uici/imiemapaction.h"
#include "uickelto2/uikelto2dqplook.h"
#include "uickelto2/uikelto2dqptables.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmodelattributeschanged.h"
#include "uicsew/cuicsewmodelhaspatternnumber.h"
#include "uicsew/cuicsewmodelisdarningstitch.h"
#include "uicsew/cuicsewmodelstitchlength.h"
#include "uicsew/cuicsewmodelstitchplatealerted.h"
#include "uicsew/cuicsewmodelstitchwidth.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicutil/cmodelparamtobitmap.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionsendmsg.h"
#include "uicutil/cuimodelfoot.h"
#include "uicutil/cuimodelispunchtoolactive.h"
#include "uicutil/cuimodelmodifiedpercentage.h"
#include "uicutil/cuimodelobservables.h"
#include "uicutil/cuimodelsymsubmode.h"
#include "uicutil/cuimodelvectorparam.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuiffader.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uif/cuifmultipleselectedpresentationmodel.h"
#include "uif/cuifmultipliedvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifselectedvaluemodel.h"
#include "uif/cuifvaluebutton.h"
#include "uif/cuifvaluestatemodel.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

namespace {

constexpr uint16_t kContainerStatus = 0x8000;
constexpr int32_t kOptionVisibleDisabled = 1;

bool holdsChildren(int32_t index) { return index + 1 < kDqpNodeCount && kDqpNodes[index + 1].parent == index; }

}  // namespace

CUIWinDQP::CUIWinDQP(UICSew::CUICSewApp* subApp) : CUICSewWin(subApp), CUITableTree(kDqpNodes, kDqpNodeCount) {
    TQX_CHECK(subApp != nullptr);
    subApp_ = subApp;
}

CUIWinDQP::~CUIWinDQP() {
    if (foot_ != nullptr) foot_->release();
}

void CUIWinDQP::releaseWidgets() {
    if (root_ == nullptr) return;
    root_->invalidate(false);
    // Out of its parent at once; the kit deletes it, and the tree below it, from its queue.
    peg::PegThing::destroy(root_);
    root_ = nullptr;
    forgetTree();
    if (foot_ != nullptr) foot_->release();
    foot_ = nullptr;
}

void CUIWinDQP::createWidgets(peg::PegThing* parent) {
    if (root_ != nullptr) {
        peg::queueRedraw();
        return;
    }
    TQX_CHECK(parent != nullptr);
    configureStitchView();
    walkRoot();
    // The paging buttons of lists and pages are the late phase, once both ends exist.
    UIF::CUIFWidget* root = walkTree(1);
    root_ = root;
    parent->add(root_, true);
}

// The shared single-pattern view shows the combination's current pattern.
void CUIWinDQP::configureStitchView() {
    UICSew::CUICSewStitchView* view = UICSew::CUICSewStitchView::get("SingleView");
    TQX_CHECK(control() != nullptr);
    view->setSnapshot(stitchSnapshotCombination());
    view->stitchColor = UIF::CUIFColor(250, 250, 250, 0);
    view->frameStyle = 1;
    view->iconMode = 0;
    view->highlightMode = 2;
    view->mode = 5;
    view->centerOffsetY = 76;
    view->patternRepetitions = 10;
    view->showNeedlePosition = true;
    view->highlightWidth = 2;
    view->mapping.setRangePair(54, 9000);
}

UIF::CUIFPresentationModel* CUIWinDQP::modelOf(int32_t expression) {
    if (expression < 0) return nullptr;
    const DqpModelExpr& e = kDqpModels[expression];
    UICSew::CUICSewControl* sewing = control();
    auto needControl = [sewing]() { TQX_CHECK(sewing != nullptr); };
    switch (e.op) {
        case DqpModelOp::kNone:
            return nullptr;
        case DqpModelOp::kApp:
            return appValueModel();
        case DqpModelOp::kTutorial:
            needControl();
            return sewing->tutorialIsActiveModel();
        case DqpModelOp::kCategory:
            needControl();
            return sewing->stitchCategoryModel();
        case DqpModelOp::kBackground: {
            // The skin's background image; none without a factory.
            UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
            return factory != nullptr ? factory->backgroundImageModel() : nullptr;
        }
        case DqpModelOp::kFader:
            return new UIF::CUIFFader::CModel(nullptr);
        case DqpModelOp::kSubMode:
            return subModeModel();
        case DqpModelOp::kSelectionType:
            needControl();
            return patternSelectionTypeModel();
        case DqpModelOp::kStitchWidth:
            return stitchWidthModel();
        case DqpModelOp::kStitchLength:
            return stitchLengthModel();
        case DqpModelOp::kCatalogue:
            needControl();
            return storageDeviceCatalog();
        case DqpModelOp::kAllSelected:
            needControl();
            return stitchSnapshotCombination()->allPatternsSelectedModel();
        case DqpModelOp::kCombination:
            needControl();
            return stitchSnapshotCombination();
        case DqpModelOp::kCurrentPattern:
            needControl();
            return stitchSnapshotCombination()->modelForCurrentValue();
        case DqpModelOp::kRealFoot:
            if (foot_ == nullptr) {
                foot_ = UICUtil::CUIModelFoot::getFootModel();
                foot_->retain();
            }
            return foot_->realFootModel();
        case DqpModelOp::kPlateAlerted:
            return stitchPlateAlertedModel();
        case DqpModelOp::kDarning:
            return isDarningStitchModel();
        case DqpModelOp::kAttributesChanged:
            return attributesChangedModel();
        case DqpModelOp::kHasPatternNumber:
            return hasPatternNumberModel();
        case DqpModelOp::kPunchTool:
            return UICUtil::getIsPunchToolActiveModel(appParameters());
        case DqpModelOp::kDebugVisible:
            return UICI::IUIWinAdapter::createDebugVisibleModel();
        case DqpModelOp::kParam:
            return parameterAdapter(e.param);
        case DqpModelOp::kDeck:
            return tableWidgetAs<UIF::CUIFCardDeck>(widgetAt(e.param))->model();
        case DqpModelOp::kPageText:
            return tableWidgetAs<UIF::CUIFList>(widgetAt(e.param))->pageTextModel();
        case DqpModelOp::kScroll:
            return tableWidgetAs<UIF::CUIFPanel>(widgetAt(e.param))->scrollModel();
        case DqpModelOp::kParamBitmap:
            return new UICUtil::CModelParamToBitmap(parameterAdapter(e.param), e.texts[0], e.texts[1]);
        case DqpModelOp::kPercentage:
            return new UICUtil::CUIModelModifiedPercentage(parameterAdapter(e.param), false);
        case DqpModelOp::kVector:
            return new UICUtil::CUIModelVectorParam(parameterAdapter(e.param), parameterAdapter(e.param2), e.texts[0],
                                                    e.texts[1], e.texts[2]);
        case DqpModelOp::kSelected:
            return new UIF::CUIFSelectedValueModel(modelOf(e.first), false);
        case DqpModelOp::kValueState:
            return new UIF::CUIFValueStateModel(asValueModel(modelOf(e.first)), modelOf(e.second));
        case DqpModelOp::kMultiSelected:
            return new UIF::CUIFMultipleSelectedPresentationModel(modelOf(e.first), modelOf(e.second));
        case DqpModelOp::kMultiplied:
            return new UIF::CUIFMultipliedValueModel(asValueModel(modelOf(e.first)), e.number);
        case DqpModelOp::kNumeric:
            return new UIF::CUIFNumericTextPresentationModel(asValueModel(modelOf(e.first)), e.texts[0], e.number);
        case DqpModelOp::kObservables:
            return new UICUtil::CUIModelObservables(e.texts[0]);
    }
    return nullptr;
}

// Constructs the widget, marks it a container when it gets children and applies its look; then
// the settings after the look, in the tables' order: help id, style name, value, repeat mode,
// options, steps, models.
UIF::CUIFWidget* CUIWinDQP::makeRow(int32_t index) {
    const DqpNode& n = kDqpNodes[index];
    UIF::CUIFPresentationModel* model = modelOf(n.model);
    UIF::CUIFWidget* widget = newTableWidget(n.kind, n.x, n.y, n.width, n.height, model, n.pegId, n.pegStyle);
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget)) {
        deck->model()->setMaximum(deck->model()->minimum() + static_cast<float>(n.cards - 1));
        deck->setSelectionMode(n.selectionMode);
    }
    if (holdsChildren(index)) widget->addStatus(kContainerStatus);
    applyDqpLook(widget, kDqpLookRows[n.look]);
    const auto has = [&n](DqpSetting s) { return (n.settings & s) != 0; };
    if (n.help != nullptr) widget->setHelpId(n.help);
    if (n.style != nullptr) widget->setStyleName(n.style);
    if (has(kDqpNoStyle)) widget->setStyle(0);
    if (has(kDqpValue)) widget->setValue(n.value);
    if (auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget)) {
        if (has(kDqpRepeat)) clickable->setRepeatMode(1);
        if (has(kDqpOption)) clickable->setOption(kOptionVisibleDisabled, true);
        if (n.clickable >= 0) clickable->setEnableModel(modelOf(n.clickable));
    }
    if (auto* button = dynamic_cast<UIF::CUIFValueButton*>(widget)) {
        if (has(kDqpSelect)) button->setSelectValue(n.select);
        if (has(kDqpButtonMode)) button->setMode(n.buttonMode);
        if (has(kDqpClamped)) button->setWrap(false);
        if (has(kDqpStep)) button->setStep(n.step);
    }
    if (auto* bar = dynamic_cast<UIF::CUIFBarGraph*>(widget)) {
        if (has(kDqpMarkDefault)) bar->setMarkDefault(true);
        if (has(kDqpMarker)) bar->setMarkerId(static_cast<uint16_t>(n.marker));
        if (has(kDqpTouch)) bar->setTouchInput(true);
        if (has(kDqpDrawMode)) bar->setDrawMode(true);
    }
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget)) {
        if (has(kDqpAutoStep)) deck->setAutoStep(n.ticks);
        if (has(kDqpAutoStepOnce)) deck->setAutoStepOnce(n.ticks);
    }
    if (auto* list = dynamic_cast<UIF::CUIFList*>(widget)) {
        if (has(kDqpPageText)) list->pageTextModel();
        if (has(kDqpPerStep)) list->setItemsPerStep(n.perStep);
    }
    if (n.page != nullptr) tableWidgetAs<UIF::CUIFHTMLPanel>(widget)->openPage(n.page, true);
    return widget;
}

void CUIWinDQP::attachRow(UIF::CUIFWidget* parent, int32_t child) { attachTableChild(parent, widgetAt(child)); }

// Phase 0 the row's actions; phase 1 the paging buttons of lists and pages.
void CUIWinDQP::addRowActions(int32_t index, int32_t phase) {
    const DqpNode& n = kDqpNodes[index];
    UIF::CUIFWidget* widget = widgetAt(index);
    if (phase == 1) {
        if (n.kind == TableWidgetKind::kList) {
            if (n.backItem >= 0) bindListScrollItem(widget, widgetAt(n.backItem), true);
            if (n.forwardItem >= 0) bindListScrollItem(widget, widgetAt(n.forwardItem), false);
        } else if (n.kind == TableWidgetKind::kHtmlPanel) {
            auto* page = tableWidgetAs<UIF::CUIFHTMLPanel>(widget);
            if (n.backItem >= 0) page->setBackButton(tableWidgetAs<UIF::CUIFButton>(widgetAt(n.backItem)));
            if (n.forwardItem >= 0) page->setForwardButton(tableWidgetAs<UIF::CUIFButton>(widgetAt(n.forwardItem)));
        }
        return;
    }
    for (uint16_t i = n.firstAction; i < n.firstAction + n.actionCount; ++i) {
        const DqpAction& a = kDqpActions[i];
        const auto whole = [&a](int32_t k) { return static_cast<int32_t>(a.args[k]); };
        UICI::IMIEMapAction* knobs = encoderActionMap();
        UIF::IUIFActionCB* action = nullptr;
        switch (a.verb) {
            case DqpVerb::kSelectCard:
                action = selectCardAction(widgetAt(a.deck), a.args[0]);
                break;
            case DqpVerb::kSetValue:
                action = new UIF::CUIFActionSelectValue(asValueModel(modelOf(a.model)), a.args[0]);
                break;
            case DqpVerb::kFader:
                action = tableFader(widgetAt(a.target), a.args);
                break;
            case DqpVerb::kExitFader:
                action = exitFaderAction(tableWidgetAs<UIF::CUIFCardDeck>(widgetAt(a.deck))->model(),
                                         tableFader(widgetAt(a.target), a.args));
                break;
            case DqpVerb::kPushParam:
                TQX_CHECK(knobs != nullptr);
                action = knobs->createPushParamAction(whole(0), parameterAdapter(a.param), a.args[1], a.args[2]);
                break;
            case DqpVerb::kPushValue:
                TQX_CHECK(knobs != nullptr);
                action = knobs->createPushValueAction(whole(0), asValueModel(modelOf(a.model)), a.args[1], a.args[2]);
                break;
            case DqpVerb::kPop:
                TQX_CHECK(knobs != nullptr);
                action = knobs->createPopAction(whole(0));
                break;
            case DqpVerb::kChangeMode:
                TQX_CHECK(modeFactory() != nullptr);
                action = modeFactory()->createChangeMode(whole(0), whole(1));
                break;
            case DqpVerb::kSendMsg:
                action = new UICUtil::CUIActionSendMsg(a.texts[0], a.texts[1]);
                break;
        }
        addTableAction(widget, a.trigger, action);
    }
}

}  // namespace UICKelto2
