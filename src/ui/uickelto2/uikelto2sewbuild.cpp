#include "uickelto2/uikelto2sewbuild.h"

#include "fatal/assertionfailed.h"
#include "uici/imiemapaction.h"
#include "uickelto2/uikelto2sewlook.h"
#include "uicutil/cuiactionsendmsg.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuiffader.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvaluebutton.h"

namespace UICKelto2 {

namespace {

constexpr uint16_t kContainerStatus = 0x8000;

}  // namespace

UIF::CUIFValueModel* asValueModel(UIF::CUIFPresentationModel* model) {
    if (model == nullptr) return nullptr;
    auto* value = dynamic_cast<UIF::CUIFValueModel*>(model);
    TQX_CHECK(value != nullptr);
    return value;
}

bool tableNodeHoldsChildren(const SewTableSet& tables, int32_t index) {
    return index + 1 < tables.nodeCount && tables.nodes[index + 1].parent == index;
}

UIF::CUIFWidget* makeTableWidget(const SewTableSet& tables, int32_t index, UIF::CUIFPresentationModel* model) {
    const SewNode& n = tables.nodes[index];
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
            if (n.step > 0) deck->setAutoStepOnce(n.step);
            widget = deck;
            break;
        }
        case SewWidgetKind::kActionButton:
            widget = model != nullptr
                         ? new UIF::CUIFActionButton(n.x, n.y, n.width, n.height, model, n.pegId, n.pegStyle)
                         : new UIF::CUIFActionButton(n.x, n.y, n.width, n.height, n.pegId, n.pegStyle);
            break;
        case SewWidgetKind::kValueButton: {
            auto* button =
                new UIF::CUIFValueButton(n.x, n.y, n.width, n.height, asValueModel(model), n.pegId, n.pegStyle);
            if (n.increment != 0.0f) button->setStep(n.increment);
            if (n.valueMode != 0) button->setMode(n.valueMode);
            if (n.wrap >= 0) button->setWrap(n.wrap != 0);
            if (n.hasSelectValue) button->setSelectValue(n.selectValue);
            widget = button;
            break;
        }
        case SewWidgetKind::kList: {
            auto* list = new UIF::CUIFList(n.x, n.y, n.width, n.height, asValueModel(model), n.pegId, n.pegStyle);
            if (n.step > 0) list->setItemsPerStep(n.step);
            widget = list;
            break;
        }
        case SewWidgetKind::kBarGraph: {
            auto* bar = new UIF::CUIFBarGraph(n.x, n.y, n.width, n.height, asValueModel(model), n.pegId, n.pegStyle);
            if (n.markerId != 0) bar->setMarkerId(n.markerId);
            if ((n.barFlags & kBarTouch) != 0) bar->setTouchInput(true);
            if ((n.barFlags & kBarMarkDefault) != 0) bar->setMarkDefault(true);
            if ((n.barFlags & kBarDrawMarkers) != 0) bar->setDrawMode(true);
            widget = bar;
            break;
        }
        case SewWidgetKind::kHtmlPanel:
            widget = model != nullptr ? new UIF::CUIFHTMLPanel(n.x, n.y, n.width, n.height, model, n.pegId, n.pegStyle)
                                      : new UIF::CUIFHTMLPanel(n.x, n.y, n.width, n.height, n.pegId, n.pegStyle);
            break;
    }
    if (tableNodeHoldsChildren(tables, index) || n.kind == SewWidgetKind::kCardDeck || n.kind == SewWidgetKind::kList)
        widget->addStatus(kContainerStatus);
    if (n.style != nullptr) widget->setStyleName(n.style);
    if (n.help != nullptr) widget->setHelpId(n.help);
    if (n.look >= 0) applySewLook(widget, tables, static_cast<uint16_t>(n.look));
    if (n.hasValue) widget->setIntValue(n.value);
    if (n.repeat != 0) {
        auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget);
        TQX_CHECK(clickable != nullptr);
        clickable->setRepeatMode(n.repeat);
    }
    return widget;
}

UIF::IUIFActionCB* makeWidgetAction(UIF::CUIFWidget* widget, const SewAction& a, UICI::IMIEMapAction* knobs,
                                    UIF::IUIFActionCB* close) {
    auto arg = [&a](int i) { return static_cast<int32_t>(a.args[i]); };
    switch (a.verb) {
        case SewVerb::kFader:
            return new UIF::CUIFFader(widget, arg(0), arg(1), arg(2), arg(3), arg(4), nullptr, arg(5));
        case SewVerb::kPushScroll: {
            auto* panel = dynamic_cast<UIF::CUIFPanel*>(widget);
            TQX_CHECK(knobs != nullptr && panel != nullptr);
            return knobs->createPushValueAction(arg(0), panel->scrollModel(), a.args[1], a.args[2]);
        }
        case SewVerb::kPop:
            TQX_CHECK(knobs != nullptr);
            return knobs->createPopAction(arg(0));
        case SewVerb::kClose:
            UIF::CUIFClickable::clearClickOnPress(widget);
            return close;
        case SewVerb::kFreeResources:
            return widget->createFreeResourcesAction(arg(0));
        case SewVerb::kSaveSettings:
            return new UICUtil::CUIActionSendMsg("CMsgPARSaveParameterSettings", "");
        default:
            return nullptr;
    }
}

void openTablePages(const SewTableSet& tables, const std::vector<UIF::CUIFWidget*>& built) {
    for (int32_t i = 0; i < tables.nodeCount; ++i) {
        const SewNode& n = tables.nodes[i];
        if (n.page == nullptr) continue;
        auto* panel = dynamic_cast<UIF::CUIFHTMLPanel*>(built[static_cast<size_t>(i)]);
        TQX_CHECK(panel != nullptr);
        panel->openPage(n.page, true);
        auto button = [&built](int16_t index) {
            return index < 0 ? nullptr : dynamic_cast<UIF::CUIFButton*>(built[static_cast<size_t>(index)]);
        };
        if (UIF::CUIFButton* back = button(n.backButton)) panel->setBackButton(back);
        if (UIF::CUIFButton* forward = button(n.forwardButton)) panel->setForwardButton(forward);
    }
}

void addTableAction(UIF::CUIFWidget* widget, SewTrigger trigger, UIF::IUIFActionCB* action) {
    switch (trigger) {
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
            TQX_CHECK(false);  // refused by the generator
            break;
    }
}

}  // namespace UICKelto2
