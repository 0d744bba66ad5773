#include "uickelto2/cuiwinsewing.h"

#include <cmath>
#include <cstring>

#include "fatal/assertionfailed.h"
#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegthing.h"
#include "sewinglookhelpers.h"
#include "uici/cuiparamadapter.h"
#include "uici/imiemapaction.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uickelto2/uikelto2sewlook.h"
#include "uickelto2/cuisewmodelattributeschanged.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmodelattributeschanged.h"
#include "uicsew/cuicsewmodelbalanceffyffxufy.h"
#include "uicsew/cuicsewmodelhaslengthcontrolfeature.h"
#include "uicsew/cuicsewmodelhaspatternnumber.h"
#include "uicsew/cuicsewmodelisdarningstitch.h"
#include "uicsew/cuicsewmodelismanualsegmentfeatureactive.h"
#include "uicsew/cuicsewmodellengthcontrolmode.h"
#include "uicsew/cuicsewmodeltaperingstyles.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmodelhistory.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicsew/sharedmodels.h"
#include "uicsrc/cuicsrcmodelttacalibration.h"
#include "uici/cuiactionaction.h"
#include "uicutil/cuimodelispunchtoolactive.h"
#include "uicutil/cuimodelobservables.h"
#include "uicutil/cuimodelvectorparam.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uicsew/cuicsewmodelstitchlength.h"
#include "uicsew/cuicsewmodelstitchplatealerted.h"
#include "uicutil/cmodelparamtobitmap.h"
#include "uicutil/cuimodelmodifiedpercentage.h"
#include "uif/cuifactionselectvaluefrommodel.h"
#include "uif/cuifvaluedefaultmodel.h"
#include "uicutil/cuifavoritefunction.h"
#include "uif/cuifmultipleselectedpresentationmodel.h"
#include "uif/cuifmultipliedvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuifvaluestatemodel.h"
#include "uif/cuifvaluetoenabledmodel.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifactionselectvaluefrommodel.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiffader.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifincrementedvaluemodel.h"
#include "uif/cuifmaxvaluemodel.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifselectedvaluemodel.h"
#include "uif/cuifvaluevisiblemodel.h"
#include "uif/cuifvaluebutton.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uicutil/cuimodelpointer.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/cuistoragedevicecatalogmodels.h"

namespace UICKelto2 {

namespace {

// A catalog property with its value, as the catalog's filters take it.
MMU::CRcPtr<PARI::CParameter> propertyOf(int32_t number, int32_t value) {
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(number, new PARI::CVariant(value)));
}

}  // namespace

CUIWinSewing::CUIWinSewing(UICSew::CUICSewApp* app) : CUICSewWin(app), CUITableBuilder(kSewTables, this) {
    TQX_CHECK(app != nullptr);
    owner_ = app;
}

CUIWinSewing::~CUIWinSewing() { releaseSharedModels(); }

void CUIWinSewing::releaseWidgets() {
    if (root_ == nullptr) return;
    releaseTree();
    root_ = nullptr;
    releaseSharedModels();
}

UIF::CUIFWidget* CUIWinSewing::widgetNamed(const char* name) const { return tableWidgetNamed(name); }

void CUIWinSewing::buildSewingScreen(peg::PegThing* parent) {
    if (root_ != nullptr) {
        peg::queueRedraw();
        return;
    }
    TQX_CHECK(parent != nullptr);
    root_ = tableWidgetAs<UIF::CUIFPanel>(buildRoot());
    makeSharedModels();
    configureStitchViews(kSewViewRows, kSewViewCount);
    buildTree();
    parent->add(root_, true);
}

void CUIWinSewing::makeSharedModels() {
    for (UIF::CUIFDefaultValueModel*& model : shared_) {
        model = new UIF::CUIFDefaultValueModel();
        model->retain();
    }
    shared_[kDisabledModel]->setEnabled(false);
}

void CUIWinSewing::releaseSharedModels() {
    for (UIF::CUIFDefaultValueModel*& model : shared_) {
        if (model != nullptr) model->release();
        model = nullptr;
    }
}

void CUIWinSewing::configureStitchViews(const SewViewRow* rows, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) applyStitchViewRow(rows[i]);
}

// A named stitch view takes the row's settings: the window's combination snapshot where the row
// asks for it, the stitch colour, the highlight colour, then the fields the row gives.
void CUIWinSewing::applyStitchViewRow(const SewViewRow& row) {
    UICSew::CUICSewStitchView* view = UICSew::CUICSewStitchView::get(row.name);
    if (row.snapshot) {
        TQX_CHECK(control() != nullptr);
        view->setSnapshot(stitchSnapshotCombination());
    }
    view->stitchColor = UIF::CUIFColor(row.stitchColor);
    view->highlightColor = UIF::CUIFColor(row.highlightColor);
    const auto has = [&row](SewViewField field) { return (row.fields & field) != 0; };
    if (has(kViewMode)) view->mode = row.mode;
    if (has(kViewHighlightMode)) view->highlightMode = row.highlightMode;
    if (has(kViewFrameStyle)) view->frameStyle = row.frameStyle;
    if (has(kViewIconMode)) view->iconMode = row.iconMode;
    if (has(kViewHighlightWidth)) view->highlightWidth = row.highlightWidth;
    if (has(kViewPatternRepetitions)) view->patternRepetitions = row.patternRepetitions;
    if (has(kViewCombinationRepeats)) view->combinationRepeats = row.combinationRepeats;
    if (has(kViewCenterOffsetX)) view->centerOffsetX = row.centerOffsetX;
    if (has(kViewCenterOffsetY)) view->centerOffsetY = row.centerOffsetY;
    if (has(kViewInsertionMark)) {
        view->insertionMarkColor = UIF::CUIFColor(row.insertionMarkColor);
        view->insertionMarkOffset = row.insertionMarkOffset;
    }
    if (has(kViewGridColor)) view->gridColor = UIF::CUIFColor(row.gridColor);
    if (has(kViewBalance)) view->balance = true;
    if (has(kViewShowNeedlePosition)) view->showNeedlePosition = true;
    if (has(kViewMultiPatternMoveAware)) view->multiPatternMoveAware = true;
    if (has(kViewScale)) view->mapping.setRangePair(row.scalePixels, row.scaleUnits);
    if (has(kViewZoom)) view->setZoom(row.zoom);
}

UIF::CUIFPresentationModel* CUIWinSewing::modelOf(SewModel model, int32_t arg) {
    switch (model) {
        case SewModel::kAppValue:
            TQX_CHECK(appValueModel() != nullptr);
            return appValueModel();
        case SewModel::kTutorialIsActive:
            TQX_CHECK(control() != nullptr);
            return control()->tutorialIsActiveModel();
        case SewModel::kStitchCategory:
            TQX_CHECK(control() != nullptr);
            return control()->stitchCategoryModel();
        case SewModel::kOwnFader:
            return new UIF::CUIFFader::CModel(nullptr);
        case SewModel::kIDialogOpen:
        case SewModel::kDisabled:
        case SewModel::kPersonalPage:
        case SewModel::kIDialogPage:
        case SewModel::kIDialogPageFlag:
            return shared_[static_cast<int32_t>(model) - static_cast<int32_t>(SewModel::kIDialogOpen)];
        case SewModel::kDebugValue:
        case SewModel::kSelectedParameter:
        case SewModel::kGuideFabric:
        case SewModel::kGuideStep:
        case SewModel::kGuideTechnique:
        case SewModel::kGuideParameter:
        case SewModel::kTtaCalibration:
        case SewModel::kPunchTool:
        case SewModel::kNeedles:
        case SewModel::kStitchPlates:
        case SewModel::kNeedleTypes:
        case SewModel::kNeedleSizes:
            return edgeBarModelOf(model, arg);
        default:
            return idialogModelOf(model, arg);
    }
    return nullptr;
}

// The models of the edge bar's cards.
UIF::CUIFPresentationModel* CUIWinSewing::edgeBarModelOf(SewModel model, int32_t arg) {
    switch (model) {
        case SewModel::kDebugValue:
            return new UIF::CUIFValueVisibleModel(createDebugVisibleModel());
        case SewModel::kSelectedParameter:
            return new UIF::CUIFSelectedValueModel(parameterAdapter(arg), false);
        case SewModel::kTtaCalibration:
            return new UICSrc::CUICSrcModelTTACalibration(appParameters());
        case SewModel::kPunchTool:
            return UICUtil::getIsPunchToolActiveModel(appParameters());
        case SewModel::kNeedles:
            return new UICUtil::CUIModelVectorParam(parameterAdapter(533), parameterAdapter(534),
                                                    "IconNeedleSelectionBig_", "", "needle_");
        case SewModel::kStitchPlates:
            return new UICUtil::CUIModelVectorParam(parameterAdapter(211), parameterAdapter(525),
                                                    "IconNeedleSelectionStitch_plate_", "", "stitch_plate_");
        case SewModel::kNeedleTypes:
            return new UICUtil::CUIModelVectorParam(parameterAdapter(212), parameterAdapter(378), "needle_type_",
                                                    nullptr, nullptr);
        case SewModel::kNeedleSizes:
            return new UICUtil::CUIModelVectorParam(parameterAdapter(379), parameterAdapter(380), nullptr, nullptr,
                                                    nullptr);
        default:
            TQX_CHECK(false);  // the sewing advice window's
            return nullptr;
    }
}

// The models of the i-dialog's pages: the sewing models' shared instances, the sewing
// sub-application's and the snapshot combination's, and new ones made for one widget.
UIF::CUIFPresentationModel* CUIWinSewing::idialogModelOf(SewModel model, int32_t arg) {
    const auto combination = [this]() {
        TQX_CHECK(control() != nullptr && stitchSnapshotCombination() != nullptr);
        return stitchSnapshotCombination();
    };
    switch (model) {
        case SewModel::kHasPatternNumber:
            return UICSew::getHasPatternNumberModel();
        case SewModel::kSewAttributesChanged:
            return UICSew::getAttributesChangedModel();
        case SewModel::kUIAttributesChanged:
            return getUISewAttributesChangedModel();
        case SewModel::kIsDarningStitch:
            return UICSew::getIsDarningStitchModel();
        case SewModel::kTaperingStyles:
            return taperingStylesModel();
        case SewModel::kHasLengthControlFeature:
            TQX_CHECK(hasLengthControlFeatureModel() != nullptr);
            return hasLengthControlFeatureModel();
        case SewModel::kIsManualSegmentFeatureActive:
            TQX_CHECK(isManualSegmentFeatureActiveModel() != nullptr);
            return isManualSegmentFeatureActiveModel();
        case SewModel::kPatternSelectionType:
            TQX_CHECK(control() != nullptr);
            return patternSelectionTypeModel();
        case SewModel::kSelectedPattern:
            return combination()->selectedPatternModel();
        case SewModel::kAllPatternsSelected:
            return combination()->allPatternsSelectedModel();
        case SewModel::kLengthControlMode:
            return createLengthControlModeModel(arg);
        case SewModel::kBalance:
            return createBalanceModel();
        default:
            return selectionModelOf(model, arg);
    }
}

// The models of the pattern selection and the personal memory.
UIF::CUIFPresentationModel* CUIWinSewing::selectionModelOf(SewModel model, int32_t arg) {
    UICSew::CUICSewControl* sewing = control();
    TQX_CHECK(sewing != nullptr);
    switch (model) {
        case SewModel::kBrowsingCatalog:
            return storageDeviceCatalog();
        case SewModel::kPersonalCatalog:
            return personalCatalog();
        case SewModel::kCombinationCatalog:
            return myCombinationCatalog();
        case SewModel::kPatternNumberText:
            return patternNumberTextModel();
        case SewModel::kSnapshotCombination:
            return stitchSnapshotCombination();
        case SewModel::kPatternPosition:
            return stitchSnapshotCombination()->patternPositionModel();
        case SewModel::kHistory:
            return sewing->historyModel();
        case SewModel::kSaveState:
            return sewing->saveStateModel();
        case SewModel::kBrowsingParent:
            return storageDeviceCatalog()->goToParentFolderModel();
        case SewModel::kPersonalParent:
            return personalCatalog()->goToParentFolderModel();
        case SewModel::kPersonalFreeSpace:
            return personalCatalog()->freeSpaceModel();
        case SewModel::kCombinationFreeSpace:
            return myCombinationCatalog()->freeSpaceModel();
        case SewModel::kFilterResult:
            return storageDeviceCatalog()->filterModel(propertyOf(arg / 100, arg % 100));
        case SewModel::kOwnValue:
            return new UIF::CUIFDefaultValueModel();
        default:
            break;
    }
    return combinationModel(model, arg);
}

// The window's own verbs: the sewing control's, the i-dialog's, the edge bar's, then those of
// the pattern selection and of the combination.
UIF::IUIFActionCB* CUIWinSewing::actionOf(int32_t index, const SewAction& a) {
    if (static_cast<int32_t>(a.verb) >= static_cast<int32_t>(SewVerb::kCaptureFocus)) {
        addCombinationAction(a, widgetAt(index));
        return nullptr;
    }
    auto knob = [](float v) { return static_cast<int32_t>(v); };
    switch (a.verb) {
        case SewVerb::kPushFunction:
            TQX_CHECK(actionDelegator() != nullptr);
            return new UICUtil::CUIVFMActionDelegator::CActionPushAction(
                actionDelegator(), knob(a.args[0]),
                new UICI::CUIActionAction(
                    new UIF::CUIFActionSelectValue(parameterAdapter(knob(a.args[1])), a.args[2])));
        case SewVerb::kPopFunction:
            TQX_CHECK(actionDelegator() != nullptr);
            return new UICUtil::CUIVFMActionDelegator::CActionPopAction(actionDelegator(), knob(a.args[0]));
        case SewVerb::kSaveStitchSettings:
            return saveStitchSettingsAction();
        case SewVerb::kResetStitchSettings:
            return resetStitchSettingsAction();
        case SewVerb::kRemovePattern:
            return removePatternAction();
        case SewVerb::kRemoveAllPatterns:
            return removeAllPatternsAction();
        case SewVerb::kKeepBalancedSegments:
            TQX_CHECK(control() != nullptr && stitchSnapshotCombination() != nullptr);
            return stitchSnapshotCombination()->createKeepRecentBalancedSegmentsAction(a.args[0] != 0);
        default:
            return selectionActionOf(a);
    }
}

// The actions of the pattern selection and the personal memory.
UIF::IUIFActionCB* CUIWinSewing::selectionActionOf(const SewAction& a) {
    const auto number = [&a](int32_t i) { return static_cast<int32_t>(a.args[i]); };
    const auto catalog = [&] {
        auto* c = dynamic_cast<UICUtil::CUIStorageDeviceCatalog*>(tableModel(a.model, a.modelArg));
        TQX_CHECK(c != nullptr);
        return c;
    };
    switch (a.verb) {
        case SewVerb::kOpenDevice:
            return catalog()->createOpenDeviceAction(a.text, MMU::CRcPtr<PARI::CParameter>());
        case SewVerb::kSetFilter:
            return catalog()->createSetFilterPropertyAction(propertyOf(number(0), number(1)));
        case SewVerb::kClearFilter:
            return catalog()->createSetFilterPropertyAction(MMU::CRcPtr<PARI::CParameter>());
        case SewVerb::kFolderProperty:
            return catalog()->selectedFolderModel()->createChangeFolderPropertyAction(number(0));
        case SewVerb::kSewControlAction:
            TQX_CHECK(control() != nullptr);
            return control()->createAction(number(0));
        case SewVerb::kEscape:
            return escapeAction();
        case SewVerb::kLoadNewCombination:
            return loadNewCombinationAction();
        default:
            break;
    }
    TQX_CHECK(false);
    return nullptr;
}

UIF::CUIFPresentationModel* CUIWinSewing::combinationModel(SewModel model, int32_t arg) {
    switch (model) {
        case SewModel::kStitchLength:
            return stitchLengthModel();
        case SewModel::kStitchPlateAlerted:
            return UICSew::getStitchPlateAlertedModel();
        default:
            return expressionModel(arg);
    }
}

// A new model over the entry's sub-models, each made afresh.
UIF::CUIFPresentationModel* CUIWinSewing::expressionModel(int32_t index) {
    TQX_CHECK(index >= 0 && index < kSewModelExprCount);
    const SewModelExpr& e = kSewModelExprs[index];
    auto sub = [this](int16_t at) {
        TQX_CHECK(at >= 0 && at < kSewModelExprCount);
        return tableModel(kSewModelExprs[at].model, kSewModelExprs[at].arg);
    };
    switch (e.model) {
        case SewModel::kViewZoom:
            return UICSew::CUICSewStitchView::zoomModelOf(e.text);
        case SewModel::kAnyOf:
            return new UIF::CUIFMultipleSelectedPresentationModel(sub(e.first), sub(e.second));
        case SewModel::kValueState:
            return new UIF::CUIFValueStateModel(asValueModel(sub(e.first)), sub(e.second));
        case SewModel::kNumericText:
            return new UIF::CUIFNumericTextPresentationModel(asValueModel(sub(e.first)), e.text, e.numbers[0]);
        case SewModel::kMultiplied:
            return new UIF::CUIFMultipliedValueModel(asValueModel(sub(e.first)), e.numbers[0]);
        case SewModel::kMaxValue:
            return new UIF::CUIFMaxValueModel(asValueModel(sub(e.first)), e.numbers[0]);
        case SewModel::kSum:
            if (e.second < 0) return new UIF::CUIFIncrementedValueModel(asValueModel(sub(e.first)), e.numbers[0]);
            return new UIF::CUIFIncrementedValueModel(asValueModel(sub(e.first)), asValueModel(sub(e.second)));
        case SewModel::kValueToEnabled:
            return new UIF::CUIFValueToEnabledModel(asValueModel(sub(e.first)), static_cast<int32_t>(e.numbers[0]),
                                                    e.numbers[1]);
        case SewModel::kPointer:
            return new UICUtil::CUIModelPointer(asValueModel(sub(e.first)), e.numbers[0]);
        case SewModel::kObservables:
            return new UICUtil::CUIModelObservables(e.text);
        case SewModel::kActiveFlag:
            return new UIF::CUIFSelectedValueModel(sub(e.first), false);
        case SewModel::kProduct:
            return new UIF::CUIFMultipliedValueModel(asValueModel(sub(e.first)), asValueModel(sub(e.second)));
        case SewModel::kModifiedPercentage:
            return new UICUtil::CUIModelModifiedPercentage(asValueModel(sub(e.first)), false);
        case SewModel::kParamToBitmap:  // over the parameter's number
            return new UICUtil::CModelParamToBitmap(parameterAdapter(kSewModelExprs[e.first].arg), e.text, e.text2);
        default:
            TQX_CHECK(false);
            return nullptr;
    }
}

void CUIWinSewing::addCombinationAction(const SewAction& a, UIF::CUIFWidget* widget) {
    UICSew::CUICSewStitchSnapshotCombination* snapshot = stitchSnapshotCombination();
    auto whole = [](float v) { return static_cast<int32_t>(v); };
    UIF::IUIFActionPosCB* position = nullptr;
    UIF::IUIFActionCB* action = nullptr;
    switch (a.verb) {
        case SewVerb::kCaptureFocus:
            action = UICSew::CUICSewStitchView::get(a.text)->createCaptureFocusAction();
            break;
        case SewVerb::kSelectPattern:
            TQX_CHECK(snapshot != nullptr);
            position = snapshot->createSelectPatternAction();
            break;
        case SewVerb::kMovePattern:
            TQX_CHECK(snapshot != nullptr);
            position = snapshot->createMovePatternAction();
            break;
        case SewVerb::kGestureDelete:
            position = createGestureDeleteAction();
            break;
        case SewVerb::kFavourite:
            action = UICUtil::CUIFavoriteFunction::createRegisterWidgetAction(whole(a.args[0]), widget);
            break;
        case SewVerb::kNoFavourite:
            action = UICUtil::CUIFavoriteFunction::createUnregisterWidgetAction(widget);
            break;
        case SewVerb::kClickSelf: {
            auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget);
            TQX_CHECK(clickable != nullptr);
            action = clickable->createClickAction();
            break;
        }
        case SewVerb::kAddValue: {
            UIF::CUIFValueModel* target = asValueModel(tableModel(a.model, a.modelArg));
            TQX_CHECK(target != nullptr);
            action =
                new UIF::CUIFActionSelectValueFromModel(target, new UIF::CUIFIncrementedValueModel(target, a.args[0]));
            break;
        }
        case SewVerb::kSelectUtility:
            TQX_CHECK(control() != nullptr);
            action = control()->createUtilityAction(whole(a.args[0]));
            break;
        case SewVerb::kReleaseFocus:
            action = UICSew::CUICSewStitchView::get(a.text)->createReleaseFocusAction();
            break;
        case SewVerb::kToDefault: {
            UIF::CUIFValueModel* target = asValueModel(tableModel(a.model, a.modelArg));
            action = new UIF::CUIFActionSelectValueFromModel(target, new UIF::CUIFValueDefaultModel(target, 0));
            break;
        }
        case SewVerb::kPatternTypeIcon:
            action =
                UICSew::CUICSewStitchSnapshot::createSetPatternTypeIconAction(whole(a.args[0]), sewingBitmap(a.text));
            break;
        default:
            TQX_CHECK(false);
            break;
    }
    if (position != nullptr) {
        addTablePositionAction(widget, a.trigger, position);
        return;
    }
    if (action == nullptr) return;  // no favourite functions in this program
    addTableAction(widget, a.trigger, action);
}

}  // namespace UICKelto2
