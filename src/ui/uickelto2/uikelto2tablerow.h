#pragma once
// What the table rows of every screen family share: the kinds of widget a row makes, the
// settings a row gives its widget and the triggers that set a row's actions off, with the words
// the tables name them by. Each family takes the triggers its verbs need.
#include <cstdint>

namespace UICKelto2 {

// Widget kinds: word of the tables, enumerator.
#define TQX_TABLE_KINDS(X)         \
    X("panel", kPanel)             \
    X("deck", kCardDeck)           \
    X("button", kActionButton)     \
    X("valuebutton", kValueButton) \
    X("list", kList)               \
    X("bargraph", kBarGraph)       \
    X("html", kHtmlPanel)

enum class TableWidgetKind : uint8_t {
#define TQX_TABLE_ENUM(word, id) id,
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

// The kinds a setting applies to, a bit per kind in the order of TQX_TABLE_KINDS.
enum TableKinds : uint8_t {
    kOnPanel = 1u << 0,
    kOnDeck = 1u << 1,
    kOnButton = 1u << 2,
    kOnValueButton = 1u << 3,
    kOnList = 1u << 4,
    kOnBarGraph = 1u << 5,
    kOnHtml = 1u << 6,
    kOnClickable = kOnButton | kOnValueButton,
    kOnValueModel = kOnDeck | kOnValueButton | kOnList | kOnBarGraph,
    kOnAnyKind = 0x7f,
};
constexpr uint8_t tableKindBit(TableWidgetKind kind) { return static_cast<uint8_t>(1u << static_cast<uint8_t>(kind)); }

// How a setting's value is written: a quoted text, a whole number, bits (decimal or 0x
// hexadecimal), a decimal number, 0 or 1, a number of ticks above 0, auto or long,
// minimum:maximum, the name of a widget of the tree, or a model of the family's words.
enum class TableForm : uint8_t { kText, kWhole, kBits, kNumber, kFlag, kTicks, kRepeat, kRange, kWidget, kModel };

// What a setting fills: a node's setting (TableNodeSetting) of this field, whose value (the member
// named beside it) the builder hands to the widget's setter.
#define TQX_TABLE_FIELDS(X)                                                             \
    /* Made with the widget, before its look. */                                        \
    X(kPegId)        /* whole: the constructor's widget id */                           \
    X(kPegStyle)     /* whole: the constructor's style word */                          \
    X(kCards)        /* whole: the deck model's maximum */                              \
    X(kDeckMode)     /* whole: setSelectionMode */                                      \
    X(kAutoStepOnce) /* whole: setAutoStepOnce, one step so many ticks after showing */ \
    X(kAutoStep)     /* whole: setAutoStep, a card every so many ticks */               \
    X(kStyle)        /* text: setStyleName */                                           \
    X(kHelp)         /* text: setHelpId */                                              \
    X(kValue)        /* whole: setIntValue */                                           \
    /* Set once its children stand. */                                                  \
    X(kItems)       /* whole: setItemsPerStep */                                        \
    X(kMaximum)     /* number: the value model's setMaximum */                          \
    X(kDrawMode)    /* whole: setDrawMode */                                            \
    X(kClearStatus) /* whole: removeStatus, after the look */                           \
    X(kListOption)  /* whole: the list's setOption */                                   \
    X(kMarker)      /* whole: setMarkerId */                                            \
    X(kMarkDefault) /* whole: setMarkDefault */                                         \
    X(kTouch)       /* whole: setTouchInput */                                          \
    X(kRange)       /* number, number2: setRange */                                     \
    X(kPageText)    /* whole: pageTextModel */                                          \
    X(kStyleZero)   /* whole: setStyle(0), after the look */                            \
    X(kSelect)      /* number: setSelectValue */                                        \
    X(kReset)       /* present: setMode */                                              \
    X(kStep)        /* number: setMode, setStep */                                      \
    X(kWrap)        /* whole: setWrap */                                                \
    X(kRepeat)      /* whole: setRepeatMode (auto 1, long 2) */                         \
    X(kOption)      /* whole: the clickable's setOption */                              \
    X(kOnRelease)   /* whole: clearClickOnPress */                                      \
    X(kEnable)      /* model, whole: setEnableModel */                                  \
    /* Bound once the whole tree stands. */                                             \
    X(kPage)    /* text: openPage, with its history */                                  \
    X(kBack)    /* whole: setBackButton of an HTML panel, createBackItem of a list */   \
    X(kForward) /* whole: setForwardButton, createForwardItem */

enum class TableField : uint8_t {
#define TQX_TABLE_ENUM(id) id,
    TQX_TABLE_FIELDS(TQX_TABLE_ENUM)
#undef TQX_TABLE_ENUM
};

// A row's settings after its head, "word=value", the same in every family: the word of the
// tables, the kinds that take it, its value's form and what it fills. The generator reads a row
// by this table; the builder gives a widget its settings in this order.
struct TableSetting {
    const char* word;
    uint8_t kinds;  // TableKinds
    TableForm form;
    TableField field;
};

inline constexpr TableSetting kTableSettings[] = {
    {"id", kOnAnyKind, TableForm::kWhole, TableField::kPegId},
    {"pegstyle", kOnAnyKind, TableForm::kBits, TableField::kPegStyle},
    {"cards", kOnDeck, TableForm::kWhole, TableField::kCards},
    {"mode", kOnDeck, TableForm::kWhole, TableField::kDeckMode},
    {"autosteponce", kOnDeck, TableForm::kTicks, TableField::kAutoStepOnce},
    {"autostep", kOnDeck, TableForm::kTicks, TableField::kAutoStep},
    {"style", kOnAnyKind, TableForm::kText, TableField::kStyle},
    {"help", kOnAnyKind, TableForm::kText, TableField::kHelp},
    {"value", kOnAnyKind, TableForm::kWhole, TableField::kValue},
    {"items", kOnList, TableForm::kWhole, TableField::kItems},
    {"maximum", kOnValueModel, TableForm::kNumber, TableField::kMaximum},
    {"drawmode", kOnBarGraph, TableForm::kFlag, TableField::kDrawMode},
    {"clearstatus", kOnAnyKind, TableForm::kBits, TableField::kClearStatus},
    {"listoption", kOnList, TableForm::kBits, TableField::kListOption},
    {"marker", kOnBarGraph, TableForm::kWhole, TableField::kMarker},
    {"markdefault", kOnBarGraph, TableForm::kFlag, TableField::kMarkDefault},
    {"touch", kOnBarGraph, TableForm::kFlag, TableField::kTouch},
    {"range", kOnBarGraph, TableForm::kRange, TableField::kRange},
    {"pagetext", kOnList, TableForm::kFlag, TableField::kPageText},
    {"style0", kOnAnyKind, TableForm::kFlag, TableField::kStyleZero},
    {"select", kOnValueButton, TableForm::kNumber, TableField::kSelect},
    {"reset", kOnValueButton, TableForm::kFlag, TableField::kReset},
    {"step", kOnValueButton, TableForm::kNumber, TableField::kStep},
    {"wrap", kOnValueButton, TableForm::kFlag, TableField::kWrap},
    {"repeat", kOnClickable, TableForm::kRepeat, TableField::kRepeat},
    {"opt1", kOnClickable, TableForm::kFlag, TableField::kOption},
    {"onrelease", kOnClickable, TableForm::kFlag, TableField::kOnRelease},
    {"enable", kOnClickable, TableForm::kModel, TableField::kEnable},
    {"page", kOnHtml, TableForm::kText, TableField::kPage},
    {"back", kOnHtml | kOnList, TableForm::kWidget, TableField::kBack},
    {"forward", kOnHtml | kOnList, TableForm::kWidget, TableField::kForward},
};

}  // namespace UICKelto2
