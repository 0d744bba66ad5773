#pragma once
// What the table rows of every screen family share: the kinds of widget a row makes, the
// settings a row gives its widget and the triggers that set a row's actions off, with the words
// the tables name them by. Each family takes the triggers its verbs need.
#include <cstdint>

namespace UIF {
class CUIFBarGraph;
class CUIFCardDeck;
class CUIFClickable;
class CUIFList;
class CUIFPresentationModel;
class CUIFValueButton;
class CUIFWidget;
}  // namespace UIF

namespace UICKelto2 {

// Widget kinds: word of the tables, enumerator, the word a look's "serves" line names the kind
// by (the generator prefers a helper that serves the widget's kind).
#define TQX_TABLE_KINDS(X)                         \
    X("panel", kPanel, "panel")                    \
    X("deck", kCardDeck, "card-deck")              \
    X("button", kActionButton, "action-button")    \
    X("valuebutton", kValueButton, "value-button") \
    X("list", kList, "list")                       \
    X("bargraph", kBarGraph, "bar-graph")          \
    X("html", kHtmlPanel, "html-panel")

enum class TableWidgetKind : uint8_t {
#define TQX_TABLE_ENUM(word, id, serves) id,
    TQX_TABLE_KINDS(TQX_TABLE_ENUM)
#undef TQX_TABLE_ENUM
};

// Triggers: word of the tables, enumerator.
#define TQX_TABLE_TRIGGERS(X) \
    X("click", kClick)        \
    X("show", kShow)          \
    X("hide", kHide)          \
    X("press", kPress)        \
    X("release", kRelease)    \
    X("move", kMove)          \
    X("gesture", kGesture)

enum class TableTrigger : uint8_t {
#define TQX_TABLE_ENUM(word, id) id,
    TQX_TABLE_TRIGGERS(TQX_TABLE_ENUM)
#undef TQX_TABLE_ENUM
};

#define TQX_TABLE_COUNT(word, id, serves) +1
constexpr unsigned kTableKindCount = 0 TQX_TABLE_KINDS(TQX_TABLE_COUNT);
#undef TQX_TABLE_COUNT

// The kinds a setting applies to, a bit per kind in the order of TQX_TABLE_KINDS.
enum TableKinds : uint8_t {
    kOnPanel = 1u << static_cast<unsigned>(TableWidgetKind::kPanel),
    kOnDeck = 1u << static_cast<unsigned>(TableWidgetKind::kCardDeck),
    kOnButton = 1u << static_cast<unsigned>(TableWidgetKind::kActionButton),
    kOnValueButton = 1u << static_cast<unsigned>(TableWidgetKind::kValueButton),
    kOnList = 1u << static_cast<unsigned>(TableWidgetKind::kList),
    kOnBarGraph = 1u << static_cast<unsigned>(TableWidgetKind::kBarGraph),
    kOnHtml = 1u << static_cast<unsigned>(TableWidgetKind::kHtmlPanel),
    kOnClickable = kOnButton | kOnValueButton,
    kOnValueModel = kOnDeck | kOnValueButton | kOnList | kOnBarGraph,
    kOnAnyKind = (1u << kTableKindCount) - 1,
};
constexpr uint8_t tableKindBit(TableWidgetKind kind) { return static_cast<uint8_t>(1u << static_cast<uint8_t>(kind)); }

// How a setting's value is written: a quoted text, a whole number, bits (decimal or 0x
// hexadecimal), a decimal number, 0 or 1, a number of ticks above 0, a count above 0, a deck mode
// (0 to the family's last), auto or long, minimum:maximum, the name of a widget of the tree, or a
// model of the family's words (these two are resolved by the family once the tree stands).
enum class TableForm : uint8_t {
    kText,
    kWhole,
    kBits,
    kNumber,
    kFlag,
    kTicks,
    kCount,
    kDeckMode,
    kRepeat,
    kRange,
    kWidget,
    kModel
};

// When a setting reaches the widget: read by its constructor, set once it is made (before its
// look), set after its look, or bound once the whole tree stands (openTablePages, the window's
// scroll items).
enum class TableStage : uint8_t { kConstructor, kMade, kSet, kTree };

// The widget a setter or reader of the property table works on, as the kind its node made it:
// the widget, and the same as a deck, value button, clickable, list or bar graph where it is one;
// `enable`, the model that enables it.
struct TableTarget {
    UIF::CUIFWidget* widget = nullptr;
    UIF::CUIFCardDeck* deck = nullptr;
    UIF::CUIFValueButton* valueButton = nullptr;
    UIF::CUIFClickable* clickable = nullptr;
    UIF::CUIFList* list = nullptr;
    UIF::CUIFBarGraph* barGraph = nullptr;
    UIF::CUIFPresentationModel* enable = nullptr;
};

// The property table: a row's settings after its head, "word=value", the same in every family.
// One line a setting: the field it fills (a TableNodeSetting of that field), the word of the
// tables, the kinds that take it, the kinds that must give it, its value's form (held in `whole`,
// `number` and `number2`, or `text`), when it reaches the widget, its reader and the builder's
// setter. Both are code on `w`, a TableTarget, with `s`, the node's setting. The reader gives back
// what the setting did to the built widget, in the setting's terms: its text, number or bits, a
// range as a pair, the enabling model, or whether the widget behaves as a flag says. Where the
// effect shows only on the screen, over time or once the tree stands, it reads it through `ui`,
// the test's kit around the widget: shown on the headless display, a deck's steps over kit ticks,
// a drawing at a value, a press, the marker a bar graph moves, the history buttons of its tree.
// The setter is none for those the constructor reads or the tree binds. The generator reads a row
// by this table; the builder hands a node's own settings to their setters in this order.
#define TQX_TABLE_SETTINGS(X)                                                                                        \
    X(kPegId, "id", kOnAnyKind, 0, kWhole, kConstructor, w.widget->id(), )                                           \
    X(kPegStyle, "pegstyle", kOnAnyKind, 0, kBits, kConstructor, w.widget->style(), )                                \
    X(kCards, "cards", kOnDeck, kOnDeck, kCount, kMade, w.deck->model()->maximum() - w.deck->model()->minimum() + 1, \
      w.deck->model()->setMaximum(w.deck->model()->minimum() + static_cast<float>(s.whole - 1)))                     \
    X(kDeckMode, "mode", kOnDeck, 0, kDeckMode, kMade, !w.deck->canStepForward(), w.deck->setSelectionMode(s.whole)) \
    X(kAutoStepOnce, "autosteponce", kOnDeck, 0, kTicks, kMade, ([&w, &ui] {                                         \
          const auto steps = ui.autoSteps(w.deck);                                                                   \
          return steps.startsOver ? 0 : steps.ticks;                                                                 \
      }()),                                                                                                          \
      w.deck->setAutoStepOnce(s.whole))                                                                              \
    X(kAutoStep, "autostep", kOnDeck, 0, kTicks, kMade, ([&w, &ui] {                                                 \
          const auto steps = ui.autoSteps(w.deck);                                                                   \
          return steps.startsOver ? steps.ticks : 0;                                                                 \
      }()),                                                                                                          \
      w.deck->setAutoStep(s.whole))                                                                                  \
    X(kStyle, "style", kOnAnyKind, 0, kText, kMade, w.widget->styleName(),                                           \
      if (s.text != nullptr) w.widget->setStyleName(s.text))                                                         \
    X(kHelp, "help", kOnAnyKind, 0, kText, kMade, w.widget->helpId(),                                                \
      if (s.text != nullptr) w.widget->setHelpId(s.text))                                                            \
    X(kValue, "value", kOnAnyKind, 0, kWhole, kMade, w.widget->value(), w.widget->setIntValue(s.whole))              \
    X(kItems, "items", kOnList, 0, kWhole, kSet, ([&w] {                                                             \
          const int32_t first = w.list->firstIndex();                                                                \
          w.list->scrollForward();                                                                                   \
          return w.list->firstIndex() - first;                                                                       \
      }()),                                                                                                          \
      if (s.whole >= 0) w.list->setItemsPerStep(s.whole))                                                            \
    X(kMaximum, "maximum", kOnValueModel, 0, kNumber, kSet,                                                          \
      dynamic_cast<UIF::CUIFValueModel*>(w.widget->presentationModel())->maximum(),                                  \
      tableValueModel(w.widget)->setMaximum(s.number))                                                               \
    X(kDrawMode, "drawmode", kOnBarGraph, 0, kFlag, kSet, ([&w, &ui] {                                               \
          const auto full = ui.drawn(w.barGraph, w.barGraph->model()->maximum());                                    \
          return !full.has(ui.kBar) && full.has(ui.kValueMarker);                                                    \
      }()),                                                                                                          \
      w.barGraph->setDrawMode(s.whole != 0))                                                                         \
    X(kClearStatus, "clearstatus", kOnAnyKind, 0, kBits, kSet, static_cast<uint16_t>(~w.widget->status()),           \
      if (s.whole != 0) w.widget->removeStatus(static_cast<uint16_t>(s.whole)))                                      \
    X(kListOption, "listoption", kOnList, 0, kBits, kSet, w.list->hasOption(s.whole),                                \
      if (s.whole != 0) w.list->setOption(s.whole, true))                                                            \
    X(kMarker, "marker", kOnBarGraph, 0, kWhole, kSet, ui.movedMarker(w.barGraph),                                   \
      if (s.whole != 0) w.barGraph->setMarkerId(static_cast<uint16_t>(s.whole)))                                     \
    X(kMarkDefault, "markdefault", kOnBarGraph, 0, kFlag, kSet, ([&w, &ui] {                                         \
          const auto full = ui.drawn(w.barGraph, w.barGraph->model()->maximum());                                    \
          return full.has(ui.kBar) && full == ui.drawn(w.barGraph, w.barGraph->model()->minimum());                  \
      }()),                                                                                                          \
      if (s.whole != 0) w.barGraph->setMarkDefault(true))                                                            \
    X(kTouch, "touch", kOnBarGraph, 0, kFlag, kSet, ([&w, &ui] {                                                     \
          const float before = w.barGraph->model()->value();                                                         \
          ui.press(w.widget);                                                                                        \
          return w.barGraph->model()->value() != before;                                                             \
      }()),                                                                                                          \
      if (s.whole != 0) w.barGraph->setTouchInput(true))                                                             \
    X(kRange, "range", kOnBarGraph, 0, kRange, kSet, ([&w] {                                                         \
          float mn = 0, mx = 0;                                                                                      \
          w.barGraph->range(mn, mx);                                                                                 \
          return std::pair(mn, mx);                                                                                  \
      }()),                                                                                                          \
      if (s.number != 0 || s.number2 != 0) w.barGraph->setRange(s.number, s.number2))                                \
    X(kPageText, "pagetext", kOnList, 0, kFlag, kSet, w.list->pageTextModelIfAny() != nullptr,                       \
      if (s.whole != 0) w.list->pageTextModel())                                                                     \
    X(kStyleZero, "style0", kOnAnyKind, 0, kFlag, kSet, w.widget->style() == 0,                                      \
      if (s.whole != 0) w.widget->setStyle(0))                                                                       \
    X(kSelect, "select", kOnValueButton, 0, kNumber, kSet, ([&w] {                                                   \
          w.valueButton->click(0);                                                                                   \
          return w.valueButton->valueModel()->value();                                                               \
      }()),                                                                                                          \
      w.valueButton->setSelectValue(s.number))                                                                       \
    X(kReset, "reset", kOnValueButton, 0, kFlag, kSet, ([&w] {                                                       \
          UIF::CUIFValueModel* m = w.valueButton->valueModel();                                                      \
          m->setValue(m->maximum());                                                                                 \
          w.valueButton->click(0);                                                                                   \
          return m->value() == m->defaultValue();                                                                    \
      }()),                                                                                                          \
      w.valueButton->setMode(UIF::CUIFValueButton::kModeReset))                                                      \
    X(kStep, "step", kOnValueButton, 0, kNumber, kSet, ([&w] {                                                       \
          const float before = w.valueButton->valueModel()->value();                                                 \
          w.valueButton->click(0);                                                                                   \
          return w.valueButton->valueModel()->value() - before;                                                      \
      }()),                                                                                                          \
      w.valueButton->setMode(UIF::CUIFValueButton::kModeStep);                                                       \
      w.valueButton->setStep(s.number))                                                                              \
    X(kWrap, "wrap", kOnValueButton, 0, kFlag, kSet, ([&w] {                                                         \
          w.valueButton->valueModel()->setValue(w.valueButton->valueModel()->maximum());                             \
          return w.valueButton->isEnabled();                                                                         \
      }()),                                                                                                          \
      w.valueButton->setWrap(s.whole == 1))                                                                          \
    X(kRepeat, "repeat", kOnClickable, 0, kRepeat, kSet, w.clickable->repeatMode(),                                  \
      w.clickable->setRepeatMode(s.whole))                                                                           \
    X(kOption, "opt1", kOnClickable, 0, kFlag, kSet, ([&w] {                                                         \
          w.widget->presentationModel()->setVisible(false);                                                          \
          return w.clickable->isVisible();                                                                           \
      }()),                                                                                                          \
      if (s.whole != 0) w.clickable->setOption(static_cast<uint32_t>(s.whole), true))                                \
    X(kOnRelease, "onrelease", kOnClickable, 0, kFlag, kSet, (w.widget->style() & peg::kStyleClickOnPress) == 0,     \
      if (s.whole != 0) UIF::CUIFClickable::clearClickOnPress(w.clickable))                                          \
    X(kEnable, "enable", kOnClickable, 0, kModel, kSet, w.clickable->enableModel(),                                  \
      if (w.enable != nullptr) w.clickable->setEnableModel(w.enable))                                                \
    X(kPage, "page", kOnHtml, 0, kText, kTree, dynamic_cast<UIF::CUIFHTMLPanel*>(w.widget)->page().c_str(), )        \
    X(kBack, "back", kOnHtml | kOnList, 0, kWidget, kTree, ui.historyButton(w.widget, true), )                       \
    X(kForward, "forward", kOnHtml | kOnList, 0, kWidget, kTree, ui.historyButton(w.widget, false), )

enum class TableField : uint8_t {
#define TQX_TABLE_ENUM(field, ...) field,
    TQX_TABLE_SETTINGS(TQX_TABLE_ENUM)
#undef TQX_TABLE_ENUM
};

// A row of the property table as the generator reads it; kTableSettings[field] is the field's.
struct TableSetting {
    const char* word;
    uint8_t kinds;     // TableKinds that take it
    uint8_t required;  // TableKinds that must give it
    TableForm form;
    TableField field;
    TableStage stage;
};

inline constexpr TableSetting kTableSettings[] = {
#define TQX_TABLE_ROW(field, word, kinds, required, form, stage, ...) \
    {word, kinds, required, TableForm::form, TableField::field, TableStage::stage},
    TQX_TABLE_SETTINGS(TQX_TABLE_ROW)
#undef TQX_TABLE_ROW
};

}  // namespace UICKelto2
