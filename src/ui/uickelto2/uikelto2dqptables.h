#pragma once
// The stitch-regulator screen's tables: plain records that tools/uitables writes from the text
// tables of data/ui (bitmaps-dqp.txt, looks-dqp.txt and the layout-dqp-*.txt cards) and that
// the screen's builder walks. The looks take the sewing screens' record form; the vocabularies
// below are shared by the generator, which resolves the tables' words against them, and by the
// builder, which acts on them.
#include <cstdint>

#include "uickelto2/uikelto2sewtables.h"

namespace UICKelto2 {

// Model expressions: word of the tables, enumerator, its arguments (M a model expression, P a
// parameter name, N a number, T a quoted text or none, W a widget's name).
#define TQX_DQP_MODELS(X)                                                                     \
    X("app", kApp)                       /* the window's application value model */           \
    X("tutorial", kTutorial)             /* the sewing control's tutorial-is-active model */  \
    X("category", kCategory)             /* the sewing control's stitch-category model */     \
    X("background", kBackground)         /* the bitmap factory's background-image model */    \
    X("fader", kFader)                   /* a new fader model over its own value model */     \
    X("subMode", kSubMode)               /* the window's sub-mode model */                    \
    X("selectionType", kSelectionType)   /* the pattern-selection-type model */               \
    X("stitchWidth", kStitchWidth)       /* the stitch width model */                         \
    X("stitchLength", kStitchLength)     /* the stitch length model */                        \
    X("catalogue", kCatalogue)           /* the storage-device catalogue's list model */      \
    X("allSelected", kAllSelected)       /* all patterns of the combination selected */       \
    X("combination", kCombination)       /* the combination's presentation model */           \
    X("currentPattern", kCurrentPattern) /* the model of the combination's current pattern */ \
    X("realFoot", kRealFoot)             /* the fitted foot */                                \
    X("plateAlerted", kPlateAlerted)                                                          \
    X("darning", kDarning)                                                                    \
    X("attributesChanged", kAttributesChanged)                                                \
    X("hasPatternNumber", kHasPatternNumber)                                                  \
    X("punchTool", kPunchTool)                                                                \
    X("debugVisible", kDebugVisible)                                                          \
    X("param", kParam)                 /* param(P) */                                         \
    X("deck", kDeck)                   /* deck(W): that deck's model */                       \
    X("pageText", kPageText)           /* pageText(W): that list's page text */               \
    X("scroll", kScroll)               /* scroll(W): that panel's scroll model */             \
    X("paramBitmap", kParamBitmap)     /* paramBitmap(P, T, T) */                             \
    X("percentage", kPercentage)       /* percentage(P): deviation from the default */        \
    X("vector", kVector)               /* vector(P, P[, T, T, T]) */                          \
    X("selected", kSelected)           /* selected(M): 1 while M is active */                 \
    X("valueState", kValueState)       /* valueState(M, M) */                                 \
    X("multiSelected", kMultiSelected) /* multiSelected(M[, M]) */                            \
    X("multiplied", kMultiplied)       /* multiplied(M, N) */                                 \
    X("numeric", kNumeric)             /* numeric(M, T, N) */                                 \
    X("observables", kObservables)     /* observables(T) */

// Actions: word of the tables, enumerator.
#define TQX_DQP_ACTIONS(X)                                                                             \
    X("selectCard", kSelectCard) /* selectCard(W, k): that deck's minimum + k */                       \
    X("setValue", kSetValue)     /* setValue(M, v) */                                                  \
    X("fader", kFader)           /* fader(W, direction, dx, dy, curve, ms, mode): its entrance */      \
    X("exitFader", kExitFader)   /* exitFader(W deck, W target, direction, dx, dy, curve, ms, mode) */ \
    X("pushParam", kPushParam)   /* pushParam(knob, P, degrees, step) */                               \
    X("pushValue", kPushValue)   /* pushValue(M, knob, degrees, step) */                               \
    X("pop", kPop)               /* pop(knob) */                                                       \
    X("changeMode", kChangeMode) /* changeMode(run mode, sub-mode) */                                  \
    X("sendMsg", kSendMsg)       /* sendMsg(T class, T body) */

enum class DqpModelOp : uint8_t {
    kNone,
#define TQX_DQP_ENUM(word, id) id,
    TQX_DQP_MODELS(TQX_DQP_ENUM)
#undef TQX_DQP_ENUM
};

enum class DqpVerb : uint8_t {
#define TQX_DQP_ENUM(word, id) id,
    TQX_DQP_ACTIONS(TQX_DQP_ENUM)
#undef TQX_DQP_ENUM
};

// One model expression; its sub-expressions precede it in kDqpModels.
struct DqpModelExpr {
    DqpModelOp op;
    int16_t first;   // sub-expression, -1 none
    int16_t second;  // sub-expression, -1 none
    int32_t param;   // parameter id, -1 none; a widget's node index for deck, pageText, scroll
    int32_t param2;
    float number;
    const char* texts[3];  // null: none
};

struct DqpAction {
    TableTrigger trigger;
    DqpVerb verb;
    int16_t model;   // into kDqpModels, -1 none
    int16_t deck;    // node index, -1 none
    int16_t target;  // node index, -1 none
    int32_t param;   // parameter id, -1 none
    float args[7];
    const char* texts[2];
};

// What a widget sets after its look, in this order (bits of DqpNode::settings).
enum DqpSetting : uint32_t {
    kDqpValue = 1u << 0,        // CUIFWidget::setValue
    kDqpRepeat = 1u << 1,       // auto-repeat
    kDqpOption = 1u << 2,       // option 1: visible, disabled, while the model is invisible
    kDqpStep = 1u << 3,         // value buttons: step
    kDqpButtonMode = 1u << 4,   // value buttons: mode
    kDqpSelect = 1u << 5,       // value buttons: select value (mode 1)
    kDqpClamped = 1u << 6,      // value buttons: no wrapping
    kDqpMarker = 1u << 7,       // bar graphs: marker id
    kDqpMarkDefault = 1u << 8,  // bar graphs: the marker shows the default
    kDqpTouch = 1u << 9,        // bar graphs: dragging sets the value
    kDqpDrawMode = 1u << 10,    // bar graphs: markers only
    kDqpAutoStep = 1u << 11,    // decks: step every n ticks
    kDqpAutoStepOnce = 1u << 12,
    kDqpPageText = 1u << 13,  // lists: the page-text model is made
    kDqpPerStep = 1u << 14,   // lists: items per step
    kDqpNoStyle = 1u << 15,   // PEG style set to 0
};

struct DqpNode {
    int16_t parent;  // node index, -1 for the root
    TableWidgetKind kind;
    const char* name;  // "" when unnamed
    int16_t x, y, width, height;
    int16_t model;      // into kDqpModels, -1 none
    int16_t clickable;  // into kDqpModels, -1 none: the clickable's enabling model
    int16_t look;       // into kDqpLookRows
    const char* help;
    const char* style;
    uint16_t pegId;
    uint16_t pegStyle;
    int16_t cards;
    int8_t selectionMode;
    uint32_t settings;  // DqpSetting bits
    float value;        // widget value
    float step;         // value-button step
    int32_t buttonMode;
    float select;
    int32_t marker;
    int32_t ticks;     // auto-step interval
    int32_t perStep;   // list items per step
    const char* page;  // HTML panel: the page it opens
    int16_t backItem;  // node index of the list's or HTML panel's back button, -1 none
    int16_t forwardItem;
    uint16_t firstAction;  // into kDqpActions
    uint16_t actionCount;
};

// The generated tables.
extern const char* const kDqpBitmapNames[];
extern const bool kDqpBitmapOpaque[];
extern const uint16_t kDqpBitmapCount;
extern const SewLookItem kDqpLookItems[];
extern const SewLookRow kDqpLookRows[];
extern const uint16_t kDqpLookCount;
extern const DqpModelExpr kDqpModels[];
extern const uint16_t kDqpModelCount;
extern const DqpNode kDqpNodes[];
extern const uint16_t kDqpNodeCount;
extern const DqpAction kDqpActions[];
extern const uint16_t kDqpActionCount;

}  // namespace UICKelto2
