#include "uickelto2/cuiwinservice.h"

#include <cstring>

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uici/cuiparamadapter.h"
#include "uickelto2/cuiactioncalibratetouch.h"
#include "uickelto2/cuisubappservice.h"
#include "uickelto2/uikelto2srclook.h"
#include "uicsrc/cuicsrcptuserconfirmationfactory.h"
#include "uicutil/cuiactionexecutecmd.h"
#include "uicutil/cuimodelissubsystemregistered.h"
#include "uicutil/cuimodelsymsubmode.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifclickable.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifselectedvaluemodel.h"
#include "uif/cuifvaluebutton.h"

namespace UICKelto2 {

namespace {

constexpr const char* kSource = "uickelto2\\defaultconfig\\cuiwinservice";
constexpr uint16_t kHoldsChildren = 0x8000;

UIF::CUIFValueModel* valueModelOf(UIF::CUIFPresentationModel* model) {
    if (model == nullptr) return nullptr;
    auto* value = dynamic_cast<UIF::CUIFValueModel*>(model);
    TQX_CHECK(value != nullptr);
    return value;
}

bool hasChildRows(int32_t index) { return index + 1 < kSrcNodeCount && kSrcNodes[index + 1].parent == index; }

}  // namespace

CUIWinService::CUIWinService(CUISubAppService* owner) : CUICSrcWinService(owner) {
    TQX_CHECK_AS(owner != nullptr, kSource);
    owner_ = owner;
}

CUIWinService::~CUIWinService() = default;

void CUIWinService::releaseWidgets() {
    if (root_ == nullptr) return;
    root_->invalidate(false);
    // Out of its parent at once; the kit deletes it, and the tree below it, from its queue.
    peg::PegThing::destroy(root_);
    root_ = nullptr;
    built_.clear();
}

UIF::IUIFActionCB* CUIWinService::calibrateTouchAction() const { return owner_->calibrateAction(); }

UIF::CUIFWidget* CUIWinService::widgetNamed(const char* name) const {
    for (size_t i = 0; name != nullptr && i < built_.size(); ++i)
        if (std::strcmp(kSrcNodes[i].name, name) == 0) return built_[i];
    return nullptr;
}

void CUIWinService::buildWidgets(peg::PegThing* parent) {
    // Without a screen to show it on there is nothing to build.
    if (root_ != nullptr || parent == nullptr) return;
    built_.assign(kSrcNodeCount, nullptr);
    UIF::CUIFWidget* root = makeWidget(0);
    addActions(0, kOwnActions);
    buildChildren(0);
    // The menus' navigation once every deck exists, in the tree's order: the card selections,
    // then the page and scroll buttons' items.
    for (int32_t i = 0; i < kSrcNodeCount; ++i) addActions(i, kSelections);
    for (int32_t i = 0; i < kSrcNodeCount; ++i) addActions(i, kScrollItems);
    root_ = root;
    parent->add(root_, true);
}

UIF::CUIFPresentationModel* CUIWinService::modelOf(SrcModel model, int32_t arg, const char* text) {
    switch (model) {
        case SrcModel::kNone:
            return nullptr;
        case SrcModel::kSubMode:
            TQX_CHECK(subModeModel() != nullptr);
            return subModeModel();
        case SrcModel::kActiveSubMode:
            TQX_CHECK(subModeModel() != nullptr);
            return new UIF::CUIFSelectedValueModel(subModeModel(), false);
        case SrcModel::kDebugVisible:
            return createDebugVisibleModel();
        case SrcModel::kSubsystem:
            return new UICUtil::CUIModelIsSubSystemRegistered(text);
        case SrcModel::kParameter:
            return parameterAdapter(arg);
        case SrcModel::kPtOk:
            return ptOkModel();
        case SrcModel::kPtCancel:
            return ptCancelModel();
        case SrcModel::kDeckModel: {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(arg)]);
            TQX_CHECK(deck != nullptr);
            return deck->model();
        }
    }
    return nullptr;
}

// Construction, the container bit, style and help id, the look, the settings and, for a deck,
// its card count.
UIF::CUIFWidget* CUIWinService::makeWidget(int32_t index) {
    const SrcNode& n = kSrcNodes[index];
    UIF::CUIFPresentationModel* model = modelOf(n.model, n.modelArg, n.modelText);
    UIF::CUIFWidget* widget = nullptr;
    UIF::CUIFCardDeck* deck = nullptr;
    switch (n.kind) {
        case SewWidgetKind::kPanel:
        case SewWidgetKind::kHtmlPanel:
            widget = model != nullptr ? new UIF::CUIFPanel(n.x, n.y, n.width, n.height, model, 0, 0)
                                      : new UIF::CUIFPanel(n.x, n.y, n.width, n.height, 0, 0);
            break;
        case SewWidgetKind::kCardDeck: {
            UIF::CUIFValueModel* value = valueModelOf(model);
            deck = value != nullptr ? new UIF::CUIFCardDeck(n.x, n.y, n.width, n.height, value, 0, 0)
                                    : new UIF::CUIFCardDeck(n.x, n.y, n.width, n.height, 0, 0);
            widget = deck;
            break;
        }
        case SewWidgetKind::kActionButton:
            widget = model != nullptr ? new UIF::CUIFActionButton(n.x, n.y, n.width, n.height, model, 0, 0)
                                      : new UIF::CUIFActionButton(n.x, n.y, n.width, n.height, 0, 0);
            break;
        case SewWidgetKind::kValueButton:
            widget = new UIF::CUIFValueButton(n.x, n.y, n.width, n.height, valueModelOf(model), 0, 0);
            break;
        case SewWidgetKind::kList:
            widget = new UIF::CUIFList(n.x, n.y, n.width, n.height, valueModelOf(model), 0, 0);
            break;
        case SewWidgetKind::kBarGraph:
            widget = new UIF::CUIFBarGraph(n.x, n.y, n.width, n.height, valueModelOf(model), 0, 0);
            break;
    }
    if (hasChildRows(index)) widget->addStatus(kHoldsChildren);
    if (n.style != nullptr) widget->setStyleName(n.style);
    if (n.help != nullptr) widget->setHelpId(n.help);
    applyServiceAspect(widget, n.aspect);
    if (n.hasValue) widget->setIntValue(n.value);
    if (n.repeatMode != 0) {
        auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget);
        TQX_CHECK(clickable != nullptr);
        clickable->setRepeatMode(n.repeatMode);
    }
    if (deck != nullptr) {
        deck->setSelectionMode(n.selectionMode);
        deck->model()->setMaximum(deck->model()->minimum() + static_cast<float>(n.cards - 1));
        if (n.autoStep > 0) deck->setAutoStep(n.autoStep);
    }
    built_[static_cast<size_t>(index)] = widget;
    return widget;
}

// Makes the children of the node, each complete (its actions and children) before it is attached.
void CUIWinService::buildChildren(int32_t index) {
    auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(index)]);
    auto* list = dynamic_cast<UIF::CUIFList*>(built_[static_cast<size_t>(index)]);
    for (int32_t child = index + 1; child < kSrcNodeCount; ++child) {
        if (kSrcNodes[child].parent != index) continue;
        UIF::CUIFWidget* widget = makeWidget(child);
        addActions(child, kOwnActions);
        buildChildren(child);
        if (deck != nullptr)
            deck->addCard(widget);
        else if (list != nullptr) {
            auto* item = dynamic_cast<UIF::CUIFActionButton*>(widget);
            TQX_CHECK(item != nullptr);
            list->addItem(item);
        } else
            built_[static_cast<size_t>(index)]->add(widget, true);
    }
}

CUIWinService::Phase CUIWinService::phaseOf(SrcVerb verb) {
    if (verb == SrcVerb::kSelectCard) return kSelections;
    if (verb == SrcVerb::kScrollBack || verb == SrcVerb::kScrollForward) return kScrollItems;
    return kOwnActions;
}

// The node's actions of the phase.
void CUIWinService::addActions(int32_t index, Phase phase) {
    const SrcNode& n = kSrcNodes[index];
    UIF::CUIFWidget* widget = built_[static_cast<size_t>(index)];
    for (uint16_t i = n.firstAction; i < n.firstAction + n.actionCount; ++i) {
        const SrcAction& a = kSrcActions[i];
        if (phaseOf(a.verb) != phase) continue;
        if (phase == kScrollItems) {
            // The deck binds the button and adds the item as its click action.
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(a.deck)]);
            auto* button = dynamic_cast<UIF::CUIFButton*>(widget);
            TQX_CHECK(deck != nullptr && button != nullptr);
            if (a.verb == SrcVerb::kScrollBack)
                deck->createBackItem(button);
            else
                deck->createForwardItem(button);
            continue;
        }
        UIF::IUIFActionCB* action = nullptr;
        switch (a.verb) {
            case SrcVerb::kSelectCard: {
                auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(a.deck)]);
                TQX_CHECK(deck != nullptr);
                action = new UIF::CUIFActionSelectValue(deck->model(), deck->model()->minimum() + a.arg);
                break;
            }
            case SrcVerb::kSetValue:
                action = new UIF::CUIFActionSelectValue(valueModelOf(modelOf(a.model, a.modelArg, nullptr)), a.arg);
                break;
            case SrcVerb::kSrcMode:
                action = createSrcModeAction(static_cast<int32_t>(a.arg));
                break;
            case SrcVerb::kExecute:
                action = new UICUtil::CUIActionExecuteCmd(a.text);
                break;
            case SrcVerb::kPtOk:
                action = ptOkAction();
                break;
            case SrcVerb::kPtCancel:
                action = ptCancelAction();
                break;
            case SrcVerb::kScrollBack:
            case SrcVerb::kScrollForward:
                break;  // bound above
        }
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
