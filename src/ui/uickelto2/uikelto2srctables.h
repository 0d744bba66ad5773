#pragma once
// The service screens' tables: plain records that tools/uitables writes from the text tables of
// data/ui (bitmap getters, looks and the widget tree) and that the service window's look
// interpreter and builder walk. The look items are those of the sewing screens' tables; the
// vocabularies below are shared by the generator, which resolves the tables' words against
// them, and by the builder, which acts on them.
#include <cstdint>

#include "uickelto2/uikelto2sewtables.h"

namespace UICKelto2 {

// What a bitmap getter sets on its provider.
enum class SrcTransparency : uint8_t { kWhite, kRed, kNone };

struct SrcBitmapRow {
    const char* name;  // null for the empty getter
    SrcTransparency transparency;
};

// One aspect helper: its items in kSrcLookItems, its literal, and per state the common look it
// takes ("" when written out), as "S:ID S:ID ..." for the checks of the tables.
struct SrcAspectRow {
    uint16_t first;
    uint16_t count;
    const char* text;  // null without a literal
    const char* looks;
};

// Models a widget of the tree is built on: word of the tables, enumerator.
#define TQX_SRC_MODELS(X)                                                                 \
    X("none", kNone)                                                                      \
    X("subMode", kSubMode)             /* the service sub-application's sub-mode model */ \
    X("activeSubMode", kActiveSubMode) /* 1 while the sub-mode model is active */         \
    X("debugVisible", kDebugVisible)   /* visible on a machine set to debug */            \
    X("subsystem", kSubsystem)         /* subsystem("NAME"): visible when registered */   \
    X("param", kParameter)             /* param(N): the window's adapter of N */          \
    X("ptOk", kPtOk)                   /* the user-OK confirmation model */               \
    X("ptCancel", kPtCancel)           /* the user-cancel confirmation model */           \
    X("deck", kDeckModel)              /* deck(name): the card-index model of that deck */

// Actions: word of the tables, enumerator, number of numeric arguments after the reference.
#define TQX_SRC_ACTIONS(X)                                                                              \
    X("selectCard", kSelectCard, 1)       /* selectCard(deck, k): minimum + k, in the wiring phase */   \
    X("setValue", kSetValue, 1)           /* setValue(model, v) */                                      \
    X("srcMode", kSrcMode, 1)             /* srcMode(N): ask for service sub-mode N */                  \
    X("execute", kExecute, 0)             /* execute("script"): run a script */                         \
    X("ptOk", kPtOk, 0)                   /* ptOk(): confirm the service test */                        \
    X("ptCancel", kPtCancel, 0)           /* ptCancel(): cancel the service test */                     \
    X("scrollBack", kScrollBack, 0)       /* scrollBack(deck): the deck's back item, after the cards */ \
    X("scrollForward", kScrollForward, 0) /* scrollForward(deck): its forward item */

enum class SrcModel : uint8_t {
#define TQX_SRC_ENUM(word, id) id,
    TQX_SRC_MODELS(TQX_SRC_ENUM)
#undef TQX_SRC_ENUM
};

enum class SrcVerb : uint8_t {
#define TQX_SRC_ENUM(word, id, args) id,
    TQX_SRC_ACTIONS(TQX_SRC_ENUM)
#undef TQX_SRC_ENUM
};

struct SrcAction {
    SewTrigger trigger;
    SrcVerb verb;
    SrcModel model;    // the model of setValue
    int32_t modelArg;  // param(N); deck(name) as a node index
    int16_t deck;      // node index of the deck of selectCard, -1 none
    const char* text;  // the script of execute
    float arg;
};

struct SrcNode {
    int16_t parent;  // node index, -1 for the root
    SewWidgetKind kind;
    const char* name;  // the tables' name, "" when unnamed
    int16_t x, y, width, height;
    SrcModel model;
    int32_t modelArg;
    const char* modelText;  // subsystem("NAME")
    int16_t aspect;         // helper number 1..kSrcAspectCount
    const char* help;
    const char* style;
    int32_t value;  // the card value
    bool hasValue;
    int16_t cards;  // card decks
    int8_t selectionMode;
    int8_t repeatMode;     // buttons
    int16_t autoStep;      // card decks: timer ticks between their cards, 0 none
    uint16_t firstAction;  // into kSrcActions
    uint16_t actionCount;
};

// The generated tables.
extern const SrcBitmapRow kSrcBitmaps[];
extern const uint16_t kSrcBitmapCount;
extern const SewLookItem kSrcLookItems[];
extern const SrcAspectRow kSrcAspects[];  // helper n at index n - 1
extern const uint16_t kSrcAspectCount;
extern const SrcNode kSrcNodes[];
extern const uint16_t kSrcNodeCount;
extern const SrcAction kSrcActions[];
extern const uint16_t kSrcActionCount;

}  // namespace UICKelto2
