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
#include "uickelto2/uikelto2sewbuild.h"
#include "uickelto2/uikelto2sewlook.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchview.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiffader.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifselectedvaluemodel.h"
#include "uif/cuifvaluevisiblemodel.h"
#include "uif/cuifvaluebutton.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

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
        case SewModel::kPatternSelectionType:
            TQX_CHECK(control() != nullptr);
            return control()->patternSelectionTypeModel();
        case SewModel::kDebugVisible:
            return createDebugVisibleModel();
        case SewModel::kDebugValue:
            return new UIF::CUIFValueVisibleModel(createDebugVisibleModel());
        case SewModel::kSelectedParameter:
            return new UIF::CUIFSelectedValueModel(parameterAdapter(arg), false);
        case SewModel::kGuideFabric:
        case SewModel::kGuideStep:
        case SewModel::kGuideTechnique:
        case SewModel::kGuideParameter:
            TQX_CHECK(false);  // the sewing advice window's
            break;
    }
    return nullptr;
}

UIF::CUIFWidget* CUIWinSewing::makeWidget(int32_t index) {
    const SewNode& n = kSewNodes[index];
    UIF::CUIFWidget* widget = makeTableWidget(kSewTables, index, modelOf(n.model, n.modelArg));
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
        }
        addTableAction(widget, a.trigger, action);
    }
}

}  // namespace UICKelto2
