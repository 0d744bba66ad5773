#pragma once
// What the table rows of every screen family share: the kinds of widget a row makes and the
// triggers that set a row's actions off, with the words the tables name the triggers by. Each
// family takes the triggers its verbs need.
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

}  // namespace UICKelto2
