#pragma once
// The sewing screens' tables: plain records that tools/uitables writes from the text tables of
// data/ui (bitmaps, looks, stitch views and the widget tree) and that the look interpreter and
// the screen builder walk. The vocabularies below are shared by the generator, which resolves
// the tables' words against them, and by the builder, which acts on them.
#include <cstdint>

namespace UICKelto2 {

// Models a widget of the tree can be built on: word of the tables, enumerator.
#define TQX_SEW_MODELS(X)                                            \
    X("none", kNone)                                                 \
    X("win.appValueModel", kAppValue)                                \
    X("control.tutorialIsActiveModel", kTutorialIsActive)            \
    X("control.stitchCategoryModel", kStitchCategory)                \
    X("factory.backgroundImageModel", kBackgroundImage)              \
    X("fader", kOwnFader)                                            \
    X("iDialogOpenModel", kIDialogOpen)                              \
    X("disabledModel", kDisabled)                                    \
    X("personalPageModel", kPersonalPage)                            \
    X("iDialogPageModel", kIDialogPage)                              \
    X("iDialogPageFlagModel", kIDialogPageFlag)                      \
    X("param", kParameter) /* param(N): the window's adapter of N */ \
    X("deck", kDeckModel)  /* deck(name): the model of that deck */  \
    TQX_MUSEGUIDE_MODELS(X)

// The sewing advice window's models.
#define TQX_MUSEGUIDE_MODELS(X)                                                             \
    X("guide.fabricModel", kGuideFabric)       /* the advice's fabric selection */          \
    X("guide.stepModel", kGuideStep)           /* 0 no fabric, 1 a fabric, 2 a technique */ \
    X("guide.techniqueModel", kGuideTechnique) /* the selected fabric's techniques */       \
    X("guide.param", kGuideParameter)          /* guide.param(N): the technique's N */      \
    X("control.patternSelectionTypeModel", kPatternSelectionType)                           \
    TQX_EDGEBAR_MODELS(X)

// The models of the edge bar's cards.
#define TQX_EDGEBAR_MODELS(X)                                                               \
    X("debugVisibleModel", kDebugVisible) /* visible while the machine is set to debug */   \
    X("debugValueModel", kDebugValue)     /* 1 while the machine is set to debug, else 0 */ \
    X("selected", kSelectedParameter)     /* selected(N): 1 while the adapter of N is active */

// Actions: word of the tables, enumerator, number of numeric arguments after the reference.
#define TQX_SEW_ACTIONS(X)                                                                           \
    X("selectCard", kSelectCard, 1)   /* selectCard(deck, k): value minimum + k, after the tree */   \
    X("setValue", kSetValue, 1)       /* setValue(model, v) */                                       \
    X("exitFader", kExitFader, 6)     /* exitFader(deck, target, dir, dx, dy, curve, ms, capture) */ \
    X("noExitFader", kNoExitFader, 0) /* noExitFader(deck) */                                        \
    X("pushParam", kPushParam, 4)     /* pushParam(knob, N, degrees, step) */                        \
    X("pushValue", kPushValue, 3)     /* pushValue(model, knob, degrees, step) */                    \
    X("pushNull", kPushNull, 1)       /* pushNull(knob) */                                           \
    X("pop", kPop, 1)                 /* pop(knob) */                                                \
    TQX_MUSEGUIDE_ACTIONS(X)

// Actions the sewing advice window brought; the sewing screens may use them too.
#define TQX_MUSEGUIDE_ACTIONS(X)                                                                          \
    X("fader", kFader, 6)                 /* fader(dir, dx, dy, curve, ms, capture): slides the widget */ \
    X("pushScroll", kPushScroll, 3)       /* pushScroll(knob, degrees, step): on the own scroll model */  \
    X("close", kClose, 0)                 /* close(): the window's close action */                        \
    X("apply", kApply, 0)                 /* apply(): the advice's apply action */                        \
    X("freeResources", kFreeResources, 1) /* freeResources(level): frees the tree's bitmaps */            \
    X("saveSettings", kSaveSettings, 0)   /* saveSettings(): asks for the parameters to be stored */

enum class SewModel : uint8_t {
#define TQX_SEW_ENUM(word, id) id,
    TQX_SEW_MODELS(TQX_SEW_ENUM)
#undef TQX_SEW_ENUM
};

enum class SewVerb : uint8_t {
#define TQX_SEW_ENUM(word, id, args) id,
    TQX_SEW_ACTIONS(TQX_SEW_ENUM)
#undef TQX_SEW_ENUM
};

// What one look item sets on the aspect of its state.
enum class SewLookOp : uint8_t { kFrame, kFill, kFrameColour, kBackground, kIcon, kText, kCaption };

// A placement: horizontal alignment, x offset, vertical alignment, y offset, clip flag.
struct SewPlace {
    int8_t horizontal;
    int16_t xOffset;
    int8_t vertical;
    int16_t yOffset;
    int8_t clip;
};

// One item of a look; the items of a look are in the row's order of states.
struct SewLookItem {
    uint8_t state;
    SewLookOp op;
    int16_t value;    // frame kind; bitmap index (-1 the empty accessor); font of a text
    uint32_t colour;  // 0xAARRGGBB, AA the transparency; fill, frame and text colours
    bool hasColour;   // texts: false draws nothing
    SewPlace place;
    const char* text;  // the literal of a text item
};

struct SewLookRow {
    const char* name;  // the helper's name
    uint16_t first;    // into kSewLookItems
    uint16_t count;
    const char* serves;    // the widgets the helper serves, as its row says
    uint16_t servesCount;  // how many
};

// Which settings of a stitch view a row gives (the others keep the view's defaults).
enum SewViewField : uint32_t {
    kViewMode = 1u << 0,
    kViewHighlightMode = 1u << 1,
    kViewFrameStyle = 1u << 2,
    kViewIconMode = 1u << 3,
    kViewHighlightWidth = 1u << 4,
    kViewPatternRepetitions = 1u << 5,
    kViewCombinationRepeats = 1u << 6,
    kViewCenterOffsetX = 1u << 7,
    kViewCenterOffsetY = 1u << 8,
    kViewInsertionMark = 1u << 9,  // colour and offset
    kViewGridColor = 1u << 10,
    kViewBalance = 1u << 11,
    kViewShowNeedlePosition = 1u << 12,
    kViewMultiPatternMoveAware = 1u << 13,
    kViewScale = 1u << 14,
    kViewZoom = 1u << 15,
};

struct SewViewRow {
    const char* name;
    bool snapshot;
    uint32_t stitchColor;  // 0xAARRGGBB
    uint32_t highlightColor;
    uint32_t fields;  // SewViewField bits
    int32_t mode;
    int32_t highlightMode;
    int32_t frameStyle;
    int32_t iconMode;
    int32_t highlightWidth;
    int32_t patternRepetitions;
    int32_t combinationRepeats;
    int32_t centerOffsetX;
    int32_t centerOffsetY;
    uint32_t insertionMarkColor;
    int32_t insertionMarkOffset;
    uint32_t gridColor;
    int32_t scalePixels;  // scale p pixels per u units
    int32_t scaleUnits;
    float zoom;
};

enum class SewWidgetKind : uint8_t { kPanel, kCardDeck, kActionButton, kValueButton, kList, kBarGraph, kHtmlPanel };

enum class SewTrigger : uint8_t { kClick, kShow, kHide, kPress, kRelease, kMove };

struct SewAction {
    SewTrigger trigger;
    SewVerb verb;
    SewModel model;    // the model a verb works on (setValue, pushValue)
    int32_t modelArg;  // param(N); deck(name) as a node index
    int16_t deck;      // node index of the deck a verb names, -1 none
    int16_t target;    // node index of a fader's target, -1 none
    float args[6];
};

struct SewNode {
    int16_t parent;  // node index, -1 for the root
    SewWidgetKind kind;
    const char* name;  // the tables' name, "" when unnamed
    int16_t x, y, width, height;
    SewModel model;
    int32_t modelArg;
    int16_t look;  // into kSewLookRows, -1 none
    const char* help;
    const char* style;
    uint16_t pegId;
    uint16_t pegStyle;
    int32_t value;
    bool hasValue;
    int16_t cards;  // card decks
    int8_t selectionMode;
    uint16_t firstAction;  // into kSewActions
    uint16_t actionCount;
    int16_t step;          // lists: items per scroll step; decks: auto step once after so many ticks
    SewModel enableModel;  // a button's second model, which it needs enabled too
    const char* page;      // an HTML panel's page, opened with its history once the tree stands
    int16_t backButton;    // node indexes of its history buttons, -1 none
    int16_t forwardButton;
    int8_t repeat;  // a button's repeat mode
    // Value buttons: the step, the mode, the wrap flag (-1 as the button has it), a select value.
    float increment;
    int8_t valueMode;
    int8_t wrap;
    bool hasSelectValue;
    float selectValue;
    // Bar graphs: the sibling its marker moves (0 none) and its flags.
    uint16_t markerId;
    uint8_t barFlags;  // SewBarFlag bits
};

enum SewBarFlag : uint8_t { kBarTouch = 1, kBarMarkDefault = 2, kBarDrawMarkers = 4 };

// One family of generated tables (a window's bitmaps, looks and tree).
struct SewTableSet {
    const char* const* bitmapNames;
    const bool* bitmapOpaque;
    uint16_t bitmapCount;
    const SewLookItem* lookItems;
    const SewLookRow* lookRows;
    uint16_t lookCount;
    const SewNode* nodes;
    uint16_t nodeCount;
    const SewAction* actions;
    uint16_t actionCount;
};

// The generated tables.
extern const char* const kSewBitmapNames[];
extern const bool kSewBitmapOpaque[];
extern const uint16_t kSewBitmapCount;
extern const SewLookItem kSewLookItems[];
extern const SewLookRow kSewLookRows[];
extern const uint16_t kSewLookCount;
extern const SewViewRow kSewViewRows[];
extern const uint16_t kSewViewCount;
extern const SewNode kSewNodes[];
extern const uint16_t kSewNodeCount;
extern const SewAction kSewActions[];
extern const uint16_t kSewActionCount;
extern const SewTableSet kSewTables;
// The sewing advice window's.
extern const SewTableSet kMuseGuideTables;

}  // namespace UICKelto2
