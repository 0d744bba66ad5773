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
#define TQX_SRC_MODELS(X)                                                                      \
    X("none", kNone)                                                                           \
    X("subMode", kSubMode)                 /* the service sub-application's sub-mode model */  \
    X("activeSubMode", kActiveSubMode)     /* 1 while the sub-mode model is active */          \
    X("debugVisible", kDebugVisible)       /* visible on a machine set to debug */             \
    X("subsystem", kSubsystem)             /* subsystem("NAME"): visible when registered */    \
    X("param", kParameter)                 /* param(N): the window's adapter of N */           \
    X("ptOk", kPtOk)                       /* the user-OK confirmation model */                \
    X("ptCancel", kPtCancel)               /* the user-cancel confirmation model */            \
    X("deck", kDeckModel)                  /* deck(name): the card-index model of that deck */ \
    X("own", kOwn)                         /* the widget's own value model (setValue) */       \
    X("startStop", kStartStop)             /* the service test's start/stop model */           \
    X("testState", kTestState)             /* the state the service test reported last */      \
    X("scriptRunner", kScriptRunner)       /* the script runner's status */                    \
    X("hoop", kHoop)                       /* the embroidery UI's hoop model */                \
    X("hoopSelected", kHoopSelected)       /* 1 while the hoop model is selected */            \
    X("footPosition", kFootPosition)       /* the foot control's position */                   \
    X("footKickBack", kFootKickBack)       /* active while the foot control is kicked back */  \
    X("keyState", kKeyState)               /* keyState(N): the key of virtual function N */    \
    X("traceLog", kTraceLog)               /* the window's trace log */                        \
    X("fileList", kFileList)               /* fileList("ARCHIVE"): a new run-on-select list */ \
    X("serviceScripts", kServiceScripts)   /* the window's own list of the scripts */          \
    X("selectedScript", kSelectedScript)   /* that list's selected file */                     \
    X("scriptStartStop", kScriptStartStop) /* that list's start/stop model */                  \
    X("startStep", kStartStep)             /* the service test's start/step model */           \
    X("dqpDirection", kDqpDirection)       /* dqpDirection(N): the DQP's direction N */        \
    X("observables", kObservables)         /* observables("NAME"): a new model of the name */  \
    X("catalogue", kCatalogue)             /* the sewing control's storage-device catalogue */ \
    X("hoopXSensor", kHoopXSensor)         /* active while the hoop reports its X sensor OK */ \
    X("hoopYSensor", kHoopYSensor)         /* active while the hoop reports its Y sensor OK */ \
    X("ttaCalibration", kTtaCalibration)   /* the thread tension calibration chart */

// Actions: word of the tables, enumerator, the arguments in order (d a deck or list, m a model, n
// a number, s a quoted text); the numbers land in arg, arg2, arg3 and arg4.
#define TQX_SRC_ACTIONS(X)                                                                           \
    X("selectCard", kSelectCard, "dn")        /* selectCard(deck, k): minimum + k, when wiring */    \
    X("setValue", kSetValue, "mn")            /* setValue(model, v) */                               \
    X("srcMode", kSrcMode, "n")               /* srcMode(N): ask for service sub-mode N */           \
    X("execute", kExecute, "s")               /* execute("script"): run a script */                  \
    X("ptOk", kPtOk, "")                      /* ptOk(): confirm the service test */                 \
    X("ptCancel", kPtCancel, "")              /* ptCancel(): cancel the service test */              \
    X("scrollBack", kScrollBack, "d")         /* scrollBack(deck): its back item, after the cards */ \
    X("scrollForward", kScrollForward, "d")   /* scrollForward(deck): its forward item */            \
    X("changeParam", kChangeParam, "nn")      /* changeParam(N, v): ask for parameter N to be v */   \
    X("editParam", kEditParam, "nn")          /* editParam(N, box): edit N in a box of that type */  \
    X("applyAndSave", kApplyAndSave, "")      /* applyAndSave(): apply and store the settings */     \
    X("clearSettings", kClearSettings, "")    /* clearSettings(): drop the temporary layer */        \
    X("calibrateTouch", kCalibrateTouch, "")  /* calibrateTouch(): the touch calibration, if any */  \
    X("fillDealerData", kFillDealerData, "s") /* fillDealerData("PATH"): the dealer's lines */       \
    X("snapshot", kSnapshot, "")              /* snapshot(): the trace log takes its records */      \
    X("writeSnapshot", kWriteSnapshot, "")    /* writeSnapshot(): the trace log written out */       \
    X("playSound", kPlaySound, "n")           /* playSound(N): sound N, if there is a device */      \
    X("pushParam", kPushParam, "nmnn")        /* pushParam(knob, param(N), sweep, step) */           \
    X("pushValue", kPushValue, "nmnn")        /* pushValue(knob, model, sweep, step) */              \
    X("pop", kPop, "n")                       /* pop(knob): the knob's top action given up */        \
    X("srcCommand", kSrcCommand, "n")         /* srcCommand(N): send service command N */            \
    X("resetToFactory", kResetToFactory, "n") /* resetToFactory(N): scope mask 4, 8, 12 or 16 */     \
    X("recordService", kRecordService, "")    /* recordService(): a service in the next slot */      \
    X("increment", kIncrement, "nnnn")        /* increment(N, step, M, step): M -1 for none */

enum class SrcModel : uint8_t {
#define TQX_SRC_ENUM(word, id) id,
    TQX_SRC_MODELS(TQX_SRC_ENUM)
#undef TQX_SRC_ENUM
};

enum class SrcVerb : uint8_t {
#define TQX_SRC_ENUM(word, id, shape) id,
    TQX_SRC_ACTIONS(TQX_SRC_ENUM)
#undef TQX_SRC_ENUM
};

struct SrcAction {
    TableTrigger trigger;
    SrcVerb verb;
    SrcModel model;    // the model of setValue
    int32_t modelArg;  // param(N); deck(name) as a node index
    int16_t deck;      // node index of the deck or list of selectCard and scrolling, -1 none
    const char* text;  // the script of execute, the path of fillDealerData
    float arg;         // the first number; pushParam and pushValue: the knob
    float arg2;        // editParam: the box; changeParam: the value; push: the sweep; increment: the step
    float arg3;        // push: the step; increment: the second parameter
    float arg4;        // increment: the second step
};

struct SrcNode {
    int16_t parent;  // node index, -1 for the root
    TableWidgetKind kind;
    const char* name;  // the tables' name, "" when unnamed
    int16_t x, y, width, height;
    SrcModel model;
    int32_t modelArg;
    const char* modelText;  // subsystem("NAME"), fileList("ARCHIVE"), observables("NAME")
    int16_t aspect;         // helper number 1..kSrcAspectCount
    const char* help;
    const char* style;
    int32_t value;  // the card value
    bool hasValue;
    int16_t cards;  // card decks
    int8_t selectionMode;
    int8_t repeatMode;     // buttons
    int16_t autoStep;      // card decks: timer ticks between their cards, 0 none
    float step;            // value buttons: the step of a click
    bool wrap;             // value buttons: past a limit to the other
    int8_t valueMode;      // value buttons: step, select or reset
    bool markDefault;      // bar graphs: the default value marked
    int16_t perStep;       // lists: items per step, 0 the list's own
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
