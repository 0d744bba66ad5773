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
#include "uicutil/cuimodelmodifiedpercentage.h"
#include "uicutil/cuimodelobservables.h"
#include "uicutil/cuimodelvectorparam.h"
#include "uicutil/cuimodelvectorparamrecommendedalternative.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/cuistoragedevicecatalogmodels.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uickelto2/uikelto2ebytables.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uickelto2/uikelto2sewlook.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifclickable.h"
#include "uif/cuifactionselectvaluefrommodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiffader.h"
#include "uif/cuifmultipliedvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuifmultipleselectedpresentationmodel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifselectedvaluemodel.h"
#include "uif/cuifvaluestatemodel.h"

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

}  // namespace

CUIWinEmbroidery::CUIWinEmbroidery(UICEby::CUICEbyApp* owner)
    : CUICEbyWinMain(checkedOwner(owner)), CUITableBuilder(kEbyTables, this), owner_(owner) {}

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
    releaseFootModel();
    return *this;
}

void CUIWinEmbroidery::createWidgets(peg::PegThing* manager) {
    if (root_ != nullptr) {
        peg::queueRedraw();
        return;
    }
    if (manager == nullptr) return;  // no screen to show it on
    buildRoot();
    UIF::CUIFWidget* root = buildTree();
    root_ = dynamic_cast<UIF::CUIFPanel*>(root);
    TQX_CHECK_AS(root_ != nullptr, "uickelto2/cuiwinembroidery");
    manager->add(root_, true);
}

UIF::CUIFPresentationModel* CUIWinEmbroidery::modelOf(SewModel model, int32_t arg) {
    // A model with arguments: its numbers (parameter numbers mostly) and texts.
    const auto expr = [arg]() -> const SewModelExpr& {
        TQX_CHECK(arg >= 0 && arg < kEbyModelExprCount);
        return kEbyModelExprs[arg];
    };
    const auto number = [&expr](int32_t i) { return static_cast<int32_t>(expr().numbers[i]); };
    const auto param = [this, &number](int32_t i) { return parameterAdapter(number(i)); };
    UICUtil::CUIStorageDeviceCatalog* catalog = getStorageDeviceCatalog();
    UICEby::CUICEbyCombinedDesign* design = getCombinedDesign();
    UICEby::CUICEbyDrawer* drawer = getDrawer();
    switch (model) {
        case SewModel::kAppValue:
            return getModelValue();
        case SewModel::kTutorialIsActive:
            return getControl() != nullptr ? getControl()->getTutorialIsActiveModel() : nullptr;
        case SewModel::kOwnFader:
            return new UIF::CUIFFader::CModel(new UIF::CUIFDefaultValueModel);
        case SewModel::kEbyControl:
            return getControl();
        case SewModel::kBrowsingCatalog:
            return catalog;
        case SewModel::kBrowsingParent:
            return catalog != nullptr ? catalog->goToParentFolderModel() : nullptr;
        case SewModel::kCatalogFreeSpace:
            return catalog != nullptr ? catalog->freeSpaceModel() : nullptr;
        case SewModel::kDeviceState:
            return catalog != nullptr ? catalog->deviceStateModel(expr().text) : nullptr;
        case SewModel::kFolderNameLookup:
            return catalog != nullptr ? catalog->createFolderNameLookup(expr().text, true) : nullptr;
        case SewModel::kDeviceActive:
            return catalog != nullptr ? new UIF::CUIFSelectedValueModel(catalog->deviceStateModel(expr().text), false)
                                      : nullptr;
        case SewModel::kParamActive:
            return new UIF::CUIFSelectedValueModel(param(0), false);
        case SewModel::kThreadTension: {
            auto* states = new UIF::CUIFMultipleSelectedPresentationModel(param(0), param(1));
            return new UIF::CUIFValueStateModel(param(0), states);
        }
        case SewModel::kModifiedPercentage:
            return new UICUtil::CUIModelModifiedPercentage(param(0), false);
        case SewModel::kParamToBitmap:
            return new UICUtil::CModelParamToBitmap(param(0), expr().text, expr().text2);
        case SewModel::kVectorParam:
            return new UICUtil::CUIModelVectorParam(param(0), param(1), nullptr, nullptr, nullptr);
        case SewModel::kRecommended:
            return new UICUtil::CUIModelVectorParamRecommendedAlternative(param(0), param(1), param(2), param(3),
                                                                          expr().text, "", expr().text2);
        case SewModel::kSetupHoop:
            return getHoopModel();
        case SewModel::kShaper:
            return getShaper();
        case SewModel::kGrid:
            return drawer != nullptr ? drawer->getGridModel() : nullptr;
        case SewModel::kHoopPosMode:
            return design != nullptr ? design->getModelHoopPosMode() : nullptr;
        case SewModel::kObservables:
            return new UICUtil::CUIModelObservables(expr().text);
        case SewModel::kVectorParamBitmaps:
            return new UICUtil::CUIModelVectorParam(param(0), param(1), expr().text, nullptr, nullptr);
        case SewModel::kFillHoop:
        case SewModel::kFitToHoop:
        case SewModel::kMarker:
        case SewModel::kRepeatCount:
        case SewModel::kDistance:
        case SewModel::kRepeatsText:
        case SewModel::kDistanceText:
        case SewModel::kLinkPoint:
            return endlessModel(model, arg);
        case SewModel::kStopLayerMode:
            return design != nullptr ? design->getModelStopLayerMode() : nullptr;
        case SewModel::kStitchingTime:
            return design != nullptr ? design->getModelStitchingTime() : nullptr;
        case SewModel::kDesignExtent:
            return design != nullptr ? design->getModelDesignExtent() : nullptr;
        case SewModel::kSelectedDesignChanged:
            return design != nullptr ? design->getModelSelectedDesignChanged() : nullptr;
        case SewModel::kDrawer:
            return drawer;
        case SewModel::kDrawerZoomIn:
            return drawer != nullptr ? drawer->getZoomInModel(expr().text) : nullptr;
        case SewModel::kDrawerIsPanning:
            return drawer != nullptr ? drawer->getIsPanningModel(expr().text) : nullptr;
        case SewModel::kEditViewValue:
        case SewModel::kEditViewSize:
            if (editViewValue_ == nullptr) {
                auto* value = new UIF::CUIFDefaultValueModel;
                value->setValue(0.0f);
                editViewValue_ = value;
                editViewSize_ = new UIF::CUIFFader::CModel(value);
            }
            return model == SewModel::kEditViewValue ? editViewValue_ : editViewSize_;
        case SewModel::kDesignStack:
            return getModelDesignStackAdd();
        case SewModel::kCanSelectDesign: {
            UICEby::CUICEbyModelDesignStackAdd* stack = getModelDesignStackAdd();
            return stack != nullptr ? stack->createModelCanSelectDesign(number(0)) : nullptr;
        }
        case SewModel::kTotalRemainingStitches:
            return getControl() != nullptr ? getControl()->getTotalRemainingStitchesModel() : nullptr;
        case SewModel::kLayerRemainingStitches:
            return getControl() != nullptr ? getControl()->getLayerRemainingStitchesModel() : nullptr;
        case SewModel::kTotalRemainingTime:
            return getControl() != nullptr ? getControl()->getTotalRemainingStitchingTimeModel() : nullptr;
        case SewModel::kLayerRemainingTime:
            return getControl() != nullptr ? getControl()->getLayerRemainingStitchingTimeModel() : nullptr;
        case SewModel::kRecalculateProgress:
            return getControl() != nullptr ? getControl()->getRecalculateStitchesProgressModel() : nullptr;
        case SewModel::kSkipStitches:
            return getControl() != nullptr ? getControl()->getSkipStitchesModel() : nullptr;
        case SewModel::kResequenceColorLayers:
            return getControl() != nullptr ? getControl()->getResequenceColorLayersModel() : nullptr;
        case SewModel::kAddBastingStitches:
            return getControl() != nullptr ? getControl()->getAddBastingStitchesModel() : nullptr;
        case SewModel::kStopLayerSelector:
            return design != nullptr ? design->getModelStopLayerSelector() : nullptr;
        case SewModel::kBrightColor:
            return design != nullptr ? design->getModelStopLayerSelector()->getModelBrightColor() : nullptr;
        case SewModel::kStopLayerType:
            return design != nullptr ? design->getModelStopLayerSelector()->getModelStopLayerType() : nullptr;
        case SewModel::kThreadBrand:
            return design != nullptr ? design->getModelCurrentStopLayerThreadBrand() : nullptr;
        case SewModel::kThreadCode:
            return design != nullptr ? design->getModelCurrentStopLayerThreadCode() : nullptr;
        case SewModel::kTransformation:
            return design != nullptr ? design->createModelDesignTransformation(number(0), number(1) != 0) : nullptr;
        case SewModel::kTransformationText:
            return design != nullptr
                       ? new UIF::CUIFNumericTextPresentationModel(
                             design->createModelDesignTransformation(number(0), number(1) != 0), expr().text, 1.0f)
                       : nullptr;
        case SewModel::kIncrementKnob:
            return getIncrementKnobActions();
        case SewModel::kCanDelete:
            return design != nullptr ? design->getModelCanDeleteSelectedDesign() : nullptr;
        case SewModel::kCanClone:
            return design != nullptr ? design->getModelCanCloneSelectedDesign() : nullptr;
        case SewModel::kIsLettering:
            return design != nullptr ? design->getModelIsLetteringDesign() : nullptr;
        case SewModel::kHasDesign:
            return design != nullptr ? design->getModelHasDesign() : nullptr;
        case SewModel::kDesignWidth:
            return design != nullptr ? design->getModelDesignWidth() : nullptr;
        case SewModel::kAnyTransformation:
            return design != nullptr ? new UIF::CUIFMultipleSelectedPresentationModel(
                                           design->createModelDesignTransformation(number(0), number(1) != 0),
                                           design->createModelDesignTransformation(number(2), number(3) != 0))
                                     : nullptr;
        case SewModel::kThreadList:
        case SewModel::kThreadText:
        case SewModel::kThreadActive: {
            UICEby::CUICEbyThreadBrand::CThreadList* threads =
                getThreadBrand() != nullptr ? getThreadBrand()->getThreadList() : nullptr;
            if (threads == nullptr) return nullptr;
            if (model == SewModel::kThreadText) return threads->getTextModel();
            if (model == SewModel::kThreadActive) return new UIF::CUIFSelectedValueModel(threads, false);
            return threads;
        }
        case SewModel::kThreadChart:
        case SewModel::kThreadChartFile: {
            UICUtil::CUIModelFileContainer* charts =
                getThreadBrand() != nullptr ? getThreadBrand()->getChartListModel() : nullptr;
            if (charts == nullptr) return nullptr;
            return model == SewModel::kThreadChart ? charts : charts->fileModel(true);
        }
        case SewModel::kNumberText:
            return getDesignNumberTextModel();
        default:
            TQX_CHECK(false);  // a model the tables do not give this family
            return nullptr;
    }
}

// The endless embroidery's models: its own, or a new text over the repeat count or the
// distance, which counts tenths of a millimetre.
UIF::CUIFPresentationModel* CUIWinEmbroidery::endlessModel(SewModel model, int32_t arg) {
    const SewModelExpr* e = arg >= 0 && arg < kEbyModelExprCount ? &kEbyModelExprs[arg] : nullptr;
    UICEby::CUICEbyEndlessEby* endless = getEndlessEby();
    if (endless == nullptr) return nullptr;
    switch (model) {
        case SewModel::kFillHoop:
            return endless->getModelFillHoop();
        case SewModel::kFitToHoop:
            return endless->getModelFitToHoop();
        case SewModel::kMarker:
            return endless->getModelMarker(static_cast<int32_t>(e->numbers[0]));
        case SewModel::kRepeatCount:
            return endless->getModelRepeatCount();
        case SewModel::kDistance:
            return endless->getModelSpacing();
        case SewModel::kRepeatsText:
            return new UIF::CUIFNumericTextPresentationModel(endless->getModelRepeatCount(), e->text, 1.0f);
        case SewModel::kDistanceText:
            return new UIF::CUIFNumericTextPresentationModel(
                new UIF::CUIFMultipliedValueModel(endless->getModelSpacing(), 0.1f), e->text, 0.1f);
        case SewModel::kLinkPoint:
            return endless->getModelLinkPoint(static_cast<int32_t>(e->numbers[0]));
        default:
            return nullptr;
    }
}

UIF::IUIFActionCB* CUIWinEmbroidery::actionOf(int32_t index, const SewAction& a) {
    UIF::CUIFWidget* widget = widgetAt(index);
    const auto number = [&a](int32_t i) { return static_cast<int32_t>(a.args[i]); };
    UICI::IMIEMapAction* knobs = encoderActionMap();
    UICUtil::CUIVFMActionDelegator* functions = getVFMActionDelegator();
    UICEby::CUICEbyDrawer* drawer = getDrawer();
    UICEby::CUICEbyModelDesignStackAdd* stack = getModelDesignStackAdd();
    switch (a.verb) {
        case SewVerb::kSelectStitch:
        case SewVerb::kMoveDesign:
        case SewVerb::kMoveOrPan:
        case SewVerb::kGestureDelete:
        case SewVerb::kSelectBorderRefEndPoint:
        case SewVerb::kGestureView:
            addPositionAction(widget, a);
            return nullptr;
        case SewVerb::kCopyValue: {
            UIF::CUIFValueModel* target = asValueModel(tableModel(a.model, a.modelArg));
            UIF::CUIFValueModel* source = asValueModel(tableModel(a.model2, a.model2Arg));
            return target != nullptr && source != nullptr ? new UIF::CUIFActionSelectValueFromModel(target, source)
                                                          : nullptr;
        }
        case SewVerb::kOpenDevice: {
            UICUtil::CUIStorageDeviceCatalog* catalog = getStorageDeviceCatalog();
            return catalog != nullptr ? catalog->createOpenDeviceAction(a.text, MMU::CRcPtr<PARI::CParameter>())
                                      : nullptr;
        }
        case SewVerb::kSetMode:
            return createActionSetMode(number(0));
        case SewVerb::kEscape:
            return getActionEscape();
        case SewVerb::kStitchOut:
            return getActionStitchOut();
        case SewVerb::kSelectDesignByNumber:
            return getActionSelectDesignByNumber();
        case SewVerb::kPushTransform: {
            UICEby::CUIActionEbyTransformDesign* transform = createActionTransformDesign(number(1));
            return knobs != nullptr && transform != nullptr ? knobs->createPushAction(number(0), transform, a.args[2])
                                                            : nullptr;
        }
        case SewVerb::kPushResetTransformations: {
            UICEby::CUICEbyCombinedDesign* design = getCombinedDesign();
            if (functions == nullptr || design == nullptr) return nullptr;
            return functions->createPushAction(number(0), design->createActionResetTransformations());
        }
        case SewVerb::kPopFunction:
            return functions != nullptr ? functions->createPopAction(number(0)) : nullptr;
        case SewVerb::kInitView:
            return drawer != nullptr ? drawer->createInitViewAction(a.text) : nullptr;
        case SewVerb::kExitView:
            return drawer != nullptr ? drawer->createExitViewAction(a.text) : nullptr;
        case SewVerb::kSelectDesign:
            return stack != nullptr ? stack->createActionSelectDesign(number(0)) : nullptr;
        case SewVerb::kAddDesign:
            return stack != nullptr && getActionAddDesign() != nullptr
                       ? stack->createActionAddDesign(getActionAddDesign())
                       : nullptr;
        case SewVerb::kSendMessage:
            return new UICUtil::CUIActionSendMsg(std::string(a.text), std::string(a.text2 != nullptr ? a.text2 : ""));
        case SewVerb::kOk:
            return getActionOK();
        case SewVerb::kEditDesign:
            return getActionEditDesign();
        case SewVerb::kEndlessFillHoop:
            return getActionEndlessFillHoop();
        case SewVerb::kGoToUserStitch:
            return getActionGoToUserStitch();
        case SewVerb::kSkipStitches:
            return getActionSkipStitches();
        case SewVerb::kUndoSkipStitches:
            return getActionUndoSkipStitches();
        case SewVerb::kPushSkip: {
            auto* action = dynamic_cast<UICI::IUIAction*>(getActionSkipStitches());
            return knobs != nullptr && action != nullptr ? knobs->createPushAction(number(0), action, a.args[1])
                                                         : nullptr;
        }
        case SewVerb::kApplyTransform:
            return UICEby::CUICEbyCombinedDesign::CModelDesignTransformation::createActionApply(number(0) != 0);
        default:
            return designActionOf(index, a);
    }
}

// The actions of the edit tools, colours and files, the set-up screens and the endless embroidery.
UIF::IUIFActionCB* CUIWinEmbroidery::designActionOf(int32_t index, const SewAction& a) {
    const auto number = [&a](int32_t i) { return static_cast<int32_t>(a.args[i]); };
    UICEby::CUICEbyCombinedDesign* design = getCombinedDesign();
    UICEby::CUICEbyEndlessEby* endless = getEndlessEby();
    switch (a.verb) {
        case SewVerb::kChangeStitchSettings:
            return getActionChangeStitchSettings();
        case SewVerb::kCheckOutline:
            return getActionCheckDesignOutline();
        case SewVerb::kCheckCenter:
            return getActionCheckDesignCenter();
        case SewVerb::kCheckTopLeft:
            return getActionCheckDesignTopLeft();
        case SewVerb::kCheckTopRight:
            return getActionCheckDesignTopRight();
        case SewVerb::kCheckBottomLeft:
            return getActionCheckDesignBottomLeft();
        case SewVerb::kCheckBottomRight:
            return getActionCheckDesignBottomRight();
        case SewVerb::kNewDesign:
            return getActionNewDesign();
        case SewVerb::kSaveDesign:
            return getActionSaveDesign();
        case SewVerb::kAppendDesign:
            return getActionAddDesign();
        case SewVerb::kDeleteDesign:
            return getActionDeleteDesign();
        case SewVerb::kCloneSelected:
            return design != nullptr ? design->getActionCloneSelectedDesign() : nullptr;
        case SewVerb::kDeleteSelected:
            return design != nullptr ? design->getActionDeleteSelectedDesign() : nullptr;
        case SewVerb::kMapAllColours: {
            UICEby::CUICEbyThreadBrand* brand = getThreadBrand();
            return brand != nullptr && brand->getThreadList() != nullptr
                       ? brand->getThreadList()->createActionMapAllDesignStopLayers()
                       : nullptr;
        }
        case SewVerb::kClickParent:
            return tableWidgetAs<UIF::CUIFClickable>(widgetAt(kEbyNodes[index].parent))->createClickAction();
        case SewVerb::kPushSetValue: {
            UICUtil::CUIVFMActionDelegator* functions = getVFMActionDelegator();
            UIF::CUIFValueModel* model = asValueModel(tableModel(a.model, a.modelArg));
            if (functions == nullptr || model == nullptr) return nullptr;
            return functions->createPushAction(
                number(0), new UICI::CUIActionAction(new UIF::CUIFActionSelectValue(model, a.args[1])));
        }
        case SewVerb::kInitFillHoop:
            return endless != nullptr ? endless->createActionInitFillHoop() : nullptr;
        case SewVerb::kApplyFillHoop:
            return endless != nullptr ? endless->createActionApplyFillHoop() : nullptr;
        case SewVerb::kSelectLinkPoint:
            return endless != nullptr ? endless->createActionSelectReferenceLinkPoint(number(0)) : nullptr;
        default:
            TQX_CHECK(false);  // a verb the tables do not give this family
            return nullptr;
    }
}

// The position actions take the pointer's place; none without the drawer's.
void CUIWinEmbroidery::addPositionAction(UIF::CUIFWidget* widget, const SewAction& a) {
    UICEby::CUICEbyDrawer* drawer = getDrawer();
    if (a.verb == SewVerb::kGestureView) {
        if (drawer != nullptr) widget->addGestureAction(drawer->createGestureAction(a.text));
        return;
    }
    UIF::IUIFActionPosCB* action = nullptr;
    if (a.verb == SewVerb::kGestureDelete)
        action = createActionGestureDelete();
    else if (a.verb == SewVerb::kSelectBorderRefEndPoint)
        action = drawer != nullptr ? drawer->getSelectBorderRefEndPointAction() : nullptr;
    else if (drawer != nullptr)
        action = a.verb == SewVerb::kSelectStitch ? drawer->createSelectStitchAction()
                 : a.verb == SewVerb::kMoveDesign ? drawer->createMoveDesignAction()
                                                  : drawer->createMoveOrPanAction(a.text);
    if (action != nullptr) addTablePositionAction(widget, a.trigger, action);
}

UIF::CUIFStreamedBitmapProvider* CUIWinEmbroidery::bitmapAt(int32_t index) { return tableBitmap(kEbyTables, index); }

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
