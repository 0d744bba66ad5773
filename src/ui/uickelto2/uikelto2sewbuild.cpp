/*
 * Turns rows of generated node tables into live widgets and equips them with settings, looks,
 * actions, pages and children. A widget is first constructed by kind, then marked as a container
 * where needed, given its early settings and finally its look; applyTableSettings adds the later
 * settings in a separate call. Which setter runs when is decided by the property table, whose
 * entries name a stage for each field. The remaining functions work on finished widgets, and
 * openTablePages needs the whole tree because rows refer to each other by node index. A row that
 * does not fit its widget mostly ends in a fatal check.
 */
#include "uickelto2/uikelto2sewbuild.h"

#include "fatal/assertionfailed.h"
#include "uici/imiemapaction.h"
#include "uickelto2/uikelto2sewlook.h"
#include "uicutil/cuiactionsendmsg.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifclickable.h"
#include "uif/cuiffader.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvaluebutton.h"

namespace UICKelto2 {

namespace {

// Added by makeTableWidget right after construction, so the settings and the look are applied to a
// widget that already carries it.
constexpr uint16_t kContainerStatus = 0x8000;

}  // namespace

UIF::CUIFValueModel* asValueModel(UIF::CUIFPresentationModel* model) {
    if (model == nullptr) return nullptr;
    auto* value = dynamic_cast<UIF::CUIFValueModel*>(model);
    TQX_CHECK(value != nullptr);
    return value;
}

// Relies on the table listing a first child directly after its parent: node 4 has children exactly
// when nodes[5].parent is 4. The bound is tested first, so the last node answers false without a
// read past the table.
bool tableNodeHoldsChildren(const TableSet& tables, int32_t index) {
    return index + 1 < tables.nodeCount && tables.nodes[index + 1].parent == index;
}

UIF::CUIFWidget* newTableWidget(TableWidgetKind kind, int16_t x, int16_t y, int16_t width, int16_t height,
                                UIF::CUIFPresentationModel* model, uint16_t pegId, uint16_t pegStyle) {
    // Selects between two constructors, as the variants for a widget with its own model take no
    // model argument at all.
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
    // Reached only by a kind without a case above; a new kind needs its case there and in
    // tableTarget.
    TQX_CHECK(false);
    return nullptr;
}

namespace {

// The widget's value model; fatal for a widget without one.
UIF::CUIFValueModel* tableValueModel(UIF::CUIFWidget* widget) {
    UIF::CUIFValueModel* model = asValueModel(widget->presentationModel());
    // asValueModel lets null through, so a widget without a model has to be caught separately.
    TQX_CHECK(model != nullptr);
    return model;
}

using TableSetter = void (*)(const TableNodeSetting& s, const TableTarget& w);

// The setters of the property table, by field.
constexpr TableSetter kTableSetters[] = {
#define TQX_TABLE_SETTER(field, word, kinds, required, form, stage, reader, ...) \
    []([[maybe_unused]] const TableNodeSetting& s, [[maybe_unused]] const TableTarget& w) { __VA_ARGS__; },
    TQX_TABLE_SETTINGS(TQX_TABLE_SETTER)
#undef TQX_TABLE_SETTER
};

// Hands the node's own settings of the stage to their setters, in the order of their fields.
void applyStage(const TableNode& n, TableStage stage, const TableTarget& target) {
    for (uint16_t i = 0; i < n.settingCount; ++i) {
        const TableNodeSetting& s = n.settings[i];
        // The field's number indexes both the property table and the setters, so the two must stay
        // in the same order. Settings of the other stage are skipped here and picked up by that
        // stage's own pass.
        if (kTableSettings[static_cast<size_t>(s.field)].stage == stage)
            kTableSetters[static_cast<size_t>(s.field)](s, target);
    }
}

// The widget as the kind its node made it (makeTableWidget), with no cast that looks it up.
TableTarget tableTarget(TableWidgetKind kind, UIF::CUIFWidget* widget, UIF::CUIFPresentationModel* enable) {
    // Besides the widget and the enabling model, only the pointers that fit the kind are filled.
    // The static casts are unchecked, so the kind must be the one the widget was constructed with.
    TableTarget target;
    target.widget = widget;
    target.enable = enable;
    switch (kind) {
        case TableWidgetKind::kCardDeck:
            target.deck = static_cast<UIF::CUIFCardDeck*>(widget);
            break;
        case TableWidgetKind::kActionButton:
            target.clickable = static_cast<UIF::CUIFActionButton*>(widget);
            break;
        case TableWidgetKind::kValueButton:
            target.valueButton = static_cast<UIF::CUIFValueButton*>(widget);
            // A value button is also a clickable, so setters written for either find their
            // pointer.
            target.clickable = target.valueButton;
            break;
        case TableWidgetKind::kList:
            target.list = static_cast<UIF::CUIFList*>(widget);
            break;
        case TableWidgetKind::kBarGraph:
            target.barGraph = static_cast<UIF::CUIFBarGraph*>(widget);
            break;
        case TableWidgetKind::kPanel:
        case TableWidgetKind::kHtmlPanel:
            break;
    }
    return target;
}

}  // namespace

// Leaves the widget without parent, actions and later settings, which the caller adds. A peg id or
// peg style the row does not give becomes 0.
UIF::CUIFWidget* makeTableWidget(const TableSet& tables, int32_t index, UIF::CUIFPresentationModel* model) {
    const TableNode& n = tables.nodes[index];
    UIF::CUIFWidget* widget = newTableWidget(n.kind, n.x, n.y, n.width, n.height, model,
                                             static_cast<uint16_t>(settingWhole(n, TableField::kPegId)),
                                             static_cast<uint16_t>(settingWhole(n, TableField::kPegStyle)));
    // Decks and lists count as containers even when no child row follows them; other kinds only
    // when one does.
    if (tableNodeHoldsChildren(tables, index) || n.kind == TableWidgetKind::kCardDeck ||
        n.kind == TableWidgetKind::kList)
        widget->addStatus(kContainerStatus);
    // No enabling model is passed at this stage; it arrives with applyTableSettings.
    applyStage(n, TableStage::kMade, tableTarget(n.kind, widget, nullptr));
    // A negative index means the row names no look, and the widget keeps the appearance its
    // constructor and settings gave it.
    if (n.look >= 0) applyLook(widget, tables.lookItems, tables.lookRows[n.look], tables.bitmap);
    return widget;
}

// The node must be the row the widget was made from, because its kind decides the unchecked casts
// in tableTarget.
void applyTableSettings(const TableNode& n, UIF::CUIFWidget* widget, UIF::CUIFPresentationModel* enable) {
    applyStage(n, TableStage::kSet, tableTarget(n.kind, widget, enable));
}

// Card numbers count from 0 whatever the deck's range: with a minimum of 1, card 2 selects value
// 3. The minimum is read when the action is made, so a later change of it is not followed.
UIF::IUIFActionCB* selectCardAction(UIF::CUIFWidget* deck, float card) {
    UIF::CUIFValueModel* model = tableWidgetAs<UIF::CUIFCardDeck>(deck)->model();
    return new UIF::CUIFActionSelectValue(model, model->minimum() + card);
}

UIF::CUIFFader* tableFader(UIF::CUIFWidget* target, const float* numbers) {
    // Fractions are cut off towards zero, so 250.9 milliseconds become 250. All six entries are
    // read, which the args array of a TableAction provides.
    auto whole = [numbers](int32_t i) { return static_cast<int32_t>(numbers[i]); };
    return new UIF::CUIFFader(target, whole(0), whole(1), whole(2), whole(3), whole(4), nullptr, whole(5));
}

UIF::IUIFActionCB* exitFaderAction(UIF::CUIFPresentationModel* deckModel, UIF::CUIFFader* fader) {
    auto* faderModel = dynamic_cast<UIF::CUIFFader::CModel*>(deckModel);
    // Also fatal for a null model, since the cast of null yields null.
    TQX_CHECK(faderModel != nullptr);
    return new UIF::CUIFFader::CModel::CActionRegisterExitValueFader(faderModel, fader);
}

void bindListScrollItem(UIF::CUIFWidget* target, UIF::CUIFWidget* button, bool back) {
    // The deck is tried first because it accepts any button, while a list insists on an action
    // button.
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

// Callers must expect null, either for a verb not handled here or because pushScroll and pop were
// asked for without a knob map.
UIF::IUIFActionCB* makeWidgetAction(UIF::CUIFWidget* widget, const TableAction& a, UICI::IMIEMapAction* knobs,
                                    UIF::IUIFActionCB* close) {
    auto arg = [&a](int i) { return static_cast<int32_t>(a.args[i]); };
    switch (a.verb) {
        case TableVerb::kFader:
            return tableFader(widget, a.args);
        case TableVerb::kPushScroll: {
            // The cast comes before the knob test, so a widget that is no panel is fatal even
            // without a knob map. Only the knob number is made whole; degrees and step keep their
            // fractions.
            auto* panel = tableWidgetAs<UIF::CUIFPanel>(widget);
            return knobs != nullptr ? knobs->createPushValueAction(arg(0), panel->scrollModel(), a.args[1], a.args[2])
                                    : nullptr;
        }
        case TableVerb::kPop:
            return knobs != nullptr ? knobs->createPopAction(arg(0)) : nullptr;
        case TableVerb::kClose:
            // This verb also changes the widget itself, at the time the action is made and not
            // when it runs. The close action is handed back as given, so it may be null.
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

// The vector must hold the widget of node i at position i, and be complete, because a history
// button may come later in the table than its panel.
void openTablePages(const TableSet& tables, const std::vector<UIF::CUIFWidget*>& built) {
    for (int32_t i = 0; i < tables.nodeCount; ++i) {
        const TableNode& n = tables.nodes[i];
        const TableNodeSetting* page = settingOf(n, TableField::kPage);
        if (page == nullptr || page->text == nullptr) continue;
        auto* panel = dynamic_cast<UIF::CUIFHTMLPanel*>(built[static_cast<size_t>(i)]);
        // A page on a row of another kind is a table error and stops here.
        TQX_CHECK(panel != nullptr);
        panel->openPage(page->text, true);
        auto button = [&built](int16_t index) {
            // A missing setting arrives as -1 and gives null, while 0 is a valid node. A node that
            // is not a button also gives null, so that history button is left unset without a
            // fatal check.
            return index < 0 ? nullptr : dynamic_cast<UIF::CUIFButton*>(built[static_cast<size_t>(index)]);
        };
        if (UIF::CUIFButton* back = button(static_cast<int16_t>(settingWhole(n, TableField::kBack, -1))))
            panel->setBackButton(back);
        if (UIF::CUIFButton* forward = button(static_cast<int16_t>(settingWhole(n, TableField::kForward, -1))))
            panel->setForwardButton(forward);
    }
}

void attachTableChild(UIF::CUIFWidget* parent, UIF::CUIFWidget* child) {
    // By the widgets' own kinds, which name their classes, rather than a cast that looks them up.
    const int32_t kind = parent->widgetKind();
    if (kind == UIF::CUIFWidget::kCardDeck)
        static_cast<UIF::CUIFCardDeck*>(parent)->addCard(child);
    else if (kind == UIF::CUIFWidget::kList && child->widgetKind() == UIF::CUIFWidget::kActionButton)
        static_cast<UIF::CUIFList*>(parent)->addItem(static_cast<UIF::CUIFActionButton*>(child));
    else
        parent->add(child, true);
}

// Counterpart of addTableAction for actions that receive the pointer's position; the action's type
// decides which of the two a caller can use.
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
            // Press and release have separate lists for plain actions, so one widget can hold both
            // these and the position actions of addTablePositionAction.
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
