/*
 * Builds the sewing screen from its generated tables and supplies the models and actions the rows
 * ask for. A model request enters at modelOf and goes on to edgeBarModelOf or down the chain
 * idialogModelOf, selectionModelOf, combinationModel and expressionModel, where each step answers
 * its own models and passes on the rest. Actions enter at actionOf and go on to selectionActionOf
 * or to addCombinationAction, which attaches the action itself. The models in shared_ have to
 * exist before the tree's rows are built, and the window keeps references to them until the tree
 * is released or the window is destroyed.
 */
#include "uickelto2/cuiwinsewing.h"

#include <cmath>
#include <cstring>

#include "fatal/assertionfailed.h"
#include "pari/paramids.h"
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
    // Each call makes a new parameter around a new variant, so two filters with the same number
    // and value do not share an object.
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(number, new PARI::CVariant(value)));
}

}  // namespace

CUIWinSewing::CUIWinSewing(UICSew::CUICSewApp* app) : CUICSewWin(app), CUITableBuilder(kSewTables, this) {
    TQX_CHECK(app != nullptr);
    owner_ = app;
}

// Once releaseWidgets has run, the slots are null and no reference is given back twice.
CUIWinSewing::~CUIWinSewing() { releaseSharedModels(); }

void CUIWinSewing::releaseWidgets() {
    if (root_ == nullptr) return;
    // The tree goes before the shared models, so the window's references keep them alive while the
    // widgets are taken down.
    releaseTree();
    root_ = nullptr;
    releaseSharedModels();
}

UIF::CUIFWidget* CUIWinSewing::widgetNamed(const char* name) const { return tableWidgetNamed(name); }

void CUIWinSewing::buildSewingScreen(peg::PegThing* parent) {
    // While a tree exists, the call comes down to a redraw; the parent is not looked at and may
    // then be null.
    if (root_ != nullptr) {
        peg::queueRedraw();
        return;
    }
    TQX_CHECK(parent != nullptr);
    // The root is made apart from the rest, so that the shared models and the stitch view settings
    // can be put in place before buildTree.
    root_ = tableWidgetAs<UIF::CUIFPanel>(buildRoot());
    // Has to come before buildTree, because modelOf hands out the entries of shared_ to the rows.
    makeSharedModels();
    configureStitchViews(kSewViewRows, kSewViewCount);
    buildTree();
    // Drawn once, with whatever else is pending, when the queue is next dry.
    parent->add(root_, false);
    root_->invalidate(false);
}

void CUIWinSewing::makeSharedModels() {
    for (UIF::CUIFDefaultValueModel*& model : shared_) {
        // Overwrites the slot without releasing what it held, so a release must lie between two
        // calls. The test of root_ in buildSewingScreen and the release in releaseWidgets see to
        // that.
        model = new UIF::CUIFDefaultValueModel();
        // The window's own reference keeps the model alive when a widget using it lets go, since
        // other rows may still be given the same model.
        model->retain();
    }
    // Of the shared models this one alone starts out disabled; the others keep the state their
    // constructor gives them.
    shared_[kDisabledModel]->setEnabled(false);
}

void CUIWinSewing::releaseSharedModels() {
    for (UIF::CUIFDefaultValueModel*& model : shared_) {
        // Gives back the window's reference only; a model that something else still retains lives
        // on.
        if (model != nullptr) model->release();
        // The loop variable is a reference to the slot, so this clears the array itself and a
        // further call finds nothing to release.
        model = nullptr;
    }
}

void CUIWinSewing::configureStitchViews(const SewViewRow* rows, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) applyStitchViewRow(rows[i]);
}

// A named stitch view takes the row's settings: the window's combination snapshot where the row
// asks for it, the stitch colour, the highlight colour, then the fields the row gives.
void CUIWinSewing::applyStitchViewRow(const SewViewRow& row) {
    // The focus verbs in addCombinationAction find their view with the same lookup, so their text
    // has to equal row.name to reach the view set up here.
    UICSew::CUICSewStitchView* view = UICSew::CUICSewStitchView::get(row.name);
    if (row.snapshot) {
        // Only rows that ask for the snapshot need the sewing control; the others can be applied
        // without one.
        TQX_CHECK(control() != nullptr);
        view->setSnapshot(stitchSnapshotCombination());
    }
    // The two colours have no bit in row.fields and are set for every row, so each row must give
    // both.
    view->stitchColor = UIF::CUIFColor(row.stitchColor);
    view->highlightColor = UIF::CUIFColor(row.highlightColor);
    // The bit tells a field that was given as 0 from one that was not given. With fields of
    // kViewMode | kViewZoom, the mode and the zoom are set and the view keeps its present values
    // for the other optional fields.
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
    // One bit covers both the colour and the offset, so a row that gives one has to give the
    // other.
    if (has(kViewInsertionMark)) {
        view->insertionMarkColor = UIF::CUIFColor(row.insertionMarkColor);
        view->insertionMarkOffset = row.insertionMarkOffset;
    }
    if (has(kViewGridColor)) view->gridColor = UIF::CUIFColor(row.gridColor);
    // For this flag and the next two the bit is itself the value: a row can switch them on, but
    // leaving the bit out does not switch them off.
    if (has(kViewBalance)) view->balance = true;
    if (has(kViewShowNeedlePosition)) view->showNeedlePosition = true;
    if (has(kViewMultiPatternMoveAware)) view->multiPatternMoveAware = true;
    // The two numbers form one ratio and are set together under a single bit.
    if (has(kViewScale)) view->mapping.setRangePair(row.scalePixels, row.scaleUnits);
    if (has(kViewZoom)) view->setZoom(row.zoom);
    if (has(kViewFitTop)) view->fitTop = row.fitTop;
    if (has(kViewFitBottom)) view->fitBottom = row.fitBottom;
}

UIF::CUIFPresentationModel* CUIWinSewing::modelOf(TableModel model, int32_t arg) {
    switch (model) {
        case TableModel::kAppValue:
            TQX_CHECK(appValueModel() != nullptr);
            return appValueModel();
        case TableModel::kTutorialIsActive:
            TQX_CHECK(control() != nullptr);
            return control()->tutorialIsActiveModel();
        case TableModel::kStitchCategory:
            TQX_CHECK(control() != nullptr);
            return control()->stitchCategoryModel();
        case TableModel::kOwnFader:
            // New for each request, so faders do not share their state through it.
            return new UIF::CUIFFader::CModel(nullptr);
        case TableModel::kIDialogOpen:
        case TableModel::kDisabled:
        case TableModel::kPersonalPage:
        case TableModel::kIDialogPage:
        case TableModel::kIDialogPageFlag:
            // The enumerator's distance from kIDialogOpen is the slot: kIDialogOpen gives 0, and
            // the enumerator right after it gives 1. These five enumerators must stay next to each
            // other and in the order of the slots in shared_; moving one would hand rows the wrong
            // model.
            return shared_[static_cast<int32_t>(model) - static_cast<int32_t>(TableModel::kIDialogOpen)];
        case TableModel::kDebugValue:
        case TableModel::kSelectedParameter:
        case TableModel::kGuideFabric:
        case TableModel::kGuideStep:
        case TableModel::kGuideTechnique:
        case TableModel::kGuideParameter:
        case TableModel::kTtaCalibration:
        case TableModel::kPunchTool:
        case TableModel::kNeedles:
        case TableModel::kStitchPlates:
        case TableModel::kNeedleTypes:
        case TableModel::kNeedleSizes:
            // A model added to edgeBarModelOf must be listed here too. Otherwise it goes down the
            // other chain and ends in expressionModel, which would take its arg for a table index.
            return edgeBarModelOf(model, arg);
        default:
            return idialogModelOf(model, arg);
    }
    return nullptr;
}

// The models of the edge bar's cards.
UIF::CUIFPresentationModel* CUIWinSewing::edgeBarModelOf(TableModel model, int32_t arg) {
    switch (model) {
        case TableModel::kDebugValue:
            return new UIF::CUIFValueVisibleModel(createDebugVisibleModel());
        case TableModel::kSelectedParameter:
            // Here arg is the number of the parameter whose adapter is wrapped, not a table index.
            return new UIF::CUIFSelectedValueModel(parameterAdapter(arg), false);
        case TableModel::kTtaCalibration:
            return new UICSrc::CUICSrcModelTTACalibration(appParameters());
        case TableModel::kPunchTool:
            return UICUtil::getIsPunchToolActiveModel(appParameters());
        case TableModel::kNeedles:
            // Two parameters feed this model, the list of names to choose from and the name now
            // chosen. The three models after it are put together the same way, each with its own
            // pair.
            return new UICUtil::CUIModelVectorParam(parameterAdapter(PARI::TQX_NEEDLE_AVAILABLE_NAMES),
                                                    parameterAdapter(PARI::TQX_NEEDLE_NAME), "IconNeedleSelectionBig_",
                                                    "", "needle_");
        case TableModel::kStitchPlates:
            return new UICUtil::CUIModelVectorParam(parameterAdapter(PARI::TQX_STITCH_PLATE_AVAILABLE_NAMES),
                                                    parameterAdapter(PARI::TQX_STITCH_PLATE_NAME),
                                                    "IconNeedleSelectionStitch_plate_", "", "stitch_plate_");
        case TableModel::kNeedleTypes:
            return new UICUtil::CUIModelVectorParam(parameterAdapter(PARI::TQX_NEEDLE_TYPES),
                                                    parameterAdapter(PARI::TQX_NEEDLE_TYPE_CURRENT), "needle_type_",
                                                    nullptr, nullptr);
        case TableModel::kNeedleSizes:
            return new UICUtil::CUIModelVectorParam(parameterAdapter(PARI::TQX_NEEDLE_TYPE_SIZES),
                                                    parameterAdapter(PARI::TQX_NEEDLE_TYPE_SIZE_CURRENT), nullptr,
                                                    nullptr, nullptr);
        default:
            TQX_CHECK(false);  // the sewing advice window's
            return nullptr;
    }
}

// The models of the i-dialog's pages: the sewing models' shared instances, the sewing
// sub-application's and the snapshot combination's, and new ones made for one widget.
UIF::CUIFPresentationModel* CUIWinSewing::idialogModelOf(TableModel model, int32_t arg) {
    // The checks run when a case calls this, so models that do not come from the combination can
    // be had without it.
    const auto combination = [this]() {
        TQX_CHECK(control() != nullptr && stitchSnapshotCombination() != nullptr);
        return stitchSnapshotCombination();
    };
    switch (model) {
        case TableModel::kHasPatternNumber:
            return UICSew::getHasPatternNumberModel();
        case TableModel::kSewAttributesChanged:
            return UICSew::getAttributesChangedModel();
        case TableModel::kUIAttributesChanged:
            return getUISewAttributesChangedModel();
        case TableModel::kIsDarningStitch:
            return UICSew::getIsDarningStitchModel();
        case TableModel::kTaperingStyles:
            return taperingStylesModel();
        case TableModel::kHasLengthControlFeature:
            // A missing model stops the build at the row that asks for it, before a null can reach
            // a widget.
            TQX_CHECK(hasLengthControlFeatureModel() != nullptr);
            return hasLengthControlFeatureModel();
        case TableModel::kIsManualSegmentFeatureActive:
            TQX_CHECK(isManualSegmentFeatureActiveModel() != nullptr);
            return isManualSegmentFeatureActiveModel();
        case TableModel::kPatternSelectionType:
            TQX_CHECK(control() != nullptr);
            return patternSelectionTypeModel();
        case TableModel::kSelectedPattern:
            return combination()->selectedPatternModel();
        case TableModel::kAllPatternsSelected:
            return combination()->allPatternsSelectedModel();
        case TableModel::kLengthControlMode:
            // arg goes to the base window's maker unchanged; it is not an index here.
            return createLengthControlModeModel(arg);
        case TableModel::kBalance:
            return createBalanceModel();
        default:
            return selectionModelOf(model, arg);
    }
}

// The models of the pattern selection and the personal memory.
UIF::CUIFPresentationModel* CUIWinSewing::selectionModelOf(TableModel model, int32_t arg) {
    UICSew::CUICSewControl* sewing = control();
    // Applies to all models further down the chain as well, expressions included, since they are
    // reached through this method.
    TQX_CHECK(sewing != nullptr);
    switch (model) {
        case TableModel::kBrowsingCatalog:
            return storageDeviceCatalog();
        case TableModel::kPersonalCatalog:
            return personalCatalog();
        case TableModel::kCombinationCatalog:
            return myCombinationCatalog();
        case TableModel::kPatternNumberText:
            return patternNumberTextModel();
        case TableModel::kSnapshotCombination:
            return stitchSnapshotCombination();
        case TableModel::kPatternPosition:
            return stitchSnapshotCombination()->patternPositionModel();
        case TableModel::kHistory:
            return sewing->historyModel();
        case TableModel::kSaveState:
            return sewing->saveStateModel();
        case TableModel::kBrowsingParent:
            return storageDeviceCatalog()->goToParentFolderModel();
        case TableModel::kPersonalParent:
            return personalCatalog()->goToParentFolderModel();
        case TableModel::kPersonalFreeSpace:
            return personalCatalog()->freeSpaceModel();
        case TableModel::kCombinationFreeSpace:
            return myCombinationCatalog()->freeSpaceModel();
        case TableModel::kFilterResult:
            // arg packs two numbers, the property times 100 plus its value: 1203 stands for
            // property 12 with value 3. A value must therefore lie between 0 and 99; 100 would
            // carry over into the property.
            return storageDeviceCatalog()->filterModel(propertyOf(arg / 100, arg % 100));
        case TableModel::kOwnValue:
            // A separate model for each row that asks, in contrast to those in shared_, which
            // several rows can use together.
            return new UIF::CUIFDefaultValueModel();
        default:
            break;
    }
    return combinationModel(model, arg);
}

// The window's own verbs: the sewing control's, the i-dialog's, the edge bar's, then those of
// the pattern selection and of the combination.
UIF::IUIFActionCB* CUIWinSewing::actionOf(int32_t index, const TableAction& a) {
    // The order of the enumerators decides: verbs from kCaptureFocus on are attached by
    // addCombinationAction, which can also handle actions that take a position. Returning null
    // leaves the builder nothing to attach. A new verb belongs before or after kCaptureFocus
    // according to which way it is handled.
    if (static_cast<int32_t>(a.verb) >= static_cast<int32_t>(TableVerb::kCaptureFocus)) {
        addCombinationAction(a, widgetAt(index));
        return nullptr;
    }
    auto knob = [](float v) { return static_cast<int32_t>(v); };
    switch (a.verb) {
        case TableVerb::kPushFunction:
            TQX_CHECK(actionDelegator() != nullptr);
            // With arguments 3, 120 and 1, the delegator is given the number 3 and an action that
            // selects the value 1 on the adapter of parameter 120. The select action is wrapped
            // once more because the push takes it in that form.
            return new UICUtil::CUIVFMActionDelegator::CActionPushAction(
                actionDelegator(), knob(a.args[0]),
                new UICI::CUIActionAction(
                    new UIF::CUIFActionSelectValue(parameterAdapter(knob(a.args[1])), a.args[2])));
        case TableVerb::kPopFunction:
            TQX_CHECK(actionDelegator() != nullptr);
            return new UICUtil::CUIVFMActionDelegator::CActionPopAction(actionDelegator(), knob(a.args[0]));
        case TableVerb::kSaveStitchSettings:
            return saveStitchSettingsAction();
        case TableVerb::kResetStitchSettings:
            return resetStitchSettingsAction();
        case TableVerb::kRemovePattern:
            return removePatternAction();
        case TableVerb::kRemoveAllPatterns:
            return removeAllPatternsAction();
        case TableVerb::kKeepBalancedSegments:
            TQX_CHECK(control() != nullptr && stitchSnapshotCombination() != nullptr);
            // The argument is used as a flag: 0 gives false, every other value true.
            return stitchSnapshotCombination()->createKeepRecentBalancedSegmentsAction(a.args[0] != 0);
        default:
            return selectionActionOf(a);
    }
}

// The actions of the pattern selection and the personal memory.
UIF::IUIFActionCB* CUIWinSewing::selectionActionOf(const TableAction& a) {
    const auto number = [&a](int32_t i) { return static_cast<int32_t>(a.args[i]); };
    // Looks the model up only when a verb calls it, so verbs without a catalog need not name a
    // model in their row.
    const auto catalog = [&] {
        auto* c = dynamic_cast<UICUtil::CUIStorageDeviceCatalog*>(tableModel(a.model, a.modelArg));
        // The row's model must be a storage catalog; a missing model and one of another class both
        // give null from the cast and are fatal.
        TQX_CHECK(c != nullptr);
        return c;
    };
    switch (a.verb) {
        case TableVerb::kOpenDevice:
            // The empty pointer means that no parameter goes along with the device.
            return catalog()->createOpenDeviceAction(a.text, MMU::CRcPtr<PARI::CParameter>());
        case TableVerb::kSetFilter:
            // Property and value come as two arguments of the row here, not packed into one number
            // as for kFilterResult.
            return catalog()->createSetFilterPropertyAction(propertyOf(number(0), number(1)));
        case TableVerb::kClearFilter:
            // Clearing is the same action as setting, with an empty pointer in place of the
            // property.
            return catalog()->createSetFilterPropertyAction(MMU::CRcPtr<PARI::CParameter>());
        case TableVerb::kFolderProperty:
            return catalog()->selectedFolderModel()->createChangeFolderPropertyAction(number(0));
        case TableVerb::kSewControlAction:
            TQX_CHECK(control() != nullptr);
            return control()->createAction(number(0));
        case TableVerb::kEscape:
            return escapeAction();
        case TableVerb::kLoadNewCombination:
            return loadNewCombinationAction();
        default:
            break;
    }
    // Each case above returns, so only a verb without a case gets here.
    TQX_CHECK(false);
    return nullptr;
}

UIF::CUIFPresentationModel* CUIWinSewing::combinationModel(TableModel model, int32_t arg) {
    switch (model) {
        case TableModel::kStitchLength:
            return stitchLengthModel();
        case TableModel::kStitchPlateAlerted:
            return UICSew::getStitchPlateAlertedModel();
        default:
            // From here on only arg counts: the model asked for is dropped, and the table entry at
            // arg says what to make. A model that no earlier step knows is thus also looked up by
            // its arg.
            return expressionModel(arg);
    }
}

// A new model over the entry's sub-models, each made afresh.
UIF::CUIFPresentationModel* CUIWinSewing::expressionModel(int32_t index) {
    // Also catches an arg that was not meant as an index, as long as it lies outside the table.
    TQX_CHECK(index >= 0 && index < kSewModelExprCount);
    const TableModelExpr& e = kSewModelExprs[index];
    auto sub = [this](int16_t at) {
        TQX_CHECK(at >= 0 && at < kSewModelExprCount);
        // The entry may be an expression again, so models can be nested to a depth the table sets.
        // Entries that refer to each other in a circle would recurse without end.
        return tableModel(kSewModelExprs[at].model, kSewModelExprs[at].arg);
    };
    switch (e.model) {
        case TableModel::kViewZoom:
            return UICSew::CUICSewStitchView::zoomModelOf(e.text);
        case TableModel::kAnyOf:
            // Both sub-models go in as they are, as this wrapper does not ask for value models.
            return new UIF::CUIFMultipleSelectedPresentationModel(sub(e.first), sub(e.second));
        case TableModel::kValueState:
            // Only the first sub-model has to be a value model; the second is passed as it is.
            return new UIF::CUIFValueStateModel(asValueModel(sub(e.first)), sub(e.second));
        case TableModel::kNumericText:
            return new UIF::CUIFNumericTextPresentationModel(asValueModel(sub(e.first)), e.text, e.numbers[0]);
        case TableModel::kMultiplied:
            return new UIF::CUIFMultipliedValueModel(asValueModel(sub(e.first)), e.numbers[0]);
        case TableModel::kMaxValue:
            return new UIF::CUIFMaxValueModel(asValueModel(sub(e.first)), e.numbers[0]);
        case TableModel::kSum:
            // A negative second means that a constant is added: with second -1 and numbers[0] 5,
            // the sum is the first model's value plus 5, whereas second 7 adds the value of entry
            // 7. The test has to come first, because sub is fatal for a negative index.
            if (e.second < 0) return new UIF::CUIFIncrementedValueModel(asValueModel(sub(e.first)), e.numbers[0]);
            return new UIF::CUIFIncrementedValueModel(asValueModel(sub(e.first)), asValueModel(sub(e.second)));
        case TableModel::kValueToEnabled:
            // The first number is cut to a whole one, the second goes in unconverted.
            return new UIF::CUIFValueToEnabledModel(asValueModel(sub(e.first)), static_cast<int32_t>(e.numbers[0]),
                                                    e.numbers[1]);
        case TableModel::kPointer:
            return new UICUtil::CUIModelPointer(asValueModel(sub(e.first)), e.numbers[0]);
        case TableModel::kObservables:
            return new UICUtil::CUIModelObservables(e.text);
        case TableModel::kActiveFlag:
            return new UIF::CUIFSelectedValueModel(sub(e.first), false);
        case TableModel::kProduct:
            // Both factors are models here, whereas kMultiplied takes its second factor from the
            // entry as a constant.
            return new UIF::CUIFMultipliedValueModel(asValueModel(sub(e.first)), asValueModel(sub(e.second)));
        case TableModel::kModifiedPercentage:
            return new UICUtil::CUIModelModifiedPercentage(asValueModel(sub(e.first)), false);
        case TableModel::kParamToBitmap:  // over the parameter's number
            // Unlike in the other cases, first leads to an entry of which only the arg is read: if
            // first is 6 and entry 6 has the arg 250, the adapter is that of parameter 250. No
            // sub-model is made.
            return new UICUtil::CModelParamToBitmap(parameterAdapter(kSewModelExprs[e.first].arg), e.text, e.text2);
        default:
            TQX_CHECK(false);
            return nullptr;
    }
}

void CUIWinSewing::addCombinationAction(const TableAction& a, UIF::CUIFWidget* widget) {
    // Fetched for all verbs but checked only by those that use it, so the others work without a
    // combination.
    UICSew::CUICSewStitchSnapshotCombination* snapshot = stitchSnapshotCombination();
    auto whole = [](float v) { return static_cast<int32_t>(v); };
    // A verb fills one of the two: position for an action that is given the place of the touch,
    // action for a plain one. They are attached by different calls at the end.
    UIF::IUIFActionPosCB* position = nullptr;
    UIF::IUIFActionCB* action = nullptr;
    switch (a.verb) {
        case TableVerb::kCaptureFocus:
            action = UICSew::CUICSewStitchView::get(a.text)->createCaptureFocusAction();
            break;
        case TableVerb::kSelectPattern:
            TQX_CHECK(snapshot != nullptr);
            position = snapshot->createSelectPatternAction();
            break;
        case TableVerb::kMovePattern:
            TQX_CHECK(snapshot != nullptr);
            position = snapshot->createMovePatternAction();
            break;
        case TableVerb::kGestureDelete:
            position = createGestureDeleteAction();
            break;
        case TableVerb::kFavourite:
            // The widget goes along because it is the widget itself that is registered, under the
            // number in args[0].
            action = UICUtil::CUIFavoriteFunction::createRegisterWidgetAction(whole(a.args[0]), widget);
            break;
        case TableVerb::kNoFavourite:
            action = UICUtil::CUIFavoriteFunction::createUnregisterWidgetAction(widget);
            break;
        case TableVerb::kClickSelf: {
            // The row's trigger sets off the widget's own click, so this verb may stand only at a
            // widget that can be clicked.
            auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget);
            TQX_CHECK(clickable != nullptr);
            action = clickable->createClickAction();
            break;
        }
        case TableVerb::kAddValue: {
            // Looked up once and used twice below: a second call to tableModel could make a
            // separate model, and the sum would then not follow the one being set.
            UIF::CUIFValueModel* target = asValueModel(tableModel(a.model, a.modelArg));
            TQX_CHECK(target != nullptr);
            // The target is both source and destination: at a value of 4, an argument of -1 makes
            // the action select 3.
            action =
                new UIF::CUIFActionSelectValueFromModel(target, new UIF::CUIFIncrementedValueModel(target, a.args[0]));
            break;
        }
        case TableVerb::kSelectUtility:
            TQX_CHECK(control() != nullptr);
            action = control()->createUtilityAction(whole(a.args[0]));
            break;
        case TableVerb::kReleaseFocus:
            action = UICSew::CUICSewStitchView::get(a.text)->createReleaseFocusAction();
            break;
        case TableVerb::kToDefault: {
            UIF::CUIFValueModel* target = asValueModel(tableModel(a.model, a.modelArg));
            // Built like kAddValue, but the value selected comes from a model of the target's
            // default.
            action = new UIF::CUIFActionSelectValueFromModel(target, new UIF::CUIFValueDefaultModel(target, 0));
            break;
        }
        case TableVerb::kPatternTypeIcon:
            action =
                UICSew::CUICSewStitchSnapshot::createSetPatternTypeIconAction(whole(a.args[0]), sewingBitmap(a.text));
            break;
        default:
            TQX_CHECK(false);
            break;
    }
    // A position action is attached by its own call and ends the method, since action is still
    // null in that case.
    if (position != nullptr) {
        addTablePositionAction(widget, a.trigger, position);
        return;
    }
    if (action == nullptr) return;  // no favourite functions in this program
    addTableAction(widget, a.trigger, action);
}

}  // namespace UICKelto2
