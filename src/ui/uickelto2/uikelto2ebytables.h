#pragma once
// The embroidery screens' tables that tools/uitables writes from data/ui/bitmaps-embroidery.txt
// and data/ui/looks-embroidery.txt: the bitmap names with their lookup order and the looks in
// the record form of the sewing screens' looks, applied by the same interpreter.
#include <cstdint>

#include "uickelto2/uikelto2sewtables.h"

namespace UICKelto2 {

extern const char* const kEbyBitmapNames[];
extern const bool kEbyBitmapOpaque[];      // no transparent colour
extern const uint16_t kEbyBitmapByName[];  // indices in the names' order
extern const uint16_t kEbyBitmapCount;
extern const SewLookItem kEbyLookItems[];
extern const SewLookRow kEbyLookRows[];  // in the builder's order of first use
extern const uint16_t kEbyLookByName[];  // indices in the names' order
extern const uint16_t kEbyLookCount;
extern const uint16_t kEbyLookCalls;  // the widgets the looks serve, all told

// The models a widget of the tree is made on: word of the layout table, enumerator.
#define TQX_EBY_MODELS(X)                                                 \
    X("none", kNone)                                                      \
    X("win.modelValue", kModelValue)                                      \
    X("factory.backgroundImageModel", kBackgroundImage)                   \
    X("control.tutorialIsActiveModel", kTutorialIsActive)                 \
    X("fader", kOwnFader)  /* a new fader model over a new value model */ \
    X("control", kControl) /* the embroidery control as value model */

enum class EbyModel : uint8_t {
#define TQX_EBY_ENUM(word, id) id,
    TQX_EBY_MODELS(TQX_EBY_ENUM)
#undef TQX_EBY_ENUM
};

// One widget of the tree, depth first; a card of a deck is its child.
struct EbyNode {
    int16_t parent;  // node index, -1 for the root
    SewWidgetKind kind;
    const char* name;  // "" when unnamed
    int16_t x, y, width, height;
    EbyModel model;
    int16_t look;  // into kEbyLookRows
    const char* help;
    const char* style;
    bool container;  // status 0x8000 added
    bool hasValue;
    int32_t value;
    int16_t cards;  // decks: the cards of the full screen, which the upper bound counts
    int8_t selectionMode;
    uint16_t firstAction;  // into kEbyActions
    uint16_t actionCount;
};

// A click action that selects card `card` of a deck, wired once the whole tree exists.
struct EbyAction {
    int16_t deck;  // node index
    int16_t card;
};

extern const EbyNode kEbyNodes[];
extern const uint16_t kEbyNodeCount;
extern const EbyAction kEbyActions[];
extern const uint16_t kEbyActionCount;

}  // namespace UICKelto2
