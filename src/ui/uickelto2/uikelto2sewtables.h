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
    TQX_SEW_MENU_MODELS(X)

// The sewing window's own models of the menu, the dialogs and the left panel.
#define TQX_SEW_MENU_MODELS(X)                                                              \
    X("win.patternSelectionTypeModel", kPatternSelectionType)                               \
    X("win.storageDeviceCatalog", kBrowsingCatalog)                                         \
    X("win.personalCatalog", kPersonalCatalog)                                              \
    X("win.parentFolderModel", kParentFolder) /* of the browsing catalogue */               \
    X("control.historyModel", kHistory)                                                     \
    X("win.patternNumberTextModel", kNumberText)                                            \
    X("win.stitchLengthModel", kStitchLength)                                               \
    X("win.isManualSegmentFeatureActiveModel", kManualSegmentFeature)                       \
    X("win.hasLengthControlFeatureModel", kLengthControlFeature)                            \
    X("snapshot", kSnapshot)                                                                \
    X("snapshot.selectedPatternModel", kSelectedPattern)                                    \
    X("snapshot.patternPositionModel", kPatternPosition)                                    \
    X("snapshot.allPatternsSelectedModel", kAllPatternsSelected)                            \
    X("getHasPatternNumberModel", kHasPatternNumber)                                        \
    X("getAttributesChangedModel", kAttributesChanged)                                      \
    X("getUISewAttributesChangedModel", kUISewAttributesChanged)                            \
    X("getIsDarningStitchModel", kIsDarningStitch)                                          \
    X("getStitchPlateAlertedModel", kStitchPlateAlerted)                                    \
    X("foot.realFootModel", kRealFoot)                                                      \
    /* Made from their arguments: m a model, n a number, t a text, w a widget. */           \
    X("valueState", kValueState)                 /* (m value, m states) */                  \
    X("eitherOf", kEitherOf)                     /* (m, m): active or selected of either */ \
    X("activeFlag", kActiveFlag)                 /* (m): 1 while it is active */            \
    X("times", kTimes)                           /* (m, n) or (m, m) */                     \
    X("sum", kSum)                               /* (m, m) */                               \
    X("numericText", kNumericText)               /* (m, t format, n resolution) */          \
    X("valueDefault", kValueDefault)             /* (m, n offset) */                        \
    X("modifiedPercentage", kModifiedPercentage) /* (m) */                                  \
    X("vectorParam", kVectorParam)               /* (n list, n selection) */                \
    X("paramToBitmap", kParamToBitmap)           /* (n, t prefix, t second prefix) */       \
    X("pageText", kPageText)                     /* (w list) */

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
    TQX_SEW_MENU_ACTIONS(X)

// Actions of the menu, the dialogs and the left panel (m a model, t a text before the numbers).
#define TQX_SEW_MENU_ACTIONS(X)                                                                         \
    X("slide", kSlide, 6)                     /* slide(dir, dx, dy, curve, ms, capture): this widget */ \
    X("openDevice", kOpenDevice, 0)           /* openDevice(m catalogue, t device): its root folder */  \
    X("clearFilter", kClearFilter, 0)         /* clearFilter(m catalogue) */                            \
    X("addText", kAddText, 0)                 /* addText(m text model, t text) */                       \
    X("backSpace", kBackSpace, 0)             /* backSpace(m text model) */                             \
    X("clearText", kClearText, 0)             /* clearText(m text model) */                             \
    X("finishText", kFinishText, 0)           /* finishText(m text model) */                            \
    X("copyValue", kCopyValue, 0)             /* copyValue(m target, m source) */                       \
    X("captureFocus", kCaptureFocus, 0)       /* captureFocus(t view) */                                \
    X("releaseFocus", kReleaseFocus, 0)       /* releaseFocus(t view) */                                \
    X("patternTypeIcon", kPatternTypeIcon, 1) /* patternTypeIcon(t bitmap, type) */                     \
    X("selectPattern", kSelectPattern, 0)     /* the snapshot's pattern under the pointer */            \
    X("gestureDelete", kGestureDelete, 0)     /* removes the pattern on a release beside it */          \
    /* Settings, made with the widget (set=[...]). */                                                   \
    X("step", kStep, 1)                     /* value button step */                                     \
    X("resetMode", kResetMode, 0)           /* value button: a click restores the default */            \
    X("selectValue", kSelectValue, 1)       /* value button: a click sets this value */                 \
    X("wrap", kWrap, 1)                     /* value button wrap-around 0 or 1 */                       \
    X("repeat", kRepeat, 1)                 /* repeat mode of a clickable */                            \
    X("enableModel", kEnableModel, 0)       /* enableModel(m) of a clickable */                         \
    X("clickOnRelease", kClickOnRelease, 0) /* clears the click-on-press style bit */                   \
    X("markerId", kMarkerId, 1)             /* bar graph: the sibling it moves */                       \
    X("markDefault", kMarkDefault, 0)       /* bar graph: follows the default value */                  \
    X("touchInput", kTouchInput, 0)         /* bar graph: pressing and dragging sets the value */       \
    X("drawMode", kDrawMode, 1)             /* bar graph draw mode */                                   \
    X("itemsPerStep", kItemsPerStep, 1)     /* list */                                                  \
    X("listOption", kListOption, 1)         /* list option bits */                                      \
    X("autoStep", kAutoStep, 1)             /* card deck steps every n ticks */                         \
    X("backItemOf", kBackItemOf, 0)         /* backItemOf(list): this button pages it back */           \
    X("forwardItemOf", kForwardItemOf, 0)   /* forwardItemOf(list) */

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

enum class SewTrigger : uint8_t { kClick, kShow, kHide, kPress, kRelease, kMove, kSetting };

struct SewAction {
    SewTrigger trigger;
    SewVerb verb;
    SewModel model;    // the model a verb works on (setValue, pushValue)
    int32_t modelArg;  // param(N); deck(name) as a node index
    int16_t deck;      // node index of the deck a verb names, -1 none
    int16_t target;    // node index of a fader's target or of a list, -1 none
    float args[6];
    const char* text;  // a text argument, null without one
    int32_t model2;    // a second model (copyValue), as an index into kSewModelSpecs, -1 none
};

// A model made from its arguments: its operands are further rows of the same table.
struct SewModelSpec {
    SewModel model;
    int32_t arg;          // param(N), a deck's or a list's node index, a first number
    int32_t operands[2];  // into kSewModelSpecs, -1 none
    float number;
    bool hasNumber;
    const char* text;
    const char* text2;
};

struct SewNode {
    int16_t parent;  // node index, -1 for the root
    SewWidgetKind kind;
    const char* name;  // the tables' name, "" when unnamed
    int16_t x, y, width, height;
    SewModel model;
    int32_t modelArg;  // param(N), deck(name) as a node index; a made model's row of kSewModelSpecs
    int16_t look;      // into kSewLookRows, -1 none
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
extern const char* const kSewNodeRows[];  // the table row of each node, as the generator names it
extern const SewAction kSewActions[];
extern const uint16_t kSewActionCount;
extern const SewModelSpec kSewModelSpecs[];
extern const uint16_t kSewModelSpecCount;

}  // namespace UICKelto2
