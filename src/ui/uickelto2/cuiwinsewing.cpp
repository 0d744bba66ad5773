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
#include "uicsrc/cuicsrcmodelttacalibration.h"
#include "uici/cuiactionaction.h"
#include "uicutil/cuimodelfoot.h"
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
#include "uicutil/cuimodeltext.h"
#include "uicutil/cuimodeltextactions.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/cuistoragedevicecatalogmodels.h"

namespace UICKelto2 {

namespace {

// A catalog property with its value, as the catalog's filters take it.
MMU::CRcPtr<PARI::CParameter> propertyOf(int32_t number, int32_t value) {
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(number, new PARI::CVariant(value)));
}

}  // namespace

CUIWinSewing::CUIWinSewing(UICSew::CUICSewApp* app) : CUICSewWin(app) {
    TQX_CHECK(app != nullptr);
    owner_ = app;
}

CUIWinSewing::~CUIWinSewing() { releaseSharedModels(); }

void CUIWinSewing::releaseWidgets() {
    if (root_ == nullptr) return;
    root_->invalidate(false);
    // Out of its parent at once; the kit deletes it, and the tree below it, from its queue.
    peg::PegThing::destroy(root_);
    root_ = nullptr;
    built_.clear();
    releaseSharedModels();
}

UIF::CUIFWidget* CUIWinSewing::widgetNamed(const char* name) const {
    for (size_t i = 0; name != nullptr && i < built_.size(); ++i)
        if (std::strcmp(kSewNodes[i].name, name) == 0) return built_[i];
    return nullptr;
}

void CUIWinSewing::buildSewingScreen(peg::PegThing* parent) {
    if (root_ != nullptr) {
        peg::queueRedraw();
        return;
    }
    TQX_CHECK(parent != nullptr);
    built_.assign(kSewNodeCount, nullptr);
    UIF::CUIFWidget* root = makeWidget(0);
    root_ = dynamic_cast<UIF::CUIFPanel*>(root);
    TQX_CHECK(root_ != nullptr);
    makeSharedModels();
    configureStitchViews(kSewViewRows, kSewViewCount);
    addActions(0, false);
    buildChildren(0);
    // The cross references, once both ends exist: after each widget's own actions.
    for (int32_t i = 0; i < kSewNodeCount; ++i) addActions(i, true);
    openTablePages(kSewTables, built_);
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
    if (foot_ != nullptr) foot_->release();
    foot_ = nullptr;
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
        case SewModel::kNone:
            return nullptr;
        case SewModel::kAppValue:
            TQX_CHECK(appValueModel() != nullptr);
            return appValueModel();
        case SewModel::kTutorialIsActive:
            TQX_CHECK(control() != nullptr);
            return control()->tutorialIsActiveModel();
        case SewModel::kStitchCategory:
            TQX_CHECK(control() != nullptr);
            return control()->stitchCategoryModel();
        case SewModel::kBackgroundImage: {
            // The skin's background image over the panel's own; none without a factory.
            UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
            return factory != nullptr ? factory->backgroundImageModel() : nullptr;
        }
        case SewModel::kOwnFader:
            return new UIF::CUIFFader::CModel(nullptr);
        case SewModel::kIDialogOpen:
        case SewModel::kDisabled:
        case SewModel::kPersonalPage:
        case SewModel::kIDialogPage:
        case SewModel::kIDialogPageFlag:
            return shared_[static_cast<int32_t>(model) - static_cast<int32_t>(SewModel::kIDialogOpen)];
        case SewModel::kParameter:
            return parameterAdapter(arg);
        case SewModel::kDeckModel: {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(arg)]);
            TQX_CHECK(deck != nullptr);
            return deck->model();
        }
        case SewModel::kDebugVisible:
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
        case SewModel::kFoot:
        case SewModel::kRecommendedFoot:
        case SewModel::kFootFilter:
        case SewModel::kFootText:
            return edgeBarModelOf(model, arg);
        default:
            return idialogModelOf(model, arg);
    }
    return nullptr;
}

// The models of the edge bar's cards.
UIF::CUIFPresentationModel* CUIWinSewing::edgeBarModelOf(SewModel model, int32_t arg) {
    switch (model) {
        case SewModel::kDebugVisible:
            return createDebugVisibleModel();
        case SewModel::kDebugValue:
            return new UIF::CUIFValueVisibleModel(createDebugVisibleModel());
        case SewModel::kSelectedParameter:
            return new UIF::CUIFSelectedValueModel(parameterAdapter(arg), false);
        case SewModel::kTtaCalibration:
            return new UICSrc::CUICSrcModelTTACalibration();
        case SewModel::kPunchTool:
            return UICUtil::getIsPunchToolActiveModel();
        case SewModel::kNeedles:
            return new UICUtil::CUIModelVectorParam(533, 534, "IconNeedleSelectionBig_", "", "needle_");
        case SewModel::kStitchPlates:
            return new UICUtil::CUIModelVectorParam(211, 525, "IconNeedleSelectionStitch_plate_", "", "stitch_plate_");
        case SewModel::kNeedleTypes:
            return new UICUtil::CUIModelVectorParam(212, 378, "needle_type_", nullptr, nullptr);
        case SewModel::kNeedleSizes:
            return new UICUtil::CUIModelVectorParam(379, 380, nullptr, nullptr, nullptr);
        case SewModel::kFoot:
            return footModel();
        case SewModel::kRecommendedFoot:
            return footModel()->recommendedFootModel();
        case SewModel::kFootFilter:
            return footModel()->smileyFilterModel();
        case SewModel::kFootText:
            return footModel()->textModel();
        default:
            TQX_CHECK(false);  // the sewing advice window's
            return nullptr;
    }
}

// The shared foot model, held while the tree exists.
UICUtil::CUIModelFoot* CUIWinSewing::footModel() {
    if (foot_ == nullptr) {
        foot_ = UICUtil::CUIModelFoot::getFootModel();
        foot_->retain();
    }
    return foot_;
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
            return hasPatternNumberModel();
        case SewModel::kSewAttributesChanged:
            return UICSew::CUICSewModelAttributesChanged::getAttributesChangedModel();
        case SewModel::kUIAttributesChanged:
            return CUISewModelAttributesChanged::getUISewAttributesChangedModel();
        case SewModel::kIsDarningStitch:
            return isDarningStitchModel();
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
        case SewModel::kPageText:
            return tableWidgetAs<UIF::CUIFList>(built_[static_cast<size_t>(arg)])->pageTextModel();
        case SewModel::kListModel:
            return tableWidgetAs<UIF::CUIFList>(built_[static_cast<size_t>(arg)])->model();
        case SewModel::kOwnValue:
            return new UIF::CUIFDefaultValueModel();
        default:
            break;
    }
    return combinationModel(model, arg);
}

UIF::CUIFWidget* CUIWinSewing::makeWidget(int32_t index) {
    const SewNode& n = kSewNodes[index];
    UIF::CUIFWidget* widget = makeTableWidget(kSewTables, index, modelOf(n.model, n.modelArg));
    applyTableSettings(n, widget, modelOf(n.enableModel, n.enableArg));
    built_[static_cast<size_t>(index)] = widget;
    return widget;
}

// Makes the children of the node, each complete before it is added; answers the index after
// the node's subtree (the table lists the tree depth first).
int32_t CUIWinSewing::buildChildren(int32_t index) {
    int32_t next = index + 1;
    while (next < kSewNodeCount && kSewNodes[next].parent == index) {
        const int32_t child = next;
        UIF::CUIFWidget* widget = makeWidget(child);
        addActions(child, false);
        next = buildChildren(child);
        if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(index)]))
            deck->addCard(widget);
        else if (widget->parent() != built_[static_cast<size_t>(index)])  // list items are in already
            built_[static_cast<size_t>(index)]->add(widget, true);
    }
    return next;
}

// The node's own actions (crossReferences false) or those that select a card of a deck.
void CUIWinSewing::addActions(int32_t index, bool crossReferences) {
    const SewNode& n = kSewNodes[index];
    UIF::CUIFWidget* widget = built_[static_cast<size_t>(index)];
    for (uint16_t i = n.firstAction; i < n.firstAction + n.actionCount; ++i) {
        const SewAction& a = kSewActions[i];
        const bool later =
            a.verb == SewVerb::kSelectCard || a.verb == SewVerb::kScrollBack || a.verb == SewVerb::kScrollForward;
        if (later != crossReferences) continue;
        if (static_cast<int32_t>(a.verb) >= static_cast<int32_t>(SewVerb::kCaptureFocus)) {
            addCombinationAction(a, widget);
            continue;
        }
        auto deckModel = [&]() {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(a.deck)]);
            TQX_CHECK(deck != nullptr);
            return deck->model();
        };
        auto knob = [](float v) { return static_cast<int32_t>(v); };
        UIF::IUIFActionCB* action = nullptr;
        UICI::IMIEMapAction* knobs = encoderActionMap();
        switch (a.verb) {
            case SewVerb::kSelectCard:
                action = new UIF::CUIFActionSelectValue(deckModel(), deckModel()->minimum() + a.args[0]);
                break;
            case SewVerb::kSetValue:
                action = new UIF::CUIFActionSelectValue(asValueModel(modelOf(a.model, a.modelArg)), a.args[0]);
                break;
            case SewVerb::kExitFader:
            case SewVerb::kNoExitFader: {
                auto* faderModel = dynamic_cast<UIF::CUIFFader::CModel*>(deckModel());
                TQX_CHECK(faderModel != nullptr);
                UIF::CUIFFader* fader = nullptr;
                if (a.verb == SewVerb::kExitFader)
                    fader =
                        new UIF::CUIFFader(built_[static_cast<size_t>(a.target)], knob(a.args[0]), knob(a.args[1]),
                                           knob(a.args[2]), knob(a.args[3]), knob(a.args[4]), nullptr, knob(a.args[5]));
                action = new UIF::CUIFFader::CModel::CActionRegisterExitValueFader(faderModel, fader);
                break;
            }
            case SewVerb::kPushParam:
                TQX_CHECK(knobs != nullptr);
                action = knobs->createPushParamAction(knob(a.args[0]), parameterAdapter(knob(a.args[1])), a.args[2],
                                                      a.args[3]);
                break;
            case SewVerb::kPushValue:
                TQX_CHECK(knobs != nullptr);
                action = knobs->createPushValueAction(knob(a.args[0]), asValueModel(modelOf(a.model, a.modelArg)),
                                                      a.args[1], a.args[2]);
                break;
            case SewVerb::kPushNull:
                TQX_CHECK(knobs != nullptr);
                action = knobs->createPushNULLAction(knob(a.args[0]));
                break;
            case SewVerb::kPop:
            case SewVerb::kFader:
            case SewVerb::kPushScroll:
            case SewVerb::kClose:
            case SewVerb::kFreeResources:
            case SewVerb::kSaveSettings:
                action = makeWidgetAction(widget, a, knobs, closeAction());
                break;
            case SewVerb::kApply:
                TQX_CHECK(false);  // the sewing advice window's
                break;
            case SewVerb::kPushFunction:
                TQX_CHECK(actionDelegator() != nullptr);
                action = new UICUtil::CUIVFMActionDelegator::CActionPushAction(
                    actionDelegator(), knob(a.args[0]),
                    new UICI::CUIActionAction(
                        new UIF::CUIFActionSelectValue(parameterAdapter(knob(a.args[1])), a.args[2])));
                break;
            case SewVerb::kPopFunction:
                TQX_CHECK(actionDelegator() != nullptr);
                action = new UICUtil::CUIVFMActionDelegator::CActionPopAction(actionDelegator(), knob(a.args[0]));
                break;
            case SewVerb::kSelectRecommendedFoot:
                action = new UICUtil::CUIModelFoot::CActionSelectRecommendedFoot();
                break;
            case SewVerb::kSaveStitchSettings:
                action = saveStitchSettingsAction();
                break;
            case SewVerb::kResetStitchSettings:
                action = resetStitchSettingsAction();
                break;
            case SewVerb::kRemovePattern:
                action = removePatternAction();
                break;
            case SewVerb::kRemoveAllPatterns:
                action = removeAllPatternsAction();
                break;
            case SewVerb::kKeepBalancedSegments:
                TQX_CHECK(control() != nullptr && stitchSnapshotCombination() != nullptr);
                action = stitchSnapshotCombination()->createKeepRecentBalancedSegmentsAction(a.args[0] != 0);
                break;
            default:
                action = selectionActionOf(index, a);
                break;
        }
        if (action == nullptr) continue;  // bound in place
        addTableAction(widget, a.trigger, action);
    }
}

// The actions of the pattern selection and the personal memory; null where the verb binds the
// widget in place (list items and scroll items add their own click action).
UIF::IUIFActionCB* CUIWinSewing::selectionActionOf(int32_t index, const SewAction& a) {
    UIF::CUIFWidget* widget = built_[static_cast<size_t>(index)];
    const auto number = [&a](int32_t i) { return static_cast<int32_t>(a.args[i]); };
    const auto catalog = [&] {
        auto* c = dynamic_cast<UICUtil::CUIStorageDeviceCatalog*>(modelOf(a.model, a.modelArg));
        TQX_CHECK(c != nullptr);
        return c;
    };
    const auto text = [&] {
        auto* t = dynamic_cast<UICUtil::CUIModelText*>(modelOf(a.model, a.modelArg));
        TQX_CHECK(t != nullptr);
        return t;
    };
    switch (a.verb) {
        case SewVerb::kListItem:
            tableWidgetAs<UIF::CUIFList>(built_[static_cast<size_t>(kSewNodes[index].parent)])
                ->addItem(tableWidgetAs<UIF::CUIFActionButton>(widget));
            return nullptr;
        case SewVerb::kScrollBack:
            tableWidgetAs<UIF::CUIFList>(built_[static_cast<size_t>(a.target)])
                ->createBackItem(tableWidgetAs<UIF::CUIFActionButton>(widget));
            return nullptr;
        case SewVerb::kScrollForward:
            tableWidgetAs<UIF::CUIFList>(built_[static_cast<size_t>(a.target)])
                ->createForwardItem(tableWidgetAs<UIF::CUIFActionButton>(widget));
            return nullptr;
        case SewVerb::kOpenDevice:
            return catalog()->createOpenDeviceAction(a.text, MMU::CRcPtr<PARI::CParameter>());
        case SewVerb::kSetFilter:
            return catalog()->createSetFilterPropertyAction(propertyOf(number(0), number(1)));
        case SewVerb::kClearFilter:
            return catalog()->createSetFilterPropertyAction(MMU::CRcPtr<PARI::CParameter>());
        case SewVerb::kFolderProperty:
            return catalog()->selectedFolderModel()->createChangeFolderPropertyAction(number(0));
        case SewVerb::kAddText:
            return text()->createAddTextAction(a.text);
        case SewVerb::kBackSpace:
            return text()->createBackSpaceAction();
        case SewVerb::kClearText:
            return text()->createClearAction();
        case SewVerb::kFinishText:
            return text()->createFinishedAction();
        case SewVerb::kSewControlAction:
            TQX_CHECK(control() != nullptr);
            return control()->createAction(number(0));
        case SewVerb::kEscape:
            return escapeAction();
        case SewVerb::kLoadNewCombination:
            return loadNewCombinationAction();
        case SewVerb::kTimedClick:
            return widget->startTimedAction(number(0), 0,
                                            tableWidgetAs<UIF::CUIFClickable>(widget)->createClickAction());
        case SewVerb::kStopTimed:
            return widget->createStopTimedAction();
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
            return stitchPlateAlertedModel();
        case SewModel::kRealFoot:
            return footModel()->realFootModel();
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
        return modelOf(kSewModelExprs[at].model, kSewModelExprs[at].arg);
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
            return new UICUtil::CModelParamToBitmap(kSewModelExprs[e.first].arg, e.text, e.text2);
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
            UIF::CUIFValueModel* target = asValueModel(modelOf(a.model, a.modelArg));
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
            UIF::CUIFValueModel* target = asValueModel(modelOf(a.model, a.modelArg));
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
        switch (a.trigger) {
            case SewTrigger::kPress:
                widget->addPressAction(position);
                break;
            case SewTrigger::kRelease:
                widget->addReleaseAction(position);
                break;
            case SewTrigger::kMove:
                widget->addMoveAction(position);
                break;
            default:
                TQX_CHECK(false);  // refused by the generator
                break;
        }
        return;
    }
    if (action == nullptr) return;  // no favourite functions in this program
    addTableAction(widget, a.trigger, action);
}

}  // namespace UICKelto2
