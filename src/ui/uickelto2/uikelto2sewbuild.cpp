#include "uickelto2/uikelto2sewbuild.h"

#include "fatal/assertionfailed.h"
#include "uici/imiemapaction.h"
#include "uickelto2/uikelto2sewlook.h"
#include "uicutil/cuiactionsendmsg.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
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

bool tableNodeHoldsChildren(const TableSet& tables, int32_t index) {
    return index + 1 < tables.nodeCount && tables.nodes[index + 1].parent == index;
}

UIF::CUIFWidget* newTableWidget(TableWidgetKind kind, int16_t x, int16_t y, int16_t width, int16_t height,
                                UIF::CUIFPresentationModel* model, uint16_t pegId, uint16_t pegStyle) {
    const bool own = model == nullptr;
    switch (kind) {
        case TableWidgetKind::kPanel:
            return own ? new UIF::CUIFPanel(x, y, width, height, pegId, pegStyle)
                       : new UIF::CUIFPanel(x, y, width, height, model, pegId, pegStyle);
        case TableWidgetKind::kCardDeck:
            return own ? new UIF::CUIFCardDeck(x, y, width, height, pegId, pegStyle)
                       : new UIF::CUIFCardDeck(x, y, width, height, asValueModel(model), pegId, pegStyle);
        case TableWidgetKind::kActionButton:
            return own ? new UIF::CUIFActionButton(x, y, width, height, pegId, pegStyle)
                       : new UIF::CUIFActionButton(x, y, width, height, model, pegId, pegStyle);
        // These take the model as it is: without one they have none.
        case TableWidgetKind::kValueButton:
            return new UIF::CUIFValueButton(x, y, width, height, asValueModel(model), pegId, pegStyle);
        case TableWidgetKind::kList:
            return new UIF::CUIFList(x, y, width, height, asValueModel(model), pegId, pegStyle);
        case TableWidgetKind::kBarGraph:
            return new UIF::CUIFBarGraph(x, y, width, height, asValueModel(model), pegId, pegStyle);
        case TableWidgetKind::kHtmlPanel:
            return own ? new UIF::CUIFHTMLPanel(x, y, width, height, pegId, pegStyle)
                       : new UIF::CUIFHTMLPanel(x, y, width, height, model, pegId, pegStyle);
    }
    TQX_CHECK(false);
    return nullptr;
}

namespace {

// When a field reaches the widget: made with it (before its look), set once its children stand,
// or bound once the whole tree stands (openTablePages, the window's scroll items).
enum class Stage { kMade, kSet, kTree };

Stage stageOf(TableField field) {
    if (field < TableField::kItems) return Stage::kMade;
    return field < TableField::kPage ? Stage::kSet : Stage::kTree;
}

// Gives the widget the node's field by its setter, when the node sets it.
void applyField(const TableNode& n, TableField field, UIF::CUIFWidget* widget, UIF::CUIFPresentationModel* enable) {
    auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget);
    auto* value = dynamic_cast<UIF::CUIFValueButton*>(widget);
    auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget);
    const TableNodeSetting* given = settingOf(n, field);
    const int32_t whole = given != nullptr ? given->whole : 0;
    const char* text = given != nullptr ? given->text : nullptr;
    switch (field) {
        case TableField::kPegId:
        case TableField::kPegStyle:  // the constructor's
        case TableField::kPage:
        case TableField::kBack:
        case TableField::kForward:  // bound once the tree stands
            break;
        case TableField::kCards:
            if (deck != nullptr) deck->model()->setMaximum(deck->model()->minimum() + static_cast<float>(whole - 1));
            break;
        case TableField::kDeckMode:
            if (deck != nullptr) deck->setSelectionMode(whole);
            break;
        case TableField::kAutoStepOnce:
            if (whole > 0) tableWidgetAs<UIF::CUIFCardDeck>(widget)->setAutoStepOnce(whole);
            break;
        case TableField::kAutoStep:
            if (whole > 0) tableWidgetAs<UIF::CUIFCardDeck>(widget)->setAutoStep(whole);
            break;
        case TableField::kStyle:
            if (text != nullptr) widget->setStyleName(text);
            break;
        case TableField::kHelp:
            if (text != nullptr) widget->setHelpId(text);
            break;
        case TableField::kValue:
            if (given != nullptr) widget->setIntValue(whole);
            break;
        case TableField::kItems:
            if (given != nullptr && whole >= 0) tableWidgetAs<UIF::CUIFList>(widget)->setItemsPerStep(whole);
            break;
        case TableField::kMaximum:
            if (given != nullptr) {
                UIF::CUIFValueModel* model = asValueModel(widget->presentationModel());
                TQX_CHECK(model != nullptr);
                model->setMaximum(given->number);
            }
            break;
        case TableField::kDrawMode:
            if (given != nullptr && whole >= 0) tableWidgetAs<UIF::CUIFBarGraph>(widget)->setDrawMode(whole != 0);
            break;
        case TableField::kClearStatus:
            if (whole != 0) widget->removeStatus(static_cast<uint16_t>(whole));
            break;
        case TableField::kListOption:
            if (whole != 0) tableWidgetAs<UIF::CUIFList>(widget)->setOption(whole, true);
            break;
        case TableField::kMarker:
            if (whole != 0) tableWidgetAs<UIF::CUIFBarGraph>(widget)->setMarkerId(static_cast<uint16_t>(whole));
            break;
        case TableField::kMarkDefault:
            if (whole != 0) tableWidgetAs<UIF::CUIFBarGraph>(widget)->setMarkDefault(true);
            break;
        case TableField::kTouch:
            if (whole != 0) tableWidgetAs<UIF::CUIFBarGraph>(widget)->setTouchInput(true);
            break;
        case TableField::kRange:
            if (given != nullptr && (given->number != 0 || given->number2 != 0))
                tableWidgetAs<UIF::CUIFBarGraph>(widget)->setRange(given->number, given->number2);
            break;
        case TableField::kPageText:
            if (whole != 0) tableWidgetAs<UIF::CUIFList>(widget)->pageTextModel();
            break;
        case TableField::kStyleZero:
            if (whole != 0) widget->setStyle(0);
            break;
        case TableField::kSelect:
            if (value != nullptr && given != nullptr) value->setSelectValue(given->number);
            break;
        case TableField::kReset:
            if (value != nullptr && given != nullptr) value->setMode(UIF::CUIFValueButton::kModeReset);
            break;
        case TableField::kStep:
            if (value != nullptr && given != nullptr) {
                value->setMode(UIF::CUIFValueButton::kModeStep);
                value->setStep(given->number);
            }
            break;
        case TableField::kWrap:
            if (value != nullptr && given != nullptr) value->setWrap(whole == 1);
            break;
        case TableField::kRepeat:
            if (clickable != nullptr && given != nullptr) clickable->setRepeatMode(whole);
            break;
        case TableField::kOption:
            if (clickable != nullptr && whole != 0) clickable->setOption(static_cast<uint32_t>(whole), true);
            break;
        case TableField::kOnRelease:
            if (clickable != nullptr && whole != 0) UIF::CUIFClickable::clearClickOnPress(clickable);
            break;
        case TableField::kEnable:
            if (clickable != nullptr && enable != nullptr) clickable->setEnableModel(enable);
            break;
    }
}

void applyStage(const TableNode& n, Stage stage, UIF::CUIFWidget* widget, UIF::CUIFPresentationModel* enable) {
    for (const TableSetting& setting : kTableSettings)
        if (stageOf(setting.field) == stage) applyField(n, setting.field, widget, enable);
}

}  // namespace

UIF::CUIFWidget* makeTableWidget(const TableSet& tables, int32_t index, UIF::CUIFPresentationModel* model) {
    const TableNode& n = tables.nodes[index];
    UIF::CUIFWidget* widget = newTableWidget(n.kind, n.x, n.y, n.width, n.height, model,
                                             static_cast<uint16_t>(settingWhole(n, TableField::kPegId)),
                                             static_cast<uint16_t>(settingWhole(n, TableField::kPegStyle)));
    if (tableNodeHoldsChildren(tables, index) || n.kind == TableWidgetKind::kCardDeck ||
        n.kind == TableWidgetKind::kList)
        widget->addStatus(kContainerStatus);
    applyStage(n, Stage::kMade, widget, nullptr);
    if (n.look >= 0) applyLook(widget, tables.lookItems, tables.lookRows[n.look], tables.bitmap);
    return widget;
}

void applyTableSettings(const TableNode& n, UIF::CUIFWidget* widget, UIF::CUIFPresentationModel* enable) {
    applyStage(n, Stage::kSet, widget, enable);
}

UIF::IUIFActionCB* selectCardAction(UIF::CUIFWidget* deck, float card) {
    UIF::CUIFValueModel* model = tableWidgetAs<UIF::CUIFCardDeck>(deck)->model();
    return new UIF::CUIFActionSelectValue(model, model->minimum() + card);
}

UIF::CUIFFader* tableFader(UIF::CUIFWidget* target, const float* numbers) {
    auto whole = [numbers](int32_t i) { return static_cast<int32_t>(numbers[i]); };
    return new UIF::CUIFFader(target, whole(0), whole(1), whole(2), whole(3), whole(4), nullptr, whole(5));
}

UIF::IUIFActionCB* exitFaderAction(UIF::CUIFPresentationModel* deckModel, UIF::CUIFFader* fader) {
    auto* faderModel = dynamic_cast<UIF::CUIFFader::CModel*>(deckModel);
    TQX_CHECK(faderModel != nullptr);
    return new UIF::CUIFFader::CModel::CActionRegisterExitValueFader(faderModel, fader);
}

void bindListScrollItem(UIF::CUIFWidget* target, UIF::CUIFWidget* button, bool back) {
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(target)) {
        auto* item = tableWidgetAs<UIF::CUIFButton>(button);
        if (back)
            deck->createBackItem(item);
        else
            deck->createForwardItem(item);
        return;
    }
    auto* item = tableWidgetAs<UIF::CUIFActionButton>(button);
    if (back)
        tableWidgetAs<UIF::CUIFList>(target)->createBackItem(item);
    else
        tableWidgetAs<UIF::CUIFList>(target)->createForwardItem(item);
}

UIF::IUIFActionCB* makeWidgetAction(UIF::CUIFWidget* widget, const TableAction& a, UICI::IMIEMapAction* knobs,
                                    UIF::IUIFActionCB* close) {
    auto arg = [&a](int i) { return static_cast<int32_t>(a.args[i]); };
    switch (a.verb) {
        case TableVerb::kFader:
            return tableFader(widget, a.args);
        case TableVerb::kPushScroll: {
            auto* panel = tableWidgetAs<UIF::CUIFPanel>(widget);
            return knobs != nullptr ? knobs->createPushValueAction(arg(0), panel->scrollModel(), a.args[1], a.args[2])
                                    : nullptr;
        }
        case TableVerb::kPop:
            return knobs != nullptr ? knobs->createPopAction(arg(0)) : nullptr;
        case TableVerb::kClose:
            UIF::CUIFClickable::clearClickOnPress(widget);
            return close;
        case TableVerb::kFreeResources:
            return widget->createFreeResourcesAction(arg(0));
        case TableVerb::kSaveSettings:
            return new UICUtil::CUIActionSendMsg("CMsgPARSaveParameterSettings", "");
        default:
            return nullptr;
    }
}

void openTablePages(const TableSet& tables, const std::vector<UIF::CUIFWidget*>& built) {
    for (int32_t i = 0; i < tables.nodeCount; ++i) {
        const TableNode& n = tables.nodes[i];
        const TableNodeSetting* page = settingOf(n, TableField::kPage);
        if (page == nullptr || page->text == nullptr) continue;
        auto* panel = dynamic_cast<UIF::CUIFHTMLPanel*>(built[static_cast<size_t>(i)]);
        TQX_CHECK(panel != nullptr);
        panel->openPage(page->text, true);
        auto button = [&built](int16_t index) {
            return index < 0 ? nullptr : dynamic_cast<UIF::CUIFButton*>(built[static_cast<size_t>(index)]);
        };
        if (UIF::CUIFButton* back = button(static_cast<int16_t>(settingWhole(n, TableField::kBack, -1))))
            panel->setBackButton(back);
        if (UIF::CUIFButton* forward = button(static_cast<int16_t>(settingWhole(n, TableField::kForward, -1))))
            panel->setForwardButton(forward);
    }
}

void attachTableChild(UIF::CUIFWidget* parent, UIF::CUIFWidget* child) {
    auto* list = dynamic_cast<UIF::CUIFList*>(parent);
    auto* item = dynamic_cast<UIF::CUIFActionButton*>(child);
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(parent))
        deck->addCard(child);
    else if (list != nullptr && item != nullptr)
        list->addItem(item);
    else
        parent->add(child, true);
}

void addTablePositionAction(UIF::CUIFWidget* widget, TableTrigger trigger, UIF::IUIFActionPosCB* action) {
    switch (trigger) {
        case TableTrigger::kPress:
            widget->addPressAction(action);
            break;
        case TableTrigger::kRelease:
            widget->addReleaseAction(action);
            break;
        case TableTrigger::kMove:
            widget->addMoveAction(action);
            break;
        default:
            TQX_CHECK(false);
            break;
    }
}

void addTableAction(UIF::CUIFWidget* widget, TableTrigger trigger, UIF::IUIFActionCB* action) {
    switch (trigger) {
        case TableTrigger::kClick:
            widget->addAction(action);
            break;
        case TableTrigger::kShow:
            widget->addShowAction(action);
            break;
        case TableTrigger::kHide:
            widget->addHideAction(action);
            break;
        case TableTrigger::kPress:
            widget->addPressPlainAction(action);
            break;
        case TableTrigger::kRelease:
            widget->addReleasePlainAction(action);
            break;
        case TableTrigger::kMove:
        case TableTrigger::kGesture:
            TQX_CHECK(false);  // position actions, which the windows add themselves
            break;
    }
}

}  // namespace UICKelto2
