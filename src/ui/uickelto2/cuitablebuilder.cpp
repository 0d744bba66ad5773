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
UIF::IUIFActionCB* textAction(UIF::CUIFPresentationModel* model, const TableAction& a) {
    auto* text = dynamic_cast<UICUtil::CUIModelText*>(model);
    TQX_CHECK(text != nullptr);
    switch (a.verb) {
        case TableVerb::kAddText:
            return text->createAddTextAction(a.text);
        case TableVerb::kBackSpace:
            return text->createBackSpaceAction();
        case TableVerb::kClearText:
            return text->createClearAction();
        default:
            return text->createFinishedAction();
    }
}

}  // namespace

CUITableBuilder::CUITableBuilder(const TableSet& tables, UICI::IUIWinAdapter* window)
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
    // The area is drawn when the queue is next dry, with the tree that follows if it has come.
    root->invalidate(false);
    if (peg::PegThing* parent = root->parent()) parent->remove(root, false);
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

UIF::CUIFPresentationModel* CUITableBuilder::tableModel(TableModel model, int32_t arg) {
    switch (model) {
        case TableModel::kNone:
            return nullptr;
        case TableModel::kBackgroundImage: {
            // The skin's background image over the panel's own; none without a factory.
            UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
            return factory != nullptr ? factory->backgroundImageModel() : nullptr;
        }
        case TableModel::kParameter:
            return window_->parameterAdapter(arg);
        case TableModel::kDeckModel:
            return tableWidgetAs<UIF::CUIFCardDeck>(widgetAt(arg))->model();
        case TableModel::kPageText:
            return tableWidgetAs<UIF::CUIFList>(widgetAt(arg))->pageTextModel();
        case TableModel::kListModel:
            return tableWidgetAs<UIF::CUIFList>(widgetAt(arg))->model();
        case TableModel::kScrollModel:
            return tableWidgetAs<UIF::CUIFPanel>(widgetAt(arg))->scrollModel();
        case TableModel::kDebugVisible:
            return window_->createDebugVisibleModel();
        case TableModel::kFoot:
            return footModel();
        case TableModel::kRealFoot:
            return footModel()->realFootModel();
        case TableModel::kRecommendedFoot:
            return footModel()->recommendedFootModel();
        case TableModel::kFootFilter:
            return footModel()->smileyFilterModel();
        case TableModel::kFootText:
            return footModel()->textModel();
        case TableModel::kWidgetValue: {
            UIF::CUIFWidget* widget = widgetAt(arg);
            if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget)) return deck->model();
            return tableWidgetAs<UIF::CUIFBarGraph>(widget)->model();
        }
        default:
            return modelOf(model, arg);
    }
}

UIF::CUIFWidget* CUITableBuilder::makeRow(int32_t index) {
    const TableNode& n = tables_.nodes[index];
    UIF::CUIFWidget* widget = makeTableWidget(tables_, index, tableModel(n.model, n.modelArg));
    const TableNodeSetting* enable = settingOf(n, TableField::kEnable);
    applyTableSettings(n, widget,
                       enable != nullptr ? tableModel(enable->model, enable->whole) : tableModel(TableModel::kNone, 0));
    return widget;
}

// A deck's card, a list's item, a container's child.
void CUITableBuilder::attachRow(UIF::CUIFWidget* parent, int32_t child) {
    UIF::CUIFWidget* widget = widgetAt(child);
    // A deck chooses its card once all its cards are in (childrenAttached), not again per card.
    if (parent->widgetKind() == UIF::CUIFWidget::kCardDeck)
        static_cast<UIF::CUIFCardDeck*>(parent)->addCard(widget, false);
    else if (widget->parent() != parent)
        attachTableChild(parent, widget);
}

void CUITableBuilder::childrenAttached(int32_t index) {
    UIF::CUIFWidget* widget = widgetAt(index);
    if (widget->widgetKind() == UIF::CUIFWidget::kCardDeck) widget->modelChanged();
}

void CUITableBuilder::addRowActions(int32_t index, int32_t phase) {
    const TableNode& n = tables_.nodes[index];
    UIF::CUIFWidget* widget = widgetAt(index);
    for (uint16_t i = n.firstAction; i < n.firstAction + n.actionCount; ++i) {
        const TableAction& a = tables_.actions[i];
        const bool later =
            a.verb == TableVerb::kSelectCard || a.verb == TableVerb::kScrollBack || a.verb == TableVerb::kScrollForward;
        if (later != (phase == 1)) continue;
        UIF::IUIFActionCB* action = nullptr;
        if (!genericAction(index, a, action)) action = actionOf(index, a);
        if (action != nullptr) addTableAction(widget, a.trigger, action);
    }
}

bool CUITableBuilder::genericAction(int32_t index, const TableAction& a, UIF::IUIFActionCB*& made) {
    UIF::CUIFWidget* widget = widgetAt(index);
    UICI::IMIEMapAction* knobs = UICI::IUIWinAdapter::encoderActionMap();
    auto whole = [](float v) { return static_cast<int32_t>(v); };
    switch (a.verb) {
        case TableVerb::kSelectCard:
            made = selectCardAction(widgetAt(a.deck), a.args[0]);
            return true;
        case TableVerb::kSetValue: {
            // None where the model is missing (a window without that part).
            UIF::CUIFValueModel* model = asValueModel(tableModel(a.model, a.modelArg));
            made = model != nullptr ? new UIF::CUIFActionSelectValue(model, a.args[0]) : nullptr;
            return true;
        }
        case TableVerb::kExitFader:
        case TableVerb::kNoExitFader: {
            // The fader model of the deck, or of the model the row names.
            UIF::CUIFPresentationModel* exit = a.deck >= 0 ? tableWidgetAs<UIF::CUIFCardDeck>(widgetAt(a.deck))->model()
                                                           : tableModel(a.model, a.modelArg);
            made = exitFaderAction(exit,
                                   a.verb == TableVerb::kExitFader ? tableFader(widgetAt(a.target), a.args) : nullptr);
            return true;
        }
        // The knobs' verbs bind nothing without a knob map.
        case TableVerb::kPushParam:
            made = knobs != nullptr
                       ? knobs->createPushParamAction(whole(a.args[0]), window_->parameterAdapter(whole(a.args[1])),
                                                      a.args[2], a.args[3])
                       : nullptr;
            return true;
        case TableVerb::kPushValue: {
            UIF::CUIFValueModel* model = asValueModel(tableModel(a.model, a.modelArg));
            made = knobs != nullptr && model != nullptr
                       ? knobs->createPushValueAction(whole(a.args[0]), model, a.args[1], a.args[2])
                       : nullptr;
            return true;
        }
        case TableVerb::kPushNull:
            made = knobs != nullptr ? knobs->createPushNULLAction(whole(a.args[0])) : nullptr;
            return true;
        case TableVerb::kPop:
        case TableVerb::kFader:
        case TableVerb::kPushScroll:
        case TableVerb::kClose:
        case TableVerb::kFreeResources:
        case TableVerb::kSaveSettings:
            made = makeWidgetAction(widget, a, knobs, window_->closeAction());
            return true;
        case TableVerb::kListItem:
            tableWidgetAs<UIF::CUIFList>(widgetAt(tables_.nodes[index].parent))
                ->addItem(tableWidgetAs<UIF::CUIFActionButton>(widget));
            return true;
        case TableVerb::kScrollBack:
        case TableVerb::kScrollForward:
            bindListScrollItem(widgetAt(a.target), widget, a.verb == TableVerb::kScrollBack);
            return true;
        case TableVerb::kTimedClick:
            made = widget->startTimedAction(whole(a.args[0]), 0,
                                            tableWidgetAs<UIF::CUIFClickable>(widget)->createClickAction());
            return true;
        case TableVerb::kStopTimed:
            made = widget->createStopTimedAction();
            return true;
        case TableVerb::kEditParam:
            made = new UICUtil::CUIActionEditParameter(whole(a.args[0]), whole(a.args[1]));
            return true;
        case TableVerb::kAddText:
        case TableVerb::kBackSpace:
        case TableVerb::kClearText:
        case TableVerb::kFinishText:
            made = textAction(tableModel(a.model, a.modelArg), a);
            return true;
        case TableVerb::kSelectRecommendedFoot:
            made = new UICUtil::CUIModelFoot::CActionSelectRecommendedFoot(footParameters());
            return true;
        default:
            return false;
    }
}

}  // namespace UICKelto2
