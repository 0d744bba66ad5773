#include "uickelto2/cuiwinsewing.h"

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
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchview.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifactionselectvaluefrommodel.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifclickable.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiffader.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifincrementedvaluemodel.h"
#include "uif/cuifmaxvaluemodel.h"
#include "uif/cuifmultipliedvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvaluebutton.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uicutil/cuifavoritefunction.h"
#include "uicutil/cuimodelpointer.h"

namespace UICKelto2 {

namespace {

constexpr uint16_t kContainerStatus = 0x8000;

UIF::CUIFValueModel* asValueModel(UIF::CUIFPresentationModel* model) {
    if (model == nullptr) return nullptr;
    auto* value = dynamic_cast<UIF::CUIFValueModel*>(model);
    TQX_CHECK(value != nullptr);
    return value;
}

bool holdsChildren(int32_t index) { return index + 1 < kSewNodeCount && kSewNodes[index + 1].parent == index; }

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
        if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) {
            peg::PegMessage redraw;
            redraw.type = peg::kMsgDraw;
            redraw.target = peg::getPresentationManager();
            queue->push(redraw);
        }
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
        view->setSnapshot(control()->stitchSnapshotCombination());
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
        default:
            return idialogModelOf(model, arg);
    }
    return nullptr;
}

// The models of the i-dialog's pages: the sewing models' shared instances, the sewing
// sub-application's and the snapshot combination's, and new ones made for one widget.
UIF::CUIFPresentationModel* CUIWinSewing::idialogModelOf(SewModel model, int32_t arg) {
    const auto combination = [this]() {
        TQX_CHECK(control() != nullptr && control()->stitchSnapshotCombination() != nullptr);
        return control()->stitchSnapshotCombination();
    };
    switch (model) {
        case SewModel::kHasPatternNumber:
            return UICSew::CUICSewModelHasPatternNumber::getHasPatternNumberModel();
        case SewModel::kSewAttributesChanged:
            return UICSew::CUICSewModelAttributesChanged::getAttributesChangedModel();
        case SewModel::kUIAttributesChanged:
            return CUISewModelAttributesChanged::getUISewAttributesChangedModel();
        case SewModel::kIsDarningStitch:
            return UICSew::CUICSewModelIsDarningStitch::getIsDarningStitchModel();
        case SewModel::kTaperingStyles:
            return UICSew::CUICSewModelTaperingStyles::instance();
        case SewModel::kHasLengthControlFeature:
            TQX_CHECK(hasLengthControlFeatureModel() != nullptr);
            return hasLengthControlFeatureModel();
        case SewModel::kIsManualSegmentFeatureActive:
            TQX_CHECK(isManualSegmentFeatureActiveModel() != nullptr);
            return isManualSegmentFeatureActiveModel();
        case SewModel::kPatternSelectionType:
            TQX_CHECK(control() != nullptr);
            return control()->patternSelectionTypeModel();
        case SewModel::kSelectedPattern:
            return combination()->selectedPatternModel();
        case SewModel::kAllPatternsSelected:
            return combination()->allPatternsSelectedModel();
        case SewModel::kLengthControlMode:
            return new UICSew::CUICSewModelLengthControlMode(arg);
        case SewModel::kBalance:
            return new UICSew::CUICSewModelBalanceFFYFFXUFY();
        case SewModel::kNeedle:
            return new UICUtil::CUIModelPointer(parameterAdapter(arg), 180);
        case SewModel::kVariantCount:
            return new UIF::CUIFMaxValueModel(parameterAdapter(arg), -1);
        case SewModel::kBalanceViewSum:
            TQX_CHECK(hasLengthControlFeatureModel() != nullptr);
            return new UIF::CUIFIncrementedValueModel(
                new UIF::CUIFIncrementedValueModel(parameterAdapter(120), parameterAdapter(81)),
                hasLengthControlFeatureModel());
        default:
            TQX_CHECK(false);
            return nullptr;
    }
}

// A button's settings from its row: value mode, wrap-around, repeat, option 1, acting on
// release and its enable model.
void CUIWinSewing::applyButtonSettings(const SewNode& n, UIF::CUIFWidget* widget) {
    if (auto* value = dynamic_cast<UIF::CUIFValueButton*>(widget)) {
        if (n.valueMode == UIF::CUIFValueButton::kModeSelect)
            value->setSelectValue(n.valueArg);
        else if (n.valueMode >= 0)
            value->setMode(n.valueMode);
        if (n.valueMode == UIF::CUIFValueButton::kModeStep) value->setStep(n.valueArg);
        if (n.wrap >= 0) value->setWrap(n.wrap == 1);
    }
    auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget);
    if (clickable == nullptr) return;
    if (n.repeatMode >= 0) clickable->setRepeatMode(n.repeatMode);
    if (n.optionShownWhenInvisible) clickable->setOption(UIF::CUIFClickable::kOptionShownWhenInvisible, true);
    if (n.onRelease) UIF::CUIFClickable::clearClickOnPress(clickable);
    if (n.enableModel != SewModel::kNone) clickable->setEnableModel(modelOf(n.enableModel, n.enableArg));
}

// A parameter's value scaled and shifted as the row says, or that value printed.
UIF::CUIFPresentationModel* CUIWinSewing::scaledModelOf(const SewNode& n) {
    UIF::CUIFValueModel* value = parameterAdapter(n.modelArg);
    if (n.factor != 1) value = new UIF::CUIFMultipliedValueModel(value, n.factor);
    if (n.offset != 0) value = new UIF::CUIFIncrementedValueModel(value, n.offset);
    if (n.model == SewModel::kScaledValue) return value;
    return new UIF::CUIFNumericTextPresentationModel(value, n.format, n.resolution);
}

UIF::CUIFWidget* CUIWinSewing::makeWidget(int32_t index) {
    const SewNode& n = kSewNodes[index];
    UIF::CUIFPresentationModel* model = n.model == SewModel::kScaledValue || n.model == SewModel::kNumericText
                                            ? scaledModelOf(n)
                                            : modelOf(n.model, n.modelArg);
    UIF::CUIFWidget* widget = nullptr;
    switch (n.kind) {
        case SewWidgetKind::kPanel:
            widget = model != nullptr ? new UIF::CUIFPanel(n.x, n.y, n.width, n.height, model, n.pegId, n.pegStyle)
                                      : new UIF::CUIFPanel(n.x, n.y, n.width, n.height, n.pegId, n.pegStyle);
            break;
        case SewWidgetKind::kCardDeck: {
            UIF::CUIFValueModel* value = asValueModel(model);
            auto* deck = value != nullptr
                             ? new UIF::CUIFCardDeck(n.x, n.y, n.width, n.height, value, n.pegId, n.pegStyle)
                             : new UIF::CUIFCardDeck(n.x, n.y, n.width, n.height, n.pegId, n.pegStyle);
            deck->setSelectionMode(n.selectionMode);
            deck->model()->setMaximum(deck->model()->minimum() + static_cast<float>(n.cards - 1));
            if (n.autoStepOnce > 0) deck->setAutoStepOnce(n.autoStepOnce);
            widget = deck;
            break;
        }
        case SewWidgetKind::kActionButton:
            widget = model != nullptr
                         ? new UIF::CUIFActionButton(n.x, n.y, n.width, n.height, model, n.pegId, n.pegStyle)
                         : new UIF::CUIFActionButton(n.x, n.y, n.width, n.height, n.pegId, n.pegStyle);
            break;
        case SewWidgetKind::kValueButton:
            widget = new UIF::CUIFValueButton(n.x, n.y, n.width, n.height, asValueModel(model), n.pegId, n.pegStyle);
            break;
        case SewWidgetKind::kList:
            widget = new UIF::CUIFList(n.x, n.y, n.width, n.height, asValueModel(model), n.pegId, n.pegStyle);
            break;
        case SewWidgetKind::kBarGraph: {
            auto* bar = new UIF::CUIFBarGraph(n.x, n.y, n.width, n.height, asValueModel(model), n.pegId, n.pegStyle);
            if (n.barMarker != 0) bar->setMarkerId(n.barMarker);
            if ((n.barFlags & kBarMarkDefault) != 0) bar->setMarkDefault(true);
            if ((n.barFlags & kBarTouch) != 0) bar->setTouchInput(true);
            if ((n.barFlags & kBarDrawMarkers) != 0) bar->setDrawMode(true);
            if (n.rangeMin != 0 || n.rangeMax != 0) bar->setRange(n.rangeMin, n.rangeMax);
            widget = bar;
            break;
        }
        case SewWidgetKind::kHtmlPanel:
            widget = new UIF::CUIFHTMLPanel(n.x, n.y, n.width, n.height, model, n.pegId, n.pegStyle);
            break;
    }
    if (holdsChildren(index) || n.kind == SewWidgetKind::kCardDeck || n.kind == SewWidgetKind::kList)
        widget->addStatus(kContainerStatus);
    if (n.style != nullptr) widget->setStyleName(n.style);
    if (n.help != nullptr) widget->setHelpId(n.help);
    if (n.look >= 0) applySewLook(widget, kSewLookRows[n.look]);
    if (n.hasValue) widget->setIntValue(n.value);
    applyButtonSettings(n, widget);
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
        auto* button = dynamic_cast<UIF::CUIFActionButton*>(widget);
        auto* list = dynamic_cast<UIF::CUIFList*>(built_[static_cast<size_t>(index)]);
        if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(index)]))
            deck->addCard(widget);
        else if (list != nullptr && button != nullptr)
            list->addItem(button);  // after the button's own click actions
        else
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
        if ((a.verb == SewVerb::kSelectCard) != crossReferences) continue;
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
                TQX_CHECK(knobs != nullptr);
                action = knobs->createPopAction(knob(a.args[0]));
                break;
            case SewVerb::kSlideIn:
                action = new UIF::CUIFFader(widget, 0, knob(a.args[0]), knob(a.args[1]), knob(a.args[2]),
                                            knob(a.args[3]), nullptr, knob(a.args[4]));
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
                TQX_CHECK(control() != nullptr && control()->stitchSnapshotCombination() != nullptr);
                action = control()->stitchSnapshotCombination()->createKeepRecentBalancedSegmentsAction(a.args[0] != 0);
                break;
            case SewVerb::kClickSelf: {
                auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget);
                TQX_CHECK(clickable != nullptr);
                action = clickable->createClickAction();
                break;
            }
            case SewVerb::kRegisterFavorite:
                action = UICUtil::CUIFavoriteFunction::createRegisterWidgetAction(knob(a.args[0]), widget);
                break;
            case SewVerb::kUnregisterFavorite:
                action = UICUtil::CUIFavoriteFunction::createUnregisterWidgetAction(widget);
                break;
            case SewVerb::kSelectUtility:
                TQX_CHECK(control() != nullptr);
                action = control()->createUtilityAction(knob(a.args[0]));
                break;
            case SewVerb::kAddValue: {
                UIF::CUIFValueModel* target = asValueModel(modelOf(a.model, a.modelArg));
                action = new UIF::CUIFActionSelectValueFromModel(target,
                                                                 new UIF::CUIFIncrementedValueModel(target, a.args[0]));
                break;
            }
        }
        // Without the favourites function there is nothing to register with.
        if (action == nullptr && (a.verb == SewVerb::kRegisterFavorite || a.verb == SewVerb::kUnregisterFavorite))
            continue;
        TQX_CHECK(action != nullptr);
        switch (a.trigger) {
            case SewTrigger::kClick:
                widget->addAction(action);
                break;
            case SewTrigger::kShow:
                widget->addShowAction(action);
                break;
            case SewTrigger::kHide:
                widget->addHideAction(action);
                break;
            case SewTrigger::kPress:
                widget->addPressPlainAction(action);
                break;
            case SewTrigger::kRelease:
                widget->addReleasePlainAction(action);
                break;
            case SewTrigger::kMove:
                TQX_CHECK(false);
                break;  // refused by the generator
        }
    }
}

}  // namespace UICKelto2
