#pragma once
// The parts of the table-driven tree builder that every window built from generated tables
// shares: one widget made from its row, and an action added under its trigger.
#include <cstdint>
#include <vector>

#include "fatal/assertionfailed.h"
#include "uickelto2/uikelto2sewtables.h"

namespace UIF {
class CUIFPresentationModel;
class CUIFValueModel;
class CUIFFader;
class CUIFWidget;
class IUIFActionCB;
class IUIFActionPosCB;
}  // namespace UIF

namespace UICI {
class IMIEMapAction;
}

namespace UICKelto2 {

// The built widget as T; fatal for another kind of widget.
template <typename T>
T* tableWidgetAs(UIF::CUIFWidget* widget) {
    auto* typed = dynamic_cast<T*>(widget);
    TQX_CHECK(typed != nullptr);
    return typed;
}
// Null for null; fatal for a model that is not a value model.
UIF::CUIFValueModel* asValueModel(UIF::CUIFPresentationModel* model);
// A new widget of the kind on the model (null: a panel's, deck's, button's or HTML panel's own,
// none for a value button, list or bar graph; fatal for these and a deck with another model
// than a value model).
UIF::CUIFWidget* newTableWidget(TableWidgetKind kind, int16_t x, int16_t y, int16_t width, int16_t height,
                                UIF::CUIFPresentationModel* model, uint16_t pegId, uint16_t pegStyle);
// The widget of the row on its model (null: the widget's own), with its container status, the
// row's own settings of the property table (kTableSettings) it is made with (a deck's cards, mode
// and steps, style name, help id, value), then its look.
UIF::CUIFWidget* makeTableWidget(const TableSet& tables, int32_t index, UIF::CUIFPresentationModel* model);
// The row's own settings of the property table that are set after the look, in the order of
// their fields (items per step to the clickable's options), and the model that enables it (null:
// none), on the widget makeTableWidget made of the row.
void applyTableSettings(const TableNode& node, UIF::CUIFWidget* widget, UIF::CUIFPresentationModel* enable);
// True when the row after the node is its child.
bool tableNodeHoldsChildren(const TableSet& tables, int32_t index);
// The action of a verb that needs only the widget, the knob map and the window's close action
// (fader, pushScroll, pop, close, freeResources, saveSettings); null for the other verbs.
UIF::IUIFActionCB* makeWidgetAction(UIF::CUIFWidget* widget, const TableAction& action, UICI::IMIEMapAction* knobs,
                                    UIF::IUIFActionCB* close);
// The generic verbs' actions, the same for every family. selectCard(deck, k): the deck's
// minimum + k (fatal for another widget).
UIF::IUIFActionCB* selectCardAction(UIF::CUIFWidget* deck, float card);
// A fader of the target by the six numbers: direction, dx, dy, curve, milliseconds, capture.
UIF::CUIFFader* tableFader(UIF::CUIFWidget* target, const float* numbers);
// exitFader(deck, ...): the fader (null: none) as the exit of the deck's fader model (fatal for
// another model).
UIF::IUIFActionCB* exitFaderAction(UIF::CUIFPresentationModel* deckModel, UIF::CUIFFader* fader);
// scrollBack and scrollForward of a list or a deck: its back or forward item on the button
// (fatal for another widget, or a list's button that is no action button).
void bindListScrollItem(UIF::CUIFWidget* target, UIF::CUIFWidget* button, bool back);
// The HTML panels of the tree open their pages with history, then take their history buttons.
void openTablePages(const TableSet& tables, const std::vector<UIF::CUIFWidget*>& built);
// Puts a finished child into its parent: a deck's card, a list's item button, else a child of
// the container (a list's deck too).
void attachTableChild(UIF::CUIFWidget* parent, UIF::CUIFWidget* child);
// Adds the action to the widget's list of the trigger.
void addTableAction(UIF::CUIFWidget* widget, TableTrigger trigger, UIF::IUIFActionCB* action);
// Adds the action on the pointer's position to the widget's list of the trigger: press, release
// or move; fatal for another, which the generator refuses.
void addTablePositionAction(UIF::CUIFWidget* widget, TableTrigger trigger, UIF::IUIFActionPosCB* action);

}  // namespace UICKelto2
