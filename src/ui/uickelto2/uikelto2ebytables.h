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

// The models of the tree: word of the layout table, enumerator, the numbers and texts it takes.
// A word with arguments is written word(a, b, ...), texts quoted.
#define TQX_EBY_MODELS(X)                                                                                            \
    X("none", kNone, 0, 0)                                                                                           \
    X("win.modelValue", kModelValue, 0, 0)                                                                           \
    X("factory.backgroundImageModel", kBackgroundImage, 0, 0)                                                        \
    X("control.tutorialIsActiveModel", kTutorialIsActive, 0, 0)                                                      \
    X("fader", kOwnFader, 0, 0)  /* a new fader model over a new value model */                                      \
    X("control", kControl, 0, 0) /* the embroidery control as value model */                                         \
    X("param", kParam, 1, 0)     /* param(N): the value model of parameter N's adapter */                            \
    X("catalog", kCatalog, 0, 0) /* the storage-device catalog as value model */                                     \
    X("catalog.goToParentFolderModel", kGoToParentFolder, 0, 0)                                                      \
    X("catalog.freeSpaceModel", kFreeSpace, 0, 0)                                                                    \
    X("catalog.deviceState", kDeviceState, 0, 1)           /* catalog.deviceState("device") */                       \
    X("catalog.folderNameLookup", kFolderNameLookup, 0, 1) /* ("a,b,c"): top-level folder's place */                 \
    X("deviceActive", kDeviceActive, 0, 1)                 /* deviceActive("device"): 1 while its state is active */ \
    X("paramActive", kParamActive, 1, 0)                   /* paramActive(N): 1 while parameter N's adapter is */    \
    X("threadTension", kThreadTension, 2, 0)               /* threadTension(N, M): N's value, N's or M's states */   \
    X("modifiedPercentage", kModifiedPercentage, 1, 0)     /* modifiedPercentage(N) */                               \
    X("paramBitmap", kParamBitmap, 1, 2)                   /* paramBitmap(N, "bitmap prefix", "text prefix") */      \
    X("vectorParam", kVectorParam, 2, 0)                   /* vectorParam(entries, chosen) */                        \
    /* recommended(entries, chosen, recommendation, alternatives, "bitmap prefix", "text prefix") */                 \
    X("recommended", kRecommended, 4, 2)                                                                             \
    X("foot", kFoot, 0, 0)                                                                                           \
    X("foot.realFootModel", kRealFoot, 0, 0)                                                                         \
    X("win.hoopModel", kHoop, 0, 0)                                                                                  \
    /* The set-up screens' and the endless embroidery's models. */                                                   \
    X("deck", kDeck, 0, 0)                             /* deck(DECK): the named deck's card model */                 \
    X("shaper", kShaper, 0, 0)                         /* the window's shaper */                                     \
    X("drawer.gridModel", kGrid, 0, 0)                 /* the drawer's grid mode */                                  \
    X("design.hoopPosMode", kHoopPosMode, 0, 0)        /* the combined design's hoop-position mode */                \
    X("debugVisible", kDebugVisible, 0, 0)             /* visible while the welcome text holds "DEBUG" */            \
    X("observables", kObservables, 0, 1)               /* observables("name") */                                     \
    X("vectorParamBitmaps", kVectorParamBitmaps, 2, 1) /* (entries, chosen, "bitmap prefix") */                      \
    X("foot.smileyFilter", kSmileyFilter, 0, 0)                                                                      \
    X("foot.recommendedFoot", kRecommendedFoot, 0, 0)                                                                \
    X("foot.text", kFootText, 0, 0) /* the typed foot number */                                                      \
    X("endless.fillHoop", kFillHoop, 0, 0)                                                                           \
    X("endless.fitToHoop", kFitToHoop, 0, 0)                                                                         \
    X("endless.marker", kMarker, 1, 0) /* endless.marker(n), n 0 to 8 */                                             \
    X("endless.repeatCount", kRepeatCount, 0, 0)                                                                     \
    X("endless.distance", kDistance, 0, 0)         /* in tenths of a millimetre */                                   \
    X("endless.repeatsText", kRepeatsText, 0, 1)   /* ("format"): the count, in whole repeats */                     \
    X("endless.distanceText", kDistanceText, 0, 1) /* ("format"): the distance in millimetres */                     \
    X("endless.linkPoint", kLinkPoint, 1, 0)       /* endless.linkPoint(n), n 0 to 8 */                              \
    X("design.stopLayerMode", kStopLayerMode, 0, 0)                                                                  \
    X("design.stitchingTime", kStitchingTime, 0, 0)                                                                  \
    X("design.designExtent", kDesignExtent, 0, 0)                                                                    \
    X("design.selectedDesignChanged", kSelectedDesignChanged, 0, 0)                                                  \
    X("drawer", kDrawer, 0, 0)                                                                                       \
    X("drawer.zoomIn", kDrawerZoomIn, 0, 1)       /* drawer.zoomIn("view") */                                        \
    X("drawer.isPanning", kDrawerIsPanning, 0, 1) /* drawer.isPanning("view") */                                     \
    X("editViewValue", kEditViewValue, 0, 0)      /* the edit screen's value model, made with its card */            \
    X("editViewSize", kEditViewSize, 0, 0)        /* its fader model over the value model */                         \
    X("stack", kDesignStack, 0, 0)                /* the add-design stack */                                         \
    X("stack.canSelect", kCanSelectDesign, 1, 0)  /* stack.canSelect(direction) */                                   \
    X("pageText", kPageText, 0, 0)                /* pageText(LIST): the named list's page text */                   \
    X("control.totalRemainingStitchesModel", kTotalRemainingStitches, 0, 0)                                          \
    X("control.layerRemainingStitchesModel", kLayerRemainingStitches, 0, 0)                                          \
    X("control.totalRemainingStitchingTimeModel", kTotalRemainingTime, 0, 0)                                         \
    X("control.layerRemainingStitchingTimeModel", kLayerRemainingTime, 0, 0)                                         \
    X("control.recalculateStitchesProgressModel", kRecalculateProgress, 0, 0)                                        \
    X("control.skipStitchesModel", kSkipStitches, 0, 0)                                                              \
    X("control.resequenceColorLayersModel", kResequenceColorLayers, 0, 0)                                            \
    X("control.addBastingStitchesModel", kAddBastingStitches, 0, 0)                                                  \
    X("design.stopLayerSelector", kStopLayerSelector, 0, 0)                                                          \
    X("design.stopLayerSelector.brightColor", kBrightColor, 0, 0)                                                    \
    X("design.stopLayerSelector.stopLayerType", kStopLayerType, 0, 0)                                                \
    X("design.threadBrand", kThreadBrand, 0, 0) /* the current stop layer's */                                       \
    X("design.threadCode", kThreadCode, 0, 0)                                                                        \
    X("transformation", kTransformation, 2, 0) /* transformation(N, flag): a new one, flag 1 immediate */            \
    X("numericText", kNumericText, 2, 1)       /* numericText(N, flag, "format") over a new transformation */        \
    /* The edit tools, colours, files and the design browsers' searches. */                                          \
    X("knob", kIncrementKnob, 0, 0) /* the window's increment-knob actions */                                        \
    X("design.canDelete", kCanDelete, 0, 0)                                                                          \
    X("design.canClone", kCanClone, 0, 0)                                                                            \
    X("design.isLettering", kIsLettering, 0, 0)                                                                      \
    X("design.hasDesign", kHasDesign, 0, 0)                                                                          \
    X("design.designWidth", kDesignWidth, 0, 0)                                                                      \
    /* anyTransformation(N, flag, M, flag): on while either new transformation model is */                           \
    X("anyTransformation", kAnyTransformation, 4, 0)                                                                 \
    X("threadList", kThreadList, 0, 0)            /* the thread brand's threads of the chosen chart */               \
    X("threadList.text", kThreadText, 0, 0)       /* the thread number typed */                                      \
    X("threadList.active", kThreadActive, 0, 0)   /* 1 while a thread is selected */                                 \
    X("threadChart", kThreadChart, 0, 0)          /* the thread charts */                                            \
    X("threadChart.file", kThreadChartFile, 0, 0) /* the chosen chart's name */                                      \
    X("numberText", kNumberText, 0, 0)            /* the design number typed */

enum class EbyModel : uint8_t {
#define TQX_EBY_ENUM(word, id, numbers, texts) id,
    TQX_EBY_MODELS(TQX_EBY_ENUM)
#undef TQX_EBY_ENUM
};

// A model word with its arguments; node is the list a pageText or the deck a deck(DECK) names.
struct EbyModelRef {
    EbyModel model;
    int16_t numbers[4];
    const char* texts[2];
    int16_t node;
};

// The set-up screens' and the endless embroidery's action words, as below.
#define TQX_EBY_SETUP_ACTIONS(X)                                                                        \
    X("freeTreeResources", kFreeTreeResources, 0) /* the bitmaps of the widget's subtree */             \
    X("pushParam", kPushParam, 4)                 /* pushParam(knob, N, sweep, step): on parameter N */ \
    X("pushScroll", kPushScroll, 3)               /* pushScroll(knob, sweep, step): on the page */      \
    X("historyBack", kHistoryBack, 0)             /* historyBack(HTML), after the tree */               \
    X("historyForward", kHistoryForward, 0)       /* historyForward(HTML), after the tree */            \
    X("pushSetValue", kPushSetValue, 2)           /* pushSetValue(function, MODEL, v) */                \
    X("selectRecommendedFoot", kSelectRecommendedFoot, 0)                                               \
    X("addText", kAddText, 0)     /* addText(MODEL, "text") */                                          \
    X("backSpace", kBackSpace, 0) /* backSpace(MODEL) */                                                \
    X("clearText", kClearText, 0) /* clearText(MODEL) */                                                \
    X("initFillHoop", kInitFillHoop, 0)                                                                 \
    X("applyFillHoop", kApplyFillHoop, 0)                                                               \
    X("selectLinkPoint", kSelectLinkPoint, 1)                 /* selectLinkPoint(n) */                  \
    X("selectBorderRefEndPoint", kSelectBorderRefEndPoint, 0) /* press */

// The action words: word, enumerator, the numbers it takes besides a deck, list or model.
#define TQX_EBY_ACTIONS(X)                                                                                        \
    X("selectCard", kSelectCard, 1) /* selectCard(DECK, k): the deck's minimum + k, after the tree */             \
    X("setValue", kSetValue, 1)     /* setValue(MODEL, v) */                                                      \
    X("copyValue", kCopyValue, 0)   /* copyValue(TARGET, SOURCE): the source's value into the target */           \
    X("fader", kFader, 6)           /* fader(direction, dx, dy, easing, ms, move mode) of the widget */           \
    X("exitFader", kExitFader, 6)   /* exitFader(MODEL, direction, ...): the widget's, as its exit fader */       \
    X("openDevice", kOpenDevice, 0) /* openDevice("device") */                                                    \
    X("setMode", kSetMode, 1)       /* setMode(n): the control's screen mode */                                   \
    X("escape", kEscape, 0)         /* the window's actions */                                                    \
    X("stitchOut", kStitchOut, 0)                                                                                 \
    X("selectDesignByNumber", kSelectDesignByNumber, 0)                                                           \
    X("scrollBack", kScrollBack, 0)                             /* scrollBack(LIST), after the tree */            \
    X("scrollForward", kScrollForward, 0)                       /* scrollForward(LIST), after the tree */         \
    X("pushTransform", kPushTransform, 3)                       /* pushTransform(knob, transformation, factor) */ \
    X("popKnob", kPopKnob, 1)                                   /* popKnob(knob) */                               \
    X("pushResetTransformations", kPushResetTransformations, 1) /* (function): on the delegator */                \
    X("popFunction", kPopFunction, 1)                           /* popFunction(function) */                       \
    X("initView", kInitView, 0)                                 /* the drawer's: initView("view") */              \
    X("exitView", kExitView, 0)                                 /* exitView("view") */                            \
    X("selectStitch", kSelectStitch, 0)                         /* press */                                       \
    X("moveDesign", kMoveDesign, 0)                             /* move */                                        \
    X("moveOrPan", kMoveOrPan, 0)                               /* move: moveOrPan("view") */                     \
    X("gesture", kGesture, 0)                                   /* gesture: gesture("view") */                    \
    X("selectDesign", kSelectDesign, 1)                         /* selectDesign(direction): the stack's */        \
    X("addDesign", kAddDesign, 0)         /* the stack's add entry, over the window's add-design action */        \
    X("gestureDelete", kGestureDelete, 0) /* release beside the widget: delete the selected design */             \
    X("sendMessage", kSendMessage, 0)     /* sendMessage("class", "body") */                                      \
    X("ok", kOk, 0)                       /* the window's actions */                                              \
    X("editDesign", kEditDesign, 0)                                                                               \
    X("endlessFillHoop", kEndlessFillHoop, 0)                                                                     \
    X("goToUserStitch", kGoToUserStitch, 0)                                                                       \
    X("skipStitches", kSkipStitches, 0)                                                                           \
    X("undoSkipStitches", kUndoSkipStitches, 0)                                                                   \
    X("pushSkip", kPushSkip, 2)           /* pushSkip(knob, factor): the skip-stitches action */                  \
    X("pushValue", kPushValue, 3)         /* pushValue(knob, MODEL, sweep, step) */                               \
    X("apply", kApply, 1)                 /* apply(flag): the transformations' pending values, 1 commits */       \
    X("freeResources", kFreeResources, 0) /* the widget's own looks' bitmaps */                                   \
    X("changeStitchSettings", kChangeStitchSettings, 0) /* the window's actions */                                \
    X("checkOutline", kCheckOutline, 0)                                                                           \
    X("checkCenter", kCheckCenter, 0)                                                                             \
    X("checkTopLeft", kCheckTopLeft, 0)                                                                           \
    X("checkTopRight", kCheckTopRight, 0)                                                                         \
    X("checkBottomLeft", kCheckBottomLeft, 0)                                                                     \
    X("checkBottomRight", kCheckBottomRight, 0)                                                                   \
    X("newDesign", kNewDesign, 0)                                                                                 \
    X("saveDesign", kSaveDesign, 0)                                                                               \
    X("appendDesign", kAppendDesign, 0) /* the window's add-design action */                                      \
    X("deleteDesign", kDeleteDesign, 0)                                                                           \
    X("cloneSelected", kCloneSelected, 0) /* the combined design's */                                             \
    X("deleteSelected", kDeleteSelected, 0)                                                                       \
    X("mapAllColours", kMapAllColours, 0) /* every colour to the chosen thread chart */                           \
    X("clickParent", kClickParent, 0)     /* the click action of the widget's parent */                           \
    TQX_EBY_SETUP_ACTIONS(X)

enum class EbyVerb : uint8_t {
#define TQX_EBY_ENUM(word, id, numbers) id,
    TQX_EBY_ACTIONS(TQX_EBY_ENUM)
#undef TQX_EBY_ENUM
};

struct EbyAction {
    TableTrigger trigger;
    EbyVerb verb;
    int16_t node;    // the deck or list it names; -1 none
    int16_t model;   // into kEbyModelRefs; -1 none
    int16_t model2;  // a second model (copyValue's source); -1 none
    float numbers[6];
    const char* text;   // a device or view name, a message's class; null none
    const char* text2;  // a message's body; null none
};

// The settings a widget's row gives besides its look, value and deck mode.
enum EbySetting : uint32_t {
    kEbyRepeat = 1u << 0,        // a clickable's repeat mode
    kEbyItemsPerStep = 1u << 1,  // a list's items per step
    kEbyListOption = 1u << 2,    // a list's option bits
    kEbyDrawMode = 1u << 3,      // a bar graph's draw mode
    kEbyStep = 1u << 4,          // a value button's step
    kEbyWrap = 1u << 5,          // a value button's wrap-around
    kEbyAutoStep = 1u << 6,      // a deck's automatic step, in ticks
    kEbyClearStatus = 1u << 7,   // status 0x8000 removed after the look
    kEbyPageText = 1u << 8,      // a list's page text model made
    kEbyValueMode = 1u << 9,     // a value button's mode
    kEbyOption = 1u << 10,       // a clickable's option bits set
    kEbyStyleZero = 1u << 11,    // the style word set back to 0 after the look
    kEbyStepOnce = 1u << 12,     // a deck's one step, autoStep ticks after it shows
    kEbyMarker = 1u << 13,       // a bar graph's marker id
    kEbyMarkDefault = 1u << 14,  // a bar graph's marker at the default value
    kEbyTouch = 1u << 15,        // a bar graph's touch input
    kEbySelect = 1u << 16,       // a value button's select value
    kEbyPlainChild = 1u << 17,   // a list's child added as a widget, not an item
};

// One widget of the tree, depth first; a card of a deck is its child.
struct EbyNode {
    int16_t parent;  // node index, -1 for the root
    TableWidgetKind kind;
    const char* name;  // "" when unnamed
    int16_t x, y, width, height;
    int16_t model;  // into kEbyModelRefs; -1 none
    int16_t look;   // into kEbyLookRows
    const char* help;
    const char* style;
    uint16_t pegStyle;  // the kit's style word given to the constructor
    uint16_t pegId;     // the kit's widget id
    bool container;     // status 0x8000 added
    bool hasValue;
    int32_t value;
    int16_t cards;  // decks: the cards of the full screen, which the upper bound counts
    int8_t selectionMode;
    uint32_t settings;  // EbySetting bits: which of the settings below are given
    int16_t itemsPerStep;
    int16_t listOption;
    int16_t drawMode;
    int16_t autoStep;  // ticks
    int8_t repeatMode;
    int8_t valueMode;
    int16_t option;
    bool wrap;
    float step;
    uint16_t firstAction;  // into kEbyActions
    uint16_t actionCount;
    int16_t enable;    // a clickable's model that enables it, into kEbyModelRefs; -1 none
    const char* page;  // an HTML panel's page, opened with its history; null none
    int16_t marker;    // a bar graph's marker id
    float select;      // a value button's select value
};

extern const EbyModelRef kEbyModelRefs[];
extern const uint16_t kEbyModelRefCount;
extern const EbyNode kEbyNodes[];
extern const uint16_t kEbyNodeCount;
extern const EbyAction kEbyActions[];
extern const uint16_t kEbyActionCount;

}  // namespace UICKelto2
