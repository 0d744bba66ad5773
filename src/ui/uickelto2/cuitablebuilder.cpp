#include "uickelto2/cuitablebuilder.h"

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uici/cuiparamadapter.h"
#include "uici/imiemapaction.h"
#include "uici/iuiwinadapter.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uicutil/cuiactioneditparameter.h"
#include "uicutil/cuimodelfoot.h"
#include "uicutil/cuimodeltext.h"
#include "uicutil/cuimodeltextactions.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifclickable.h"
#include "uif/cuiffader.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

namespace {

UICI::IUIWinAdapter* checkedWindow(UICI::IUIWinAdapter* window) {
    TQX_CHECK(window != nullptr);
    return window;
}

// An edit of the text model the row names; fatal for another model.
UIF::IUIFActionCB* textAction(UIF::CUIFPresentationModel* model, const SewAction& a) {
    auto* text = dynamic_cast<UICUtil::CUIModelText*>(model);
    TQX_CHECK(text != nullptr);
    switch (a.verb) {
        case SewVerb::kAddText:
            return text->createAddTextAction(a.text);
        case SewVerb::kBackSpace:
            return text->createBackSpaceAction();
        case SewVerb::kClearText:
            return text->createClearAction();
        default:
            return text->createFinishedAction();
    }
}

}  // namespace

CUITableBuilder::CUITableBuilder(const SewTableSet& tables, UICI::IUIWinAdapter* window)
    : CUITableTree(tables.nodes, tables.nodeCount), tables_(tables), window_(checkedWindow(window)) {}

CUITableBuilder::~CUITableBuilder() { releaseFootModel(); }

UIF::CUIFWidget* CUITableBuilder::buildRoot() { return walkRoot(); }

UIF::CUIFWidget* CUITableBuilder::buildTree() {
    // The actions that name other rows, once both ends exist: after each widget's own actions.
    UIF::CUIFWidget* root = walkTree(1);
    openTablePages(tables_, builtWidgets());
    return root;
}

UIF::CUIFWidget* CUITableBuilder::buildInto(peg::PegThing* parent) {
    buildRoot();
    UIF::CUIFWidget* root = buildTree();
    parent->add(root, true);
    return root;
}

void CUITableBuilder::releaseTree() {
    UIF::CUIFWidget* root = widgetAt(0);
    if (root == nullptr) return;
    root->invalidate(false);
    peg::PegThing::destroy(root);
    forgetTree();
    releaseFootModel();
}

UICI::CUIParameters* CUITableBuilder::footParameters() {
    // Held for the question only: an adapter no one holds leaves its cache when released.
    UICI::CUIParamAdapter* foot = window_->parameterAdapter(UICUtil::CUIModelFoot::kFootName);
    foot->retain();
    UICI::CUIParameters* parameters = foot->owner();
    foot->release();
    TQX_CHECK(parameters != nullptr);
    return parameters;
}

UICUtil::CUIModelFoot* CUITableBuilder::footModel() {
    if (foot_ == nullptr) {
        foot_ = UICUtil::CUIModelFoot::getFootModel(footParameters());
        foot_->retain();
    }
    return foot_;
}

void CUITableBuilder::releaseFootModel() {
    if (foot_ != nullptr) foot_->release();
    foot_ = nullptr;
}

UIF::CUIFPresentationModel* CUITableBuilder::tableModel(SewModel model, int32_t arg) {
    switch (model) {
        case SewModel::kNone:
            return nullptr;
        case SewModel::kBackgroundImage: {
            // The skin's background image over the panel's own; none without a factory.
            UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
            return factory != nullptr ? factory->backgroundImageModel() : nullptr;
        }
        case SewModel::kParameter:
            return window_->parameterAdapter(arg);
        case SewModel::kDeckModel:
            return tableWidgetAs<UIF::CUIFCardDeck>(widgetAt(arg))->model();
        case SewModel::kPageText:
            return tableWidgetAs<UIF::CUIFList>(widgetAt(arg))->pageTextModel();
        case SewModel::kListModel:
            return tableWidgetAs<UIF::CUIFList>(widgetAt(arg))->model();
        case SewModel::kScrollModel:
            return tableWidgetAs<UIF::CUIFPanel>(widgetAt(arg))->scrollModel();
        case SewModel::kDebugVisible:
            return window_->createDebugVisibleModel();
        case SewModel::kFoot:
            return footModel();
        case SewModel::kRealFoot:
            return footModel()->realFootModel();
        case SewModel::kRecommendedFoot:
            return footModel()->recommendedFootModel();
        case SewModel::kFootFilter:
            return footModel()->smileyFilterModel();
        case SewModel::kFootText:
            return footModel()->textModel();
        case SewModel::kWidgetValue: {
            UIF::CUIFWidget* widget = widgetAt(arg);
            if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget)) return deck->model();
            return tableWidgetAs<UIF::CUIFBarGraph>(widget)->model();
        }
        default:
            return modelOf(model, arg);
    }
}

UIF::CUIFWidget* CUITableBuilder::makeRow(int32_t index) {
    const SewNode& n = tables_.nodes[index];
    UIF::CUIFWidget* widget = makeTableWidget(tables_, index, tableModel(n.model, n.modelArg));
    applyTableSettings(n, widget, tableModel(n.enableModel, n.enableArg));
    return widget;
}

// A deck's card, a list's item, a container's child.
void CUITableBuilder::attachRow(UIF::CUIFWidget* parent, int32_t child) {
    UIF::CUIFWidget* widget = widgetAt(child);
    if (widget->parent() != parent || dynamic_cast<UIF::CUIFCardDeck*>(parent) != nullptr)
        attachTableChild(parent, widget);
}

void CUITableBuilder::addRowActions(int32_t index, int32_t phase) {
    const SewNode& n = tables_.nodes[index];
    UIF::CUIFWidget* widget = widgetAt(index);
    for (uint16_t i = n.firstAction; i < n.firstAction + n.actionCount; ++i) {
        const SewAction& a = tables_.actions[i];
        const bool later =
            a.verb == SewVerb::kSelectCard || a.verb == SewVerb::kScrollBack || a.verb == SewVerb::kScrollForward;
        if (later != (phase == 1)) continue;
        UIF::IUIFActionCB* action = nullptr;
        if (!genericAction(index, a, action)) action = actionOf(index, a);
        if (action != nullptr) addTableAction(widget, a.trigger, action);
    }
}

bool CUITableBuilder::genericAction(int32_t index, const SewAction& a, UIF::IUIFActionCB*& made) {
    UIF::CUIFWidget* widget = widgetAt(index);
    UICI::IMIEMapAction* knobs = UICI::IUIWinAdapter::encoderActionMap();
    auto whole = [](float v) { return static_cast<int32_t>(v); };
    switch (a.verb) {
        case SewVerb::kSelectCard:
            made = selectCardAction(widgetAt(a.deck), a.args[0]);
            return true;
        case SewVerb::kSetValue: {
            // None where the model is missing (a window without that part).
            UIF::CUIFValueModel* model = asValueModel(tableModel(a.model, a.modelArg));
            made = model != nullptr ? new UIF::CUIFActionSelectValue(model, a.args[0]) : nullptr;
            return true;
        }
        case SewVerb::kExitFader:
        case SewVerb::kNoExitFader: {
            // The fader model of the deck, or of the model the row names.
            UIF::CUIFPresentationModel* exit = a.deck >= 0 ? tableWidgetAs<UIF::CUIFCardDeck>(widgetAt(a.deck))->model()
                                                           : tableModel(a.model, a.modelArg);
            made =
                exitFaderAction(exit, a.verb == SewVerb::kExitFader ? tableFader(widgetAt(a.target), a.args) : nullptr);
            return true;
        }
        // The knobs' verbs bind nothing without a knob map.
        case SewVerb::kPushParam:
            made = knobs != nullptr
                       ? knobs->createPushParamAction(whole(a.args[0]), window_->parameterAdapter(whole(a.args[1])),
                                                      a.args[2], a.args[3])
                       : nullptr;
            return true;
        case SewVerb::kPushValue: {
            UIF::CUIFValueModel* model = asValueModel(tableModel(a.model, a.modelArg));
            made = knobs != nullptr && model != nullptr
                       ? knobs->createPushValueAction(whole(a.args[0]), model, a.args[1], a.args[2])
                       : nullptr;
            return true;
        }
        case SewVerb::kPushNull:
            made = knobs != nullptr ? knobs->createPushNULLAction(whole(a.args[0])) : nullptr;
            return true;
        case SewVerb::kPop:
        case SewVerb::kFader:
        case SewVerb::kPushScroll:
        case SewVerb::kClose:
        case SewVerb::kFreeResources:
        case SewVerb::kSaveSettings:
            made = makeWidgetAction(widget, a, knobs, window_->closeAction());
            return true;
        case SewVerb::kListItem:
            tableWidgetAs<UIF::CUIFList>(widgetAt(tables_.nodes[index].parent))
                ->addItem(tableWidgetAs<UIF::CUIFActionButton>(widget));
            return true;
        case SewVerb::kScrollBack:
        case SewVerb::kScrollForward:
            bindListScrollItem(widgetAt(a.target), widget, a.verb == SewVerb::kScrollBack);
            return true;
        case SewVerb::kTimedClick:
            made = widget->startTimedAction(whole(a.args[0]), 0,
                                            tableWidgetAs<UIF::CUIFClickable>(widget)->createClickAction());
            return true;
        case SewVerb::kStopTimed:
            made = widget->createStopTimedAction();
            return true;
        case SewVerb::kEditParam:
            made = new UICUtil::CUIActionEditParameter(whole(a.args[0]), whole(a.args[1]));
            return true;
        case SewVerb::kAddText:
        case SewVerb::kBackSpace:
        case SewVerb::kClearText:
        case SewVerb::kFinishText:
            made = textAction(tableModel(a.model, a.modelArg), a);
            return true;
        case SewVerb::kSelectRecommendedFoot:
            made = new UICUtil::CUIModelFoot::CActionSelectRecommendedFoot(footParameters());
            return true;
        default:
            return false;
    }
}

}  // namespace UICKelto2
