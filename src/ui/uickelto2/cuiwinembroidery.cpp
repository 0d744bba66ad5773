#include "uickelto2/cuiwinembroidery.h"

#include <cstring>

#include "fatal/assertionfailed.h"
#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "uiceby/cuiactionebyadddesign.h"
#include "uiceby/cuiactionebychangestitchsettings.h"
#include "uiceby/cuiactionebycheckdesignbottomleft.h"
#include "uiceby/cuiactionebycheckdesignbottomright.h"
#include "uiceby/cuiactionebycheckdesigncenter.h"
#include "uiceby/cuiactionebycheckdesignoutline.h"
#include "uiceby/cuiactionebycheckdesigntopleft.h"
#include "uiceby/cuiactionebycheckdesigntopright.h"
#include "uiceby/cuiactionebyeditdesign.h"
#include "uiceby/cuiactionebyendlessfillhoop.h"
#include "uiceby/cuiactionebyescape.h"
#include "uiceby/cuiactionebynewdesign.h"
#include "uiceby/cuiactionebyselectdesignbynumber.h"
#include "uiceby/cuiactionebystitchout.h"
#include "uiceby/cuiactionebytransformdesign.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebycontrolmodels.h"
#include "uiceby/cuicebydrawer.h"
#include "uiceby/cuicebyendlesseby.h"
#include "uiceby/cuicebymodeldesignstackadd.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/cuicebymodelincrementknobactions.h"
#include "uiceby/cuicebyshaper.h"
#include "uiceby/cuicebythreadbrand.h"
#include "uici/cuiactionaction.h"
#include "uici/cuiparamadapter.h"
#include "uici/imiemapaction.h"
#include "uicutil/cmodelparamtobitmap.h"
#include "uicutil/cuiactionsendmsg.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "uicutil/cuimodelfoot.h"
#include "uicutil/cuimodelmodifiedpercentage.h"
#include "uicutil/cuimodelobservables.h"
#include "uicutil/cuimodeltext.h"
#include "uicutil/cuimodeltextactions.h"
#include "uicutil/cuimodelvectorparam.h"
#include "uicutil/cuimodelvectorparamrecommendedalternative.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/cuistoragedevicecatalogmodels.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uickelto2/uikelto2ebytables.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uickelto2/uikelto2sewlook.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifactionselectvaluefrommodel.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiffader.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uif/cuifmultipliedvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifmultipleselectedpresentationmodel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifselectedvaluemodel.h"
#include "uif/cuifvaluebutton.h"
#include "uif/cuifvaluestatemodel.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

namespace {

UICEby::CUICEbyApp& checkedOwner(UICEby::CUICEbyApp* owner) {
    TQX_CHECK_AS(owner != nullptr, "uickelto2/cuiwinembroidery");
    return *owner;
}

// The index of the name in a table whose indices `order` lists in the names' order; -1 when
// absent.
template <typename NameOf>
int32_t find(const char* name, const uint16_t* order, int32_t count, NameOf nameOf) {
    if (name == nullptr) return -1;
    int32_t low = 0;
    int32_t high = count - 1;
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const int32_t index = order[middle];
        const int32_t c = std::strcmp(nameOf(index), name);
        if (c == 0) return index;
        if (c < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

constexpr uint16_t kEbyContainerStatus = 0x8000;

}  // namespace

CUIWinEmbroidery::CUIWinEmbroidery(UICEby::CUICEbyApp* owner)
    : CUICEbyWinMain(checkedOwner(owner)), CUITableTree(kEbyNodes, kEbyNodeCount), owner_(owner) {}

CUIWinEmbroidery::~CUIWinEmbroidery() = default;

CUIWinEmbroidery& CUIWinEmbroidery::releaseWidgets() {
    if (root_ == nullptr) return *this;
    root_->invalidate(false);
    UIF::CUIFPanel* root = root_;
    root_ = nullptr;
    forgetTree();
    editViewValue_ = nullptr;
    editViewSize_ = nullptr;
    peg::PegThing::destroy(root);
    if (foot_ != nullptr) {
        foot_->release();
        foot_ = nullptr;
    }
    return *this;
}

void CUIWinEmbroidery::createWidgets(peg::PegThing* manager) {
    if (root_ != nullptr) {
        peg::queueRedraw();
        return;
    }
    if (manager == nullptr) return;  // no screen to show it on
    walkRoot();
    // The navigation phase, once every deck and list exists: the select-card actions, each on
    // the deck's minimum read now, and the lists' scroll items.
    UIF::CUIFWidget* root = walkTree(1);
    root_ = dynamic_cast<UIF::CUIFPanel*>(root);
    TQX_CHECK_AS(root_ != nullptr, "uickelto2/cuiwinembroidery");
    manager->add(root_, true);
}

UIF::CUIFPresentationModel* CUIWinEmbroidery::modelOf(int32_t ref) {
    if (ref < 0) return nullptr;
    const EbyModelRef& m = kEbyModelRefs[ref];
    const auto param = [this](int32_t number) -> UIF::CUIFValueModel* { return parameterAdapter(number); };
    UICUtil::CUIStorageDeviceCatalog* catalog = getStorageDeviceCatalog();
    UICEby::CUICEbyCombinedDesign* design = getCombinedDesign();
    UICEby::CUICEbyDrawer* drawer = getDrawer();
    switch (m.model) {
        case EbyModel::kNone:
            return nullptr;
        case EbyModel::kModelValue:
            return getModelValue();
        case EbyModel::kBackgroundImage: {
            UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
            return factory != nullptr ? factory->backgroundImageModel() : nullptr;
        }
        case EbyModel::kTutorialIsActive:
            return getControl() != nullptr ? getControl()->getTutorialIsActiveModel() : nullptr;
        case EbyModel::kOwnFader:
            return new UIF::CUIFFader::CModel(new UIF::CUIFDefaultValueModel);
        case EbyModel::kControl:
            return getControl();
        case EbyModel::kParam:
            return param(m.numbers[0]);
        case EbyModel::kCatalog:
            return catalog;
        case EbyModel::kGoToParentFolder:
            return catalog != nullptr ? catalog->goToParentFolderModel() : nullptr;
        case EbyModel::kFreeSpace:
            return catalog != nullptr ? catalog->freeSpaceModel() : nullptr;
        case EbyModel::kDeviceState:
            return catalog != nullptr ? catalog->deviceStateModel(m.texts[0]) : nullptr;
        case EbyModel::kFolderNameLookup:
            return catalog != nullptr ? catalog->createFolderNameLookup(m.texts[0], true) : nullptr;
        case EbyModel::kDeviceActive:
            return catalog != nullptr ? new UIF::CUIFSelectedValueModel(catalog->deviceStateModel(m.texts[0]), false)
                                      : nullptr;
        case EbyModel::kParamActive:
            return new UIF::CUIFSelectedValueModel(param(m.numbers[0]), false);
        case EbyModel::kThreadTension: {
            auto* states = new UIF::CUIFMultipleSelectedPresentationModel(param(m.numbers[0]), param(m.numbers[1]));
            return new UIF::CUIFValueStateModel(param(m.numbers[0]), states);
        }
        case EbyModel::kModifiedPercentage:
            return new UICUtil::CUIModelModifiedPercentage(param(m.numbers[0]), false);
        case EbyModel::kParamBitmap:
            return new UICUtil::CModelParamToBitmap(parameterAdapter(m.numbers[0]), m.texts[0], m.texts[1]);
        case EbyModel::kVectorParam:
            return new UICUtil::CUIModelVectorParam(parameterAdapter(m.numbers[0]), parameterAdapter(m.numbers[1]),
                                                    nullptr, nullptr, nullptr);
        case EbyModel::kRecommended:
            return new UICUtil::CUIModelVectorParamRecommendedAlternative(
                parameterAdapter(m.numbers[0]), parameterAdapter(m.numbers[1]), parameterAdapter(m.numbers[2]),
                parameterAdapter(m.numbers[3]), m.texts[0], "", m.texts[1]);
        case EbyModel::kFoot:
            return footModel();
        case EbyModel::kRealFoot:
            return footModel()->realFootModel();
        case EbyModel::kHoop:
            return getHoopModel();
        case EbyModel::kDeck:
            return tableWidgetAs<UIF::CUIFCardDeck>(widgetAt(m.node))->model();
        case EbyModel::kShaper:
            return getShaper();
        case EbyModel::kGrid:
            return drawer != nullptr ? drawer->getGridModel() : nullptr;
        case EbyModel::kHoopPosMode:
            return design != nullptr ? design->getModelHoopPosMode() : nullptr;
        case EbyModel::kDebugVisible:
            return createDebugVisibleModel();
        case EbyModel::kObservables:
            return new UICUtil::CUIModelObservables(m.texts[0]);
        case EbyModel::kVectorParamBitmaps:
            return new UICUtil::CUIModelVectorParam(parameterAdapter(m.numbers[0]), parameterAdapter(m.numbers[1]),
                                                    m.texts[0], nullptr, nullptr);
        case EbyModel::kSmileyFilter:
        case EbyModel::kRecommendedFoot:
        case EbyModel::kFootText: {
            UICUtil::CUIModelFoot* foot = footModel();
            if (m.model == EbyModel::kSmileyFilter) return foot->smileyFilterModel();
            if (m.model == EbyModel::kRecommendedFoot) return foot->recommendedFootModel();
            return foot->textModel();
        }
        case EbyModel::kFillHoop:
        case EbyModel::kFitToHoop:
        case EbyModel::kMarker:
        case EbyModel::kRepeatCount:
        case EbyModel::kDistance:
        case EbyModel::kRepeatsText:
        case EbyModel::kDistanceText:
        case EbyModel::kLinkPoint:
            return endlessModel(m);
        case EbyModel::kStopLayerMode:
            return design != nullptr ? design->getModelStopLayerMode() : nullptr;
        case EbyModel::kStitchingTime:
            return design != nullptr ? design->getModelStitchingTime() : nullptr;
        case EbyModel::kDesignExtent:
            return design != nullptr ? design->getModelDesignExtent() : nullptr;
        case EbyModel::kSelectedDesignChanged:
            return design != nullptr ? design->getModelSelectedDesignChanged() : nullptr;
        case EbyModel::kDrawer:
            return drawer;
        case EbyModel::kDrawerZoomIn:
            return drawer != nullptr ? drawer->getZoomInModel(m.texts[0]) : nullptr;
        case EbyModel::kDrawerIsPanning:
            return drawer != nullptr ? drawer->getIsPanningModel(m.texts[0]) : nullptr;
        case EbyModel::kEditViewValue:
        case EbyModel::kEditViewSize:
            if (editViewValue_ == nullptr) {
                auto* value = new UIF::CUIFDefaultValueModel;
                value->setValue(0.0f);
                editViewValue_ = value;
                editViewSize_ = new UIF::CUIFFader::CModel(value);
            }
            return m.model == EbyModel::kEditViewValue ? editViewValue_ : editViewSize_;
        case EbyModel::kDesignStack:
            return getModelDesignStackAdd();
        case EbyModel::kCanSelectDesign: {
            UICEby::CUICEbyModelDesignStackAdd* stack = getModelDesignStackAdd();
            return stack != nullptr ? stack->createModelCanSelectDesign(m.numbers[0]) : nullptr;
        }
        case EbyModel::kTotalRemainingStitches:
            return getControl() != nullptr ? getControl()->getTotalRemainingStitchesModel() : nullptr;
        case EbyModel::kLayerRemainingStitches:
            return getControl() != nullptr ? getControl()->getLayerRemainingStitchesModel() : nullptr;
        case EbyModel::kTotalRemainingTime:
            return getControl() != nullptr ? getControl()->getTotalRemainingStitchingTimeModel() : nullptr;
        case EbyModel::kLayerRemainingTime:
            return getControl() != nullptr ? getControl()->getLayerRemainingStitchingTimeModel() : nullptr;
        case EbyModel::kRecalculateProgress:
            return getControl() != nullptr ? getControl()->getRecalculateStitchesProgressModel() : nullptr;
        case EbyModel::kSkipStitches:
            return getControl() != nullptr ? getControl()->getSkipStitchesModel() : nullptr;
        case EbyModel::kResequenceColorLayers:
            return getControl() != nullptr ? getControl()->getResequenceColorLayersModel() : nullptr;
        case EbyModel::kAddBastingStitches:
            return getControl() != nullptr ? getControl()->getAddBastingStitchesModel() : nullptr;
        case EbyModel::kStopLayerSelector:
            return design != nullptr ? design->getModelStopLayerSelector() : nullptr;
        case EbyModel::kBrightColor:
            return design != nullptr ? design->getModelStopLayerSelector()->getModelBrightColor() : nullptr;
        case EbyModel::kStopLayerType:
            return design != nullptr ? design->getModelStopLayerSelector()->getModelStopLayerType() : nullptr;
        case EbyModel::kThreadBrand:
            return design != nullptr ? design->getModelCurrentStopLayerThreadBrand() : nullptr;
        case EbyModel::kThreadCode:
            return design != nullptr ? design->getModelCurrentStopLayerThreadCode() : nullptr;
        case EbyModel::kTransformation:
            return design != nullptr ? design->createModelDesignTransformation(m.numbers[0], m.numbers[1] != 0)
                                     : nullptr;
        case EbyModel::kNumericText:
            return design != nullptr
                       ? new UIF::CUIFNumericTextPresentationModel(
                             design->createModelDesignTransformation(m.numbers[0], m.numbers[1] != 0), m.texts[0], 1.0f)
                       : nullptr;
        case EbyModel::kPageText: {
            auto* list = dynamic_cast<UIF::CUIFList*>(widgetAt(m.node));
            TQX_CHECK_AS(list != nullptr, "uickelto2/cuiwinembroidery");
            return list->pageTextModel();
        }
        case EbyModel::kIncrementKnob:
            return getIncrementKnobActions();
        case EbyModel::kCanDelete:
            return design != nullptr ? design->getModelCanDeleteSelectedDesign() : nullptr;
        case EbyModel::kCanClone:
            return design != nullptr ? design->getModelCanCloneSelectedDesign() : nullptr;
        case EbyModel::kIsLettering:
            return design != nullptr ? design->getModelIsLetteringDesign() : nullptr;
        case EbyModel::kHasDesign:
            return design != nullptr ? design->getModelHasDesign() : nullptr;
        case EbyModel::kDesignWidth:
            return design != nullptr ? design->getModelDesignWidth() : nullptr;
        case EbyModel::kAnyTransformation:
            return design != nullptr ? new UIF::CUIFMultipleSelectedPresentationModel(
                                           design->createModelDesignTransformation(m.numbers[0], m.numbers[1] != 0),
                                           design->createModelDesignTransformation(m.numbers[2], m.numbers[3] != 0))
                                     : nullptr;
        case EbyModel::kThreadList:
        case EbyModel::kThreadText:
        case EbyModel::kThreadActive: {
            UICEby::CUICEbyThreadBrand::CThreadList* threads =
                getThreadBrand() != nullptr ? getThreadBrand()->getThreadList() : nullptr;
            if (threads == nullptr) return nullptr;
            if (m.model == EbyModel::kThreadText) return threads->getTextModel();
            if (m.model == EbyModel::kThreadActive) return new UIF::CUIFSelectedValueModel(threads, false);
            return threads;
        }
        case EbyModel::kThreadChart:
        case EbyModel::kThreadChartFile: {
            UICUtil::CUIModelFileContainer* charts =
                getThreadBrand() != nullptr ? getThreadBrand()->getChartListModel() : nullptr;
            if (charts == nullptr) return nullptr;
            return m.model == EbyModel::kThreadChart ? charts : charts->fileModel(true);
        }
        case EbyModel::kNumberText:
            return getDesignNumberTextModel();
    }
    return nullptr;
}

UICUtil::CUIModelFoot* CUIWinEmbroidery::footModel() {
    if (foot_ == nullptr) {
        foot_ = UICUtil::CUIModelFoot::getFootModel();
        foot_->retain();
    }
    return foot_;
}

// The endless embroidery's models: its own, or a new text over the repeat count or the
// distance, which counts tenths of a millimetre.
UIF::CUIFPresentationModel* CUIWinEmbroidery::endlessModel(const EbyModelRef& m) {
    UICEby::CUICEbyEndlessEby* endless = getEndlessEby();
    if (endless == nullptr) return nullptr;
    switch (m.model) {
        case EbyModel::kFillHoop:
            return endless->getModelFillHoop();
        case EbyModel::kFitToHoop:
            return endless->getModelFitToHoop();
        case EbyModel::kMarker:
            return endless->getModelMarker(m.numbers[0]);
        case EbyModel::kRepeatCount:
            return endless->getModelRepeatCount();
        case EbyModel::kDistance:
            return endless->getModelSpacing();
        case EbyModel::kRepeatsText:
            return new UIF::CUIFNumericTextPresentationModel(endless->getModelRepeatCount(), m.texts[0], 1.0f);
        case EbyModel::kDistanceText:
            return new UIF::CUIFNumericTextPresentationModel(
                new UIF::CUIFMultipliedValueModel(endless->getModelSpacing(), 0.1f), m.texts[0], 0.1f);
        case EbyModel::kLinkPoint:
            return endless->getModelLinkPoint(m.numbers[0]);
        default:
            return nullptr;
    }
}

UIF::CUIFWidget* CUIWinEmbroidery::constructWidget(int32_t index) {
    const EbyNode& n = kEbyNodes[index];
    UIF::CUIFPresentationModel* model = modelOf(n.model);
    return newTableWidget(n.kind, n.x, n.y, n.width, n.height, model, n.pegId, n.pegStyle);
}

UIF::CUIFWidget* CUIWinEmbroidery::makeRow(int32_t index) {
    const EbyNode& n = kEbyNodes[index];
    UIF::CUIFWidget* widget = constructWidget(index);
    if (n.container) widget->addStatus(kEbyContainerStatus);
    if (n.help != nullptr) widget->setHelpId(n.help);
    if (n.style != nullptr) widget->setStyleName(n.style);
    applyLook(widget, n.look);
    if (n.hasValue) widget->setIntValue(n.value);
    if (n.settings & kEbyRepeat) tableWidgetAs<UIF::CUIFClickable>(widget)->setRepeatMode(n.repeatMode);
    if (n.settings & kEbyOption)
        tableWidgetAs<UIF::CUIFClickable>(widget)->setOption(static_cast<uint32_t>(n.option), true);
    if (n.settings & kEbyValueMode) tableWidgetAs<UIF::CUIFValueButton>(widget)->setMode(n.valueMode);
    if (auto* list = dynamic_cast<UIF::CUIFList*>(widget)) {
        if (n.settings & kEbyItemsPerStep) list->setItemsPerStep(n.itemsPerStep);
        if (n.settings & kEbyListOption) list->setOption(n.listOption, true);
        if (n.settings & kEbyPageText) list->pageTextModel();
    }
    if (n.settings & kEbyDrawMode) tableWidgetAs<UIF::CUIFBarGraph>(widget)->setDrawMode(n.drawMode != 0);
    if (n.settings & kEbyMarker) tableWidgetAs<UIF::CUIFBarGraph>(widget)->setMarkerId(static_cast<uint16_t>(n.marker));
    if (n.settings & kEbyMarkDefault) tableWidgetAs<UIF::CUIFBarGraph>(widget)->setMarkDefault(true);
    if (n.settings & kEbyTouch) tableWidgetAs<UIF::CUIFBarGraph>(widget)->setTouchInput(true);
    if (n.settings & kEbySelect) tableWidgetAs<UIF::CUIFValueButton>(widget)->setSelectValue(n.select);
    if (n.settings & kEbyStep) tableWidgetAs<UIF::CUIFValueButton>(widget)->setStep(n.step);
    if (n.settings & kEbyWrap) tableWidgetAs<UIF::CUIFValueButton>(widget)->setWrap(n.wrap);
    if (n.settings & kEbyClearStatus) widget->removeStatus(kEbyContainerStatus);
    if (n.settings & kEbyStyleZero) widget->setStyle(0);
    if (n.enable >= 0) tableWidgetAs<UIF::CUIFClickable>(widget)->setEnableModel(modelOf(n.enable));
    if (n.page != nullptr) tableWidgetAs<UIF::CUIFHTMLPanel>(widget)->openPage(n.page, true);
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget)) {
        deck->setSelectionMode(n.selectionMode);
        if (n.settings & kEbyAutoStep) deck->setAutoStep(n.autoStep);
        if (n.settings & kEbyStepOnce) deck->setAutoStepOnce(n.autoStep);
        deck->model()->setMaximum(deck->model()->minimum() + static_cast<float>(n.cards - 1));
    }
    return widget;
}

void CUIWinEmbroidery::attachRow(UIF::CUIFWidget* parent, int32_t child) {
    UIF::CUIFWidget* widget = widgetAt(child);
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(parent))
        deck->addCard(widget);
    else if (auto* list = dynamic_cast<UIF::CUIFList*>(parent);
             list != nullptr && !(kEbyNodes[child].settings & kEbyPlainChild))
        list->addItem(tableWidgetAs<UIF::CUIFActionButton>(widget));
    else
        parent->add(widget, true);
}

void CUIWinEmbroidery::addRowActions(int32_t index, int32_t phase) {
    const bool late = phase == 1;
    const EbyNode& n = kEbyNodes[index];
    UIF::CUIFWidget* widget = widgetAt(index);
    for (uint16_t i = n.firstAction; i < n.firstAction + n.actionCount; ++i) {
        const EbyAction& a = kEbyActions[i];
        const bool navigation = a.verb == EbyVerb::kSelectCard || a.verb == EbyVerb::kScrollBack ||
                                a.verb == EbyVerb::kScrollForward || a.verb == EbyVerb::kHistoryBack ||
                                a.verb == EbyVerb::kHistoryForward;
        if (navigation != late) continue;
        // The position actions take the pointer's place.
        if (a.verb == EbyVerb::kSelectStitch || a.verb == EbyVerb::kMoveDesign || a.verb == EbyVerb::kMoveOrPan ||
            a.verb == EbyVerb::kGestureDelete || a.verb == EbyVerb::kSelectBorderRefEndPoint) {
            UIF::IUIFActionPosCB* action = nullptr;
            UICEby::CUICEbyDrawer* drawer = getDrawer();
            if (a.verb == EbyVerb::kGestureDelete)
                action = createActionGestureDelete();
            else if (a.verb == EbyVerb::kSelectBorderRefEndPoint)
                action = drawer != nullptr ? drawer->getSelectBorderRefEndPointAction() : nullptr;
            else if (drawer != nullptr)
                action = a.verb == EbyVerb::kSelectStitch ? drawer->createSelectStitchAction()
                         : a.verb == EbyVerb::kMoveDesign ? drawer->createMoveDesignAction()
                                                          : drawer->createMoveOrPanAction(a.text);
            if (action == nullptr) continue;
            if (a.trigger == TableTrigger::kPress)
                widget->addPressAction(action);
            else if (a.trigger == TableTrigger::kMove)
                widget->addMoveAction(action);
            else
                widget->addReleaseAction(action);
            continue;
        }
        if (a.verb == EbyVerb::kGesture) {
            if (getDrawer() != nullptr) widget->addGestureAction(getDrawer()->createGestureAction(a.text));
            continue;
        }
        UIF::IUIFActionCB* action = actionOf(index, a);
        if (action == nullptr) continue;            // bound in place, or an accessor without its action
        addTableAction(widget, a.trigger, action);  // click, show, hide or release, as the generator checks
    }
}

UIF::IUIFActionCB* CUIWinEmbroidery::actionOf(int32_t index, const EbyAction& a) {
    UIF::CUIFWidget* widget = widgetAt(index);
    const auto number = [&a](int32_t i) { return static_cast<int32_t>(a.numbers[i]); };
    const auto valueModel = [this](int16_t ref) { return asValueModel(modelOf(ref)); };
    UICI::IMIEMapAction* knobs = encoderActionMap();
    UICUtil::CUIVFMActionDelegator* functions = getVFMActionDelegator();
    UICEby::CUICEbyDrawer* drawer = getDrawer();
    UICEby::CUICEbyModelDesignStackAdd* stack = getModelDesignStackAdd();
    switch (a.verb) {
        case EbyVerb::kSelectCard:
            return selectCardAction(widgetAt(a.node), a.numbers[0]);
        case EbyVerb::kScrollBack:
        case EbyVerb::kScrollForward:
            bindListScrollItem(widgetAt(a.node), widget, a.verb == EbyVerb::kScrollBack);
            return nullptr;
        case EbyVerb::kSetValue: {
            UIF::CUIFValueModel* model = valueModel(a.model);
            return model != nullptr ? new UIF::CUIFActionSelectValue(model, a.numbers[0]) : nullptr;
        }
        case EbyVerb::kCopyValue: {
            UIF::CUIFValueModel* target = valueModel(a.model);
            UIF::CUIFValueModel* source = valueModel(a.model2);
            return target != nullptr && source != nullptr ? new UIF::CUIFActionSelectValueFromModel(target, source)
                                                          : nullptr;
        }
        case EbyVerb::kFader:
            return tableFader(widget, a.numbers);
        case EbyVerb::kExitFader:
            return exitFaderAction(modelOf(a.model), tableFader(widget, a.numbers));
        case EbyVerb::kOpenDevice: {
            UICUtil::CUIStorageDeviceCatalog* catalog = getStorageDeviceCatalog();
            return catalog != nullptr ? catalog->createOpenDeviceAction(a.text, MMU::CRcPtr<PARI::CParameter>())
                                      : nullptr;
        }
        case EbyVerb::kSetMode:
            return createActionSetMode(number(0));
        case EbyVerb::kEscape:
            return getActionEscape();
        case EbyVerb::kStitchOut:
            return getActionStitchOut();
        case EbyVerb::kSelectDesignByNumber:
            return getActionSelectDesignByNumber();
        case EbyVerb::kPushTransform: {
            UICEby::CUIActionEbyTransformDesign* transform = createActionTransformDesign(number(1));
            return knobs != nullptr && transform != nullptr
                       ? knobs->createPushAction(number(0), transform, a.numbers[2])
                       : nullptr;
        }
        case EbyVerb::kPopKnob:
            return knobs != nullptr ? knobs->createPopAction(number(0)) : nullptr;
        case EbyVerb::kPushResetTransformations: {
            UICEby::CUICEbyCombinedDesign* design = getCombinedDesign();
            if (functions == nullptr || design == nullptr) return nullptr;
            return functions->createPushAction(number(0), design->createActionResetTransformations());
        }
        case EbyVerb::kPopFunction:
            return functions != nullptr ? functions->createPopAction(number(0)) : nullptr;
        case EbyVerb::kInitView:
            return drawer != nullptr ? drawer->createInitViewAction(a.text) : nullptr;
        case EbyVerb::kExitView:
            return drawer != nullptr ? drawer->createExitViewAction(a.text) : nullptr;
        case EbyVerb::kSelectDesign:
            return stack != nullptr ? stack->createActionSelectDesign(number(0)) : nullptr;
        case EbyVerb::kAddDesign:
            return stack != nullptr && getActionAddDesign() != nullptr
                       ? stack->createActionAddDesign(getActionAddDesign())
                       : nullptr;
        case EbyVerb::kSendMessage:
            return new UICUtil::CUIActionSendMsg(std::string(a.text), std::string(a.text2 != nullptr ? a.text2 : ""));
        case EbyVerb::kOk:
            return getActionOK();
        case EbyVerb::kEditDesign:
            return getActionEditDesign();
        case EbyVerb::kEndlessFillHoop:
            return getActionEndlessFillHoop();
        case EbyVerb::kGoToUserStitch:
            return getActionGoToUserStitch();
        case EbyVerb::kSkipStitches:
            return getActionSkipStitches();
        case EbyVerb::kUndoSkipStitches:
            return getActionUndoSkipStitches();
        case EbyVerb::kPushSkip: {
            UIF::IUIFActionCB* skip = getActionSkipStitches();
            auto* action = dynamic_cast<UICI::IUIAction*>(skip);
            return knobs != nullptr && action != nullptr ? knobs->createPushAction(number(0), action, a.numbers[1])
                                                         : nullptr;
        }
        case EbyVerb::kPushValue: {
            UIF::CUIFValueModel* model = valueModel(a.model);
            return knobs != nullptr && model != nullptr
                       ? knobs->createPushValueAction(number(0), model, a.numbers[1], a.numbers[2])
                       : nullptr;
        }
        case EbyVerb::kApply:
            return UICEby::CUICEbyCombinedDesign::CModelDesignTransformation::createActionApply(number(0) != 0);
        case EbyVerb::kFreeResources:
            return widget->createFreeResourcesAction(0);
        case EbyVerb::kHistoryBack:
        case EbyVerb::kHistoryForward: {
            auto* page = tableWidgetAs<UIF::CUIFHTMLPanel>(widgetAt(a.node));
            auto* button = tableWidgetAs<UIF::CUIFButton>(widget);
            if (a.verb == EbyVerb::kHistoryBack)
                page->setBackButton(button);
            else
                page->setForwardButton(button);
            return nullptr;
        }
        case EbyVerb::kChangeStitchSettings:
            return getActionChangeStitchSettings();
        case EbyVerb::kCheckOutline:
            return getActionCheckDesignOutline();
        case EbyVerb::kCheckCenter:
            return getActionCheckDesignCenter();
        case EbyVerb::kCheckTopLeft:
            return getActionCheckDesignTopLeft();
        case EbyVerb::kCheckTopRight:
            return getActionCheckDesignTopRight();
        case EbyVerb::kCheckBottomLeft:
            return getActionCheckDesignBottomLeft();
        case EbyVerb::kCheckBottomRight:
            return getActionCheckDesignBottomRight();
        case EbyVerb::kNewDesign:
            return getActionNewDesign();
        case EbyVerb::kSaveDesign:
            return getActionSaveDesign();
        case EbyVerb::kAppendDesign:
            return getActionAddDesign();
        case EbyVerb::kDeleteDesign:
            return getActionDeleteDesign();
        case EbyVerb::kCloneSelected:
            return getCombinedDesign() != nullptr ? getCombinedDesign()->getActionCloneSelectedDesign() : nullptr;
        case EbyVerb::kDeleteSelected:
            return getCombinedDesign() != nullptr ? getCombinedDesign()->getActionDeleteSelectedDesign() : nullptr;
        case EbyVerb::kMapAllColours: {
            UICEby::CUICEbyThreadBrand* brand = getThreadBrand();
            return brand != nullptr && brand->getThreadList() != nullptr
                       ? brand->getThreadList()->createActionMapAllDesignStopLayers()
                       : nullptr;
        }
        case EbyVerb::kClickParent:
            return tableWidgetAs<UIF::CUIFClickable>(widgetAt(kEbyNodes[index].parent))->createClickAction();
        case EbyVerb::kSelectStitch:
        case EbyVerb::kMoveDesign:
        case EbyVerb::kMoveOrPan:
        case EbyVerb::kGesture:
        case EbyVerb::kGestureDelete:
        case EbyVerb::kSelectBorderRefEndPoint:
            break;  // position actions, bound by addRowActions
        default:
            return setupActionOf(index, a);
    }
    return nullptr;
}

// The actions of the set-up screens and the endless embroidery.
UIF::IUIFActionCB* CUIWinEmbroidery::setupActionOf(int32_t index, const EbyAction& a) {
    UIF::CUIFWidget* widget = widgetAt(index);
    const auto number = [&a](int32_t i) { return static_cast<int32_t>(a.numbers[i]); };
    const auto text = [this, &a] {
        auto* t = dynamic_cast<UICUtil::CUIModelText*>(modelOf(a.model));
        TQX_CHECK_AS(t != nullptr, "uickelto2/cuiwinembroidery");
        return t;
    };
    UICI::IMIEMapAction* knobs = encoderActionMap();
    UICEby::CUICEbyEndlessEby* endless = getEndlessEby();
    switch (a.verb) {
        case EbyVerb::kFreeTreeResources:
            return widget->createFreeResourcesAction(1);
        case EbyVerb::kPushParam:
            return knobs != nullptr ? knobs->createPushParamAction(number(0), parameterAdapter(number(1)), a.numbers[2],
                                                                   a.numbers[3])
                                    : nullptr;
        case EbyVerb::kPushScroll:
            return knobs != nullptr
                       ? knobs->createPushValueAction(number(0), tableWidgetAs<UIF::CUIFPanel>(widget)->scrollModel(),
                                                      a.numbers[1], a.numbers[2])
                       : nullptr;
        case EbyVerb::kPushSetValue: {
            UICUtil::CUIVFMActionDelegator* functions = getVFMActionDelegator();
            UIF::CUIFValueModel* model = asValueModel(modelOf(a.model));
            if (functions == nullptr || model == nullptr) return nullptr;
            return functions->createPushAction(
                number(0), new UICI::CUIActionAction(new UIF::CUIFActionSelectValue(model, a.numbers[1])));
        }
        case EbyVerb::kSelectRecommendedFoot:
            return new UICUtil::CUIModelFoot::CActionSelectRecommendedFoot();
        case EbyVerb::kAddText:
            return text()->createAddTextAction(a.text);
        case EbyVerb::kBackSpace:
            return text()->createBackSpaceAction();
        case EbyVerb::kClearText:
            return text()->createClearAction();
        case EbyVerb::kInitFillHoop:
            return endless != nullptr ? endless->createActionInitFillHoop() : nullptr;
        case EbyVerb::kApplyFillHoop:
            return endless != nullptr ? endless->createActionApplyFillHoop() : nullptr;
        case EbyVerb::kSelectLinkPoint:
            return endless != nullptr ? endless->createActionSelectReferenceLinkPoint(number(0)) : nullptr;
        default:
            break;
    }
    return nullptr;
}

UIF::CUIFStreamedBitmapProvider* CUIWinEmbroidery::bitmapAt(int32_t index) {
    if (index < 0 || index >= kEbyBitmapCount) return nullptr;
    UIF::CUIFLoadableBitmapProvider* provider = UIF::getStreamedBitmap(kEbyBitmapNames[index]);
    if (!kEbyBitmapOpaque[index]) provider->setTransparentColor(255, 255, 255);
    return provider;
}

int32_t CUIWinEmbroidery::bitmapIndex(const char* name) {
    return find(name, kEbyBitmapByName, kEbyBitmapCount, [](int32_t i) { return kEbyBitmapNames[i]; });
}

UIF::CUIFStreamedBitmapProvider* CUIWinEmbroidery::bitmap(const char* name) { return bitmapAt(bitmapIndex(name)); }

int32_t CUIWinEmbroidery::lookIndex(const char* name) {
    return find(name, kEbyLookByName, kEbyLookCount, [](int32_t i) { return kEbyLookRows[i].name; });
}

void CUIWinEmbroidery::applyLook(UIF::CUIFWidget* widget, int32_t look) {
    TQX_CHECK(widget != nullptr && look >= 0 && look < kEbyLookCount);
    UICKelto2::applyLook(widget, kEbyLookItems, kEbyLookRows[look], bitmapAt);
}

}  // namespace UICKelto2
