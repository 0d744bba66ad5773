#pragma once
// The screens' tables: plain records that tools/uitables writes from the text tables of data/ui
// (bitmaps, looks, stitch views and the widget tree) for every screen family, and that the look
// interpreter and the screen builder walk; the sewing family's tables are declared at the end. The vocabularies below
// are shared by the generator, which resolves the tables' words against them, and by the builder, which acts on them.
#include <cstdint>

#include "uickelto2/uikelto2tablerow.h"

namespace UIF {
class CUIFStreamedBitmapProvider;
}

namespace UICKelto2 {

// Models a widget of the tree can be built on: word of the tables, enumerator.
#define TQX_TABLE_MODELS(X)                                          \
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
    TQX_TABLE_IDIALOG_MODELS(X)

// The models of the i-dialog's pages.
#define TQX_TABLE_IDIALOG_MODELS(X)                                                              \
    X("sewing.hasPatternNumber", kHasPatternNumber)                                              \
    X("sewing.attributesChanged", kSewAttributesChanged)                                         \
    X("ui.attributesChanged", kUIAttributesChanged)                                              \
    X("sewing.isDarningStitch", kIsDarningStitch)                                                \
    X("sewing.taperingStyles", kTaperingStyles)                                                  \
    X("app.hasLengthControlFeature", kHasLengthControlFeature)                                   \
    X("app.isManualSegmentFeatureActive", kIsManualSegmentFeatureActive)                         \
    X("control.patternSelectionType", kPatternSelectionType)                                     \
    X("snapshot.selectedPattern", kSelectedPattern)                                              \
    X("snapshot.allPatternsSelected", kAllPatternsSelected)                                      \
    X("lengthControlMode", kLengthControlMode) /* lengthControlMode(N): a new model of mode N */ \
    X("balance", kBalance)                     /* a new balance model of the current pattern */  \
    TQX_TABLE_SELECTION_MODELS(X)

// The models of the pattern selection and the personal memory.
#define TQX_TABLE_SELECTION_MODELS(X)                                                    \
    X("win.storageDeviceCatalog", kBrowsingCatalog)                                      \
    X("win.personalCatalog", kPersonalCatalog)                                           \
    X("win.myCombinationCatalog", kCombinationCatalog)                                   \
    X("win.patternNumberTextModel", kPatternNumberText)                                  \
    X("win.stitchSnapshotCombination", kSnapshotCombination)                             \
    X("snapshot.patternPosition", kPatternPosition)                                      \
    X("control.historyModel", kHistory)                                                  \
    X("control.saveStateModel", kSaveState)                                              \
    X("browsing.goToParentFolderModel", kBrowsingParent)                                 \
    X("personal.goToParentFolderModel", kPersonalParent)                                 \
    X("personal.freeSpaceModel", kPersonalFreeSpace)                                     \
    X("combination.freeSpaceModel", kCombinationFreeSpace)                               \
    X("filter", kFilterResult) /* filter(N, v): browsing catalog's entries with N = v */ \
    X("pageText", kPageText)   /* pageText(list): the list's page text */                \
    X("list", kListModel)      /* list(name): the model of that list */                  \
    X("own", kOwnValue)        /* a value model of the widget's own */                   \
    X("win.stitchLengthModel", kStitchLength)                                            \
    TQX_TABLE_EDGEBAR_MODELS(X)

// The models of the edge bar's cards and of the sewing advice window.
#define TQX_TABLE_EDGEBAR_MODELS(X)                                                                  \
    X("debugVisible", kDebugVisible)           /* visible while the machine is set to debug */       \
    X("debugValue", kDebugValue)               /* 1 while the machine is set to debug, else 0 */     \
    X("selected", kSelectedParameter)          /* selected(N): 1 while the adapter of N is active */ \
    X("guide.fabricModel", kGuideFabric)       /* the advice's fabric selection */                   \
    X("guide.stepModel", kGuideStep)           /* 0 no fabric, 1 a fabric, 2 a technique */          \
    X("guide.techniqueModel", kGuideTechnique) /* the selected fabric's techniques */                \
    X("guide.param", kGuideParameter)          /* guide.param(N): the technique's N */               \
    X("ttaCalibration", kTtaCalibration)       /* a new thread tension calibration chart */          \
    X("punchTool", kPunchTool)                 /* 1 while the stitch plate or needle is "PUNCH" */   \
    X("needles", kNeedles)                     /* the available needles (533), the fitted (534) */   \
    X("stitchPlates", kStitchPlates)           /* the plates (211), the fitted one (525) */          \
    X("needleTypes", kNeedleTypes)             /* the needle types (212), the current (378) */       \
    X("needleSizes", kNeedleSizes)             /* the type's sizes (379), the current (380) */       \
    X("foot", kFoot)                           /* the shared foot model */                           \
    X("foot.recommended", kRecommendedFoot)                                                          \
    X("foot.filter", kFootFilter) /* 1 while only recommended feet are listed */                     \
    X("foot.text", kFootText)     /* the typed foot number */                                        \
    X("foot.realFoot", kRealFoot) /* the shared foot model's real foot */                            \
    X("sewing.stitchPlateAlerted", kStitchPlateAlerted)                                              \
    X("setup.pageModel", kSetupPage)           /* the setup window's mode card model */              \
    X("setup.hoopModel", kSetupHoop)           /* the embroidery UI's hoop model */                  \
    X("setup.hoopMatches", kSetupHoopMatches)  /* 1 while the attached hoop is one of 2 to 5 */      \
    X("factory.themesModel", kSetupThemes)     /* the skins of the bitmap stream factory */          \
    X("factory.texturesModel", kSetupTextures) /* the textures of the current skin */                \
    TQX_TABLE_MACHINE_SETTINGS_MODELS(X)                                                             \
    TQX_TABLE_COMBINATION_MODELS(X)

// The models of the setup screen's machine settings.
#define TQX_TABLE_MACHINE_SETTINGS_MODELS(X)                                                      \
    X("factory.languagesModel", kSetupLanguages) /* the languages of the bitmap stream factory */ \
    X("traceLog", kTraceLog)                     /* the window's trace log */                     \
    X("startStop", kStartStop)                   /* the running routine's start/stop model */     \
    X("testState", kTestState)                   /* the state the routine reported last */        \
    X("setup.personalEntries", kPersonalEntries) /* the number of personal sewing entries */      \
    X("setup.designCatalog", kDesignCatalog)     /* the catalogue of the own designs */           \
    X("setup.cardCatalog", kCardCatalog)         /* the catalogue of the embroidery card */       \
    X("design.freeSpaceModel", kDesignFreeSpace) /* the design catalogue's free space */          \
    X("setup.resetToFactory", kResetToFactory)   /* the factory reset's scope model */            \
    TQX_TABLE_REGULATOR_MODELS(X)

// The stitch-regulator screen's models.
#define TQX_TABLE_REGULATOR_MODELS(X)                                                                   \
    X("win.subModeModel", kSubModeModel)          /* the window's sub-mode model */                     \
    X("win.stitchWidthModel", kStitchWidth)       /* the stitch width model */                          \
    X("snapshot.currentPattern", kCurrentPattern) /* the combination's current pattern's model */       \
    X("scroll", kScrollModel)                     /* scroll(name): that panel's scroll model */         \
    X("vectorParam", kVectorParam)                /* a vector parameter's entries, by its expression */ \
    TQX_TABLE_SERVICE_MODELS(X)

// The service screens' models.
#define TQX_TABLE_SERVICE_MODELS(X)                                                                \
    X("widget", kWidgetValue)              /* widget(name): a deck's or a bar graph's own model */ \
    X("activeSubMode", kActiveSubMode)     /* 1 while the sub-mode model is active */              \
    X("subsystem", kSubsystem)             /* subsystem("NAME"): visible when registered */        \
    X("ptOk", kPtOk)                       /* the user-OK confirmation model */                    \
    X("ptCancel", kPtCancel)               /* the user-cancel confirmation model */                \
    X("scriptRunner", kScriptRunner)       /* the script runner's status */                        \
    X("hoopSelected", kHoopSelected)       /* 1 while the hoop model is selected */                \
    X("footPosition", kFootPosition)       /* the foot control's position */                       \
    X("footKickBack", kFootKickBack)       /* active while the foot control is kicked back */      \
    X("keyState", kKeyState)               /* keyState(N): the key of virtual function N */        \
    X("fileList", kFileList)               /* fileList("ARCHIVE"): a new run-on-select list */     \
    X("serviceScripts", kServiceScripts)   /* the window's own list of the scripts */              \
    X("selectedScript", kSelectedScript)   /* that list's selected file */                         \
    X("scriptStartStop", kScriptStartStop) /* that list's start/stop model */                      \
    X("startStep", kStartStep)             /* the service test's start/step model */               \
    X("dqpDirection", kDqpDirection)       /* dqpDirection(N): the DQP's direction N */            \
    X("hoopXSensor", kHoopXSensor)         /* active while the hoop reports its X sensor OK */     \
    X("hoopYSensor", kHoopYSensor)         /* active while the hoop reports its Y sensor OK */     \
    TQX_TABLE_EMBROIDERY_MODELS(X)

// The embroidery screens' models (their arguments in the family's model expressions).
#define TQX_TABLE_EMBROIDERY_MODELS(X)                                                                              \
    X("control", kEbyControl)                        /* the embroidery control as value model */                    \
    X("catalog.freeSpaceModel", kCatalogFreeSpace)   /* the storage-device catalog's free space */                  \
    X("catalog.deviceState", kDeviceState)           /* catalog.deviceState("device") */                            \
    X("catalog.folderNameLookup", kFolderNameLookup) /* ("a,b,c"): top-level folder's place */                      \
    X("deviceActive", kDeviceActive)                 /* deviceActive("device"): 1 while it is active */             \
    X("paramActive", kParamActive)                   /* paramActive(N): 1 while N's adapter is */                   \
    X("threadTension", kThreadTension)               /* threadTension(N, M): N's value, N's or M's states */        \
    X("recommended", kRecommended)        /* (entries, chosen, recommendation, alternatives, "bitmaps", "texts") */ \
    X("shaper", kShaper)                  /* the window's shaper */                                                 \
    X("drawer.gridModel", kGrid)          /* the drawer's grid mode */                                              \
    X("design.hoopPosMode", kHoopPosMode) /* the combined design's hoop-position mode */                            \
    X("vectorParamBitmaps", kVectorParamBitmaps) /* (entries, chosen, "bitmap prefix") */                           \
    X("endless.fillHoop", kFillHoop)                                                                                \
    X("endless.fitToHoop", kFitToHoop)                                                                              \
    X("endless.marker", kMarker) /* endless.marker(n), n 0 to 8 */                                                  \
    X("endless.repeatCount", kRepeatCount)                                                                          \
    X("endless.distance", kDistance)         /* in tenths of a millimetre */                                        \
    X("endless.repeatsText", kRepeatsText)   /* ("format"): the count, in whole repeats */                          \
    X("endless.distanceText", kDistanceText) /* ("format"): the distance in millimetres */                          \
    X("endless.linkPoint", kLinkPoint)       /* endless.linkPoint(n), n 0 to 8 */                                   \
    X("design.stopLayerMode", kStopLayerMode)                                                                       \
    X("design.stitchingTime", kStitchingTime)                                                                       \
    X("design.designExtent", kDesignExtent)                                                                         \
    X("design.selectedDesignChanged", kSelectedDesignChanged)                                                       \
    X("drawer", kDrawer)                                                                                            \
    X("drawer.zoomIn", kDrawerZoomIn)       /* drawer.zoomIn("view") */                                             \
    X("drawer.isPanning", kDrawerIsPanning) /* drawer.isPanning("view") */                                          \
    X("editViewValue", kEditViewValue)      /* the edit screen's value model, once a tree */                        \
    X("editViewSize", kEditViewSize)        /* its fader model over the value model */                              \
    X("stack", kDesignStack)                /* the add-design stack */                                              \
    X("stack.canSelect", kCanSelectDesign)  /* stack.canSelect(direction) */                                        \
    TQX_TABLE_STITCHOUT_MODELS(X)

// The embroidery stitch-out's, edit tools', colours' and files' models.
#define TQX_TABLE_STITCHOUT_MODELS(X)                                                            \
    X("control.totalRemainingStitchesModel", kTotalRemainingStitches)                            \
    X("control.layerRemainingStitchesModel", kLayerRemainingStitches)                            \
    X("control.totalRemainingStitchingTimeModel", kTotalRemainingTime)                           \
    X("control.layerRemainingStitchingTimeModel", kLayerRemainingTime)                           \
    X("control.recalculateStitchesProgressModel", kRecalculateProgress)                          \
    X("control.skipStitchesModel", kSkipStitches)                                                \
    X("control.threadBrokenModel", kThreadBroken) /* 1 after a thread break */                   \
    X("control.resequenceColorLayersModel", kResequenceColorLayers)                              \
    X("control.addBastingStitchesModel", kAddBastingStitches)                                    \
    X("control.calibrateAllowedModel", kCalibrateAllowed) /* false while stitching out */        \
    X("conditionItem", kConditionItem)                    /* ("NAME"): 1 while fulfilled */      \
    X("footControlHeld", kFootControlHeld)                /* 1 while the foot control is held */ \
    X("design.stopLayerSelector", kStopLayerSelector)                                            \
    X("design.stopLayerSelector.brightColor", kBrightColor)                                      \
    X("design.stopLayerSelector.stopLayerType", kStopLayerType)                                  \
    X("design.threadBrand", kThreadBrand) /* the current stop layer's */                         \
    X("design.threadCode", kThreadCode)                                                          \
    X("transformation", kTransformation)         /* transformation(N, flag): flag 1 immediate */ \
    X("transformationText", kTransformationText) /* (N, flag, "format") over a new one */        \
    X("knob", kIncrementKnob)                    /* the window's increment-knob actions */       \
    X("design.canDelete", kCanDelete)                                                            \
    X("design.canClone", kCanClone)                                                              \
    X("design.isLettering", kIsLettering)                                                        \
    X("design.hasDesign", kHasDesign)                                                            \
    X("design.insideHoop", kInsideHoop) /* visible while the design lies inside the hoop */      \
    X("design.beyondHoop", kBeyondHoop) /* visible while it does not */                          \
    X("design.designWidth", kDesignWidth)                                                        \
    X("anyTransformation", kAnyTransformation) /* (N, flag, M, flag): either is on */            \
    X("threadList", kThreadList)               /* the thread brand's threads of the chart */     \
    X("threadList.text", kThreadText)          /* the thread number typed */                     \
    X("threadList.active", kThreadActive)      /* 1 while a thread is selected */                \
    X("threadChart", kThreadChart)             /* the thread charts */                           \
    X("threadChart.file", kThreadChartFile)    /* the chosen chart's name */                     \
    X("numberText", kNumberText)               /* the design number typed */

// The snapshot combination's own models and the models made of others (their arguments in
// kSewModelExprs; these come last).
#define TQX_TABLE_COMBINATION_MODELS(X)                                       \
    X("view.zoom", kViewZoom)         /* view.zoom("name") */                 \
    X("anyOf", kAnyOf)                /* anyOf(a, b) */                       \
    X("valueState", kValueState)      /* valueState(value, state) */          \
    X("text", kNumericText)           /* text(model, "format", resolution) */ \
    X("orText", kFallbackText)        /* orText(model, "text"): while none */ \
    X("times", kMultiplied)           /* times(model, factor) */              \
    X("maxValue", kMaxValue)          /* maxValue(model, addend) */           \
    X("sum", kSum)                    /* sum(a, b): b a model or a number */  \
    X("enabledWhen", kValueToEnabled) /* enabledWhen(model, mode, value) */   \
    X("pointer", kPointer)            /* pointer(model, angle offset) */      \
    X("observables", kObservables)    /* observables("name") */               \
    TQX_TABLE_MENU_MODELS(X)

// Models of the menu, the left panel and the edge bar made of others (with kSewModelExprs too).
#define TQX_TABLE_MENU_MODELS(X)                                                               \
    X("activeFlag", kActiveFlag)                 /* activeFlag(model): 1 while it is active */ \
    X("product", kProduct)                       /* product(a, b) */                           \
    X("modifiedPercentage", kModifiedPercentage) /* modifiedPercentage(model) */               \
    X("paramToBitmap", kParamToBitmap)           /* paramToBitmap(N, "bitmap prefix", "prefix") */

// Actions: word of the tables, enumerator, number of numeric arguments after the reference.
#define TQX_TABLE_ACTIONS(X)                                                                         \
    X("selectCard", kSelectCard, 1)   /* selectCard(deck, k): value minimum + k, after the tree */   \
    X("setValue", kSetValue, 1)       /* setValue(model, v) */                                       \
    X("exitFader", kExitFader, 6)     /* exitFader(deck, target, dir, dx, dy, curve, ms, capture) */ \
    X("noExitFader", kNoExitFader, 0) /* noExitFader(deck) */                                        \
    X("pushParam", kPushParam, 4)     /* pushParam(knob, N, degrees, step) */                        \
    X("pushValue", kPushValue, 3)     /* pushValue(model, knob, degrees, step) */                    \
    X("pushNull", kPushNull, 1)       /* pushNull(knob) */                                           \
    X("pop", kPop, 1)                 /* pop(knob) */                                                \
    TQX_TABLE_IDIALOG_ACTIONS(X)

// The actions of the i-dialog's pages.
#define TQX_TABLE_IDIALOG_ACTIONS(X)                                                     \
    X("saveStitchSettings", kSaveStitchSettings, 0)                                      \
    X("resetStitchSettings", kResetStitchSettings, 0)                                    \
    X("removePattern", kRemovePattern, 0)                                                \
    X("removeAllPatterns", kRemoveAllPatterns, 0)                                        \
    X("keepBalancedSegments", kKeepBalancedSegments, 1) /* keepBalancedSegments(flag) */ \
    TQX_TABLE_SELECTION_ACTIONS(X)

// Actions of the pattern selection and the personal memory.
#define TQX_TABLE_SELECTION_ACTIONS(X)                                                                   \
    X("listItem", kListItem, 0)             /* the item action of the parent list, at its place */       \
    X("scrollBack", kScrollBack, 0)         /* scrollBack(list): the list's back item, after the tree */ \
    X("scrollForward", kScrollForward, 0)   /* scrollForward(list) */                                    \
    X("fader", kFader, 6)                   /* fader(dir, dx, dy, curve, ms, capture) of the widget */   \
    X("openDevice", kOpenDevice, 0)         /* openDevice(catalog, "name"), root folder */               \
    X("setFilter", kSetFilter, 2)           /* setFilter(catalog, N, v) */                               \
    X("clearFilter", kClearFilter, 0)       /* clearFilter(catalog) */                                   \
    X("folderProperty", kFolderProperty, 1) /* folderProperty(catalog, N): edit the open folder's N */   \
    X("addText", kAddText, 0)               /* addText(text model, "t") */                               \
    X("backSpace", kBackSpace, 0)           /* backSpace(text model) */                                  \
    X("clearText", kClearText, 0)           /* clearText(text model) */                                  \
    X("finishText", kFinishText, 0)         /* finishText(text model) */                                 \
    X("sewAction", kSewControlAction, 1)    /* sewAction(code): the sewing control's action */           \
    X("escape", kEscape, 0)                 /* the window's escape action */                             \
    X("loadNewCombination", kLoadNewCombination, 0)                                                      \
    X("timedClick", kTimedClick, 1) /* timedClick(ms): clicks the widget once, ms later */               \
    X("stopTimed", kStopTimed, 0)   /* stops the widget's timed action */                                \
    TQX_TABLE_EDGEBAR_ACTIONS(X)

// Actions of the edge bar's cards and of the sewing advice window.
#define TQX_TABLE_EDGEBAR_ACTIONS(X)                                                                        \
    X("pushScroll", kPushScroll, 3)       /* pushScroll(knob, degrees, step): on the own scroll model */    \
    X("close", kClose, 0)                 /* close(): the window's close action */                          \
    X("apply", kApply, 0)                 /* apply(): the advice's apply action */                          \
    X("freeResources", kFreeResources, 1) /* freeResources(level): frees the tree's bitmaps */              \
    X("saveSettings", kSaveSettings, 0)   /* saveSettings(): asks for the parameters to be stored */        \
    X("pushFunction", kPushFunction, 3)   /* pushFunction(f, N, v): key function f sets parameter N to v */ \
    X("popFunction", kPopFunction, 1)     /* popFunction(f): the key function's binding popped */           \
    X("selectRecommendedFoot", kSelectRecommendedFoot, 0)                                                   \
    TQX_TABLE_COMBINATION_ACTIONS(X)

// The combination's actions (these come last); the position verbs go to press, release and move
// triggers.
#define TQX_TABLE_COMBINATION_ACTIONS(X)                                                         \
    X("captureFocus", kCaptureFocus, 0)   /* captureFocus("view") */                             \
    X("selectPattern", kSelectPattern, 0) /* press: the pattern under the pointer */             \
    X("movePattern", kMovePattern, 0)     /* move: the selected pattern with the pointer */      \
    X("gestureDelete", kGestureDelete, 0) /* release beside the widget: remove the pattern */    \
    X("favourite", kFavourite, 1)         /* favourite(n): register the widget */                \
    X("noFavourite", kNoFavourite, 0)     /* noFavourite(): remove its registrations */          \
    X("clickSelf", kClickSelf, 0)         /* clickSelf(): the widget's own click actions */      \
    X("addValue", kAddValue, 1)           /* addValue(model, delta): its value + delta */        \
    X("selectUtility", kSelectUtility, 1) /* selectUtility(type): the utility entry of a type */ \
    TQX_TABLE_MENU_ACTIONS(X)

// Actions of the menu, the left panel and the edge bar.
#define TQX_TABLE_MENU_ACTIONS(X)                                                                    \
    X("releaseFocus", kReleaseFocus, 0)       /* releaseFocus("view") */                             \
    X("toDefault", kToDefault, 0)             /* toDefault(model): the model's default into it */    \
    X("patternTypeIcon", kPatternTypeIcon, 1) /* patternTypeIcon("bitmap", type): the type's icon */ \
    TQX_TABLE_SETUP_ACTIONS(X)

// Actions of the setup screens.
#define TQX_TABLE_SETUP_ACTIONS(X)                                                                            \
    X("subMode", kSubMode, 1)                     /* subMode(n): asks for sub-mode n of the setup mode */     \
    X("previousMode", kPreviousMode, 0)           /* previousMode(): back to the previous run mode */         \
    X("applyAndSave", kApplyAndSave, 0)           /* applyAndSave(): the owner's apply-and-save */            \
    X("calibrateTouch", kCalibrateTouch, 0)       /* calibrateTouch(): the touch screen's calibration */      \
    X("changeWelcomeText", kChangeWelcomeText, 0) /* changeWelcomeText(): the welcome text's keyboard */      \
    X("increment", kIncrement, 4)                 /* increment(N, d, M, e): N by d and M by e (none: no M) */ \
    X("saveParams", kSaveParams, 2)               /* saveParams(N, M): their values kept for a restore */     \
    X("restoreParams", kRestoreParams, 0)         /* restoreParams(): the values kept put back */             \
    TQX_TABLE_MACHINE_SETTINGS_ACTIONS(X)

// Actions of the setup screen's machine settings.
#define TQX_TABLE_MACHINE_SETTINGS_ACTIONS(X)                                                                        \
    X("editParam", kEditParam, 2)                   /* editParam(N, box): edit N in a box of that type */            \
    X("snapshot", kSnapshot, 0)                     /* snapshot(): the trace log takes its records */                \
    X("writeSnapshot", kWriteSnapshot, 0)           /* writeSnapshot(): the trace log written out */                 \
    X("deletePersonalPrograms", kDeletePersonal, 0) /* the personal programs, whatever the scope */                  \
    X("deleteAll", kDeleteAll, 0)                   /* deleteAll(catalog): all its entries deleted */                \
    X("factoryReset", kFactoryReset, 0)             /* factoryReset(): the reset of the scope model's scope */       \
    X("timedSetValue", kTimedSetValue, 2)           /* timedSetValue(model, v, ms): sets v once, ms later */         \
    X("timedChangeMode", kTimedChangeMode, 3)       /* timedChangeMode(run, sub, ms): asks for the mode, ms later */ \
    X("changeMode", kChangeMode, 2)                 /* changeMode(run, sub): asks for the mode */                    \
    TQX_TABLE_SERVICE_ACTIONS(X)

// Actions of the service screens.
#define TQX_TABLE_SERVICE_ACTIONS(X)                                                             \
    X("srcMode", kSrcMode, 1)               /* srcMode(N): ask for service sub-mode N */         \
    X("execute", kExecute, 0)               /* execute("script"): run a script */                \
    X("ptOk", kPtOk, 0)                     /* ptOk(): confirm the service test */               \
    X("ptCancel", kPtCancel, 0)             /* ptCancel(): cancel the service test */            \
    X("changeParam", kChangeParam, 2)       /* changeParam(N, v): ask for parameter N to be v */ \
    X("clearSettings", kClearSettings, 0)   /* clearSettings(): drop the temporary layer */      \
    X("fillDealerData", kFillDealerData, 0) /* fillDealerData("PATH"): the dealer's lines */     \
    X("playSound", kPlaySound, 1)           /* playSound(N): sound N, if there is a device */    \
    X("srcCommand", kSrcCommand, 1)         /* srcCommand(N): send service command N */          \
    X("resetToFactory", kResetToFactory, 1) /* resetToFactory(N): scope mask 4, 8, 12 or 16 */   \
    X("recordService", kRecordService, 0)   /* recordService(): a service in the next slot */    \
    TQX_TABLE_EMBROIDERY_ACTIONS(X)

// Actions of the embroidery screens.
#define TQX_TABLE_EMBROIDERY_ACTIONS(X)                                                                           \
    X("copyValue", kCopyValue, 0) /* copyValue(target, source): the source's value into it */                     \
    X("setMode", kSetMode, 1)     /* setMode(n): the control's screen mode */                                     \
    X("stitchOut", kStitchOut, 0) /* the window's actions */                                                      \
    X("selectDesignByNumber", kSelectDesignByNumber, 0)                                                           \
    X("pushTransform", kPushTransform, 3)                       /* pushTransform(knob, transformation, factor) */ \
    X("pushResetTransformations", kPushResetTransformations, 1) /* (function): on the delegator */                \
    X("initView", kInitView, 0)                                 /* the drawer's: initView("view") */              \
    X("exitView", kExitView, 0)                                 /* exitView("view") */                            \
    X("selectStitch", kSelectStitch, 0)                         /* press */                                       \
    X("moveDesign", kMoveDesign, 0)                             /* move */                                        \
    X("moveOrPan", kMoveOrPan, 0)                               /* move: moveOrPan("view") */                     \
    X("gestureView", kGestureView, 0)                           /* gesture: the drawer's gesture("view") */       \
    X("selectDesign", kSelectDesign, 1)                         /* selectDesign(direction): the stack's */        \
    X("addDesign", kAddDesign, 0)     /* the stack's add entry, over the window's add-design action */            \
    X("sendMessage", kSendMessage, 0) /* sendMessage("class", "body") */                                          \
    X("ok", kOk, 0)                   /* the window's actions */                                                  \
    X("editDesign", kEditDesign, 0)                                                                               \
    X("endlessFillHoop", kEndlessFillHoop, 0)                                                                     \
    X("goToUserStitch", kGoToUserStitch, 0)                                                                       \
    X("skipStitches", kSkipStitches, 0)                                                                           \
    X("undoSkipStitches", kUndoSkipStitches, 0)                                                                   \
    X("pushSkip", kPushSkip, 2)             /* pushSkip(knob, factor): the skip-stitches action */                \
    X("applyTransform", kApplyTransform, 1) /* the transformations' pending values, 1 commits */                  \
    TQX_TABLE_DESIGN_ACTIONS(X)

// Actions of the embroidery edit tools, colours, files and set-up screens.
#define TQX_TABLE_DESIGN_ACTIONS(X)                                                     \
    X("changeStitchSettings", kChangeStitchSettings, 0) /* the window's actions */      \
    X("checkOutline", kCheckOutline, 0)                                                 \
    X("checkCenter", kCheckCenter, 0)                                                   \
    X("checkTopLeft", kCheckTopLeft, 0)                                                 \
    X("checkTopRight", kCheckTopRight, 0)                                               \
    X("checkBottomLeft", kCheckBottomLeft, 0)                                           \
    X("checkBottomRight", kCheckBottomRight, 0)                                         \
    X("newDesign", kNewDesign, 0)                                                       \
    X("saveDesign", kSaveDesign, 0)                                                     \
    X("appendDesign", kAppendDesign, 0) /* the window's add-design action */            \
    X("deleteDesign", kDeleteDesign, 0)                                                 \
    X("cloneSelected", kCloneSelected, 0) /* the combined design's */                   \
    X("deleteSelected", kDeleteSelected, 0)                                             \
    X("mapAllColours", kMapAllColours, 0) /* every colour to the chosen thread chart */ \
    X("clickParent", kClickParent, 0)     /* the click action of the widget's parent */ \
    X("pushSetValue", kPushSetValue, 2)   /* pushSetValue(function, model, v) */        \
    X("initFillHoop", kInitFillHoop, 0)                                                 \
    X("applyFillHoop", kApplyFillHoop, 0)                                               \
    X("selectLinkPoint", kSelectLinkPoint, 1)                 /* selectLinkPoint(n) */  \
    X("selectBorderRefEndPoint", kSelectBorderRefEndPoint, 0) /* press */

enum class TableModel : uint8_t {
#define TQX_TABLE_ENUM(word, id) id,
    TQX_TABLE_MODELS(TQX_TABLE_ENUM)
#undef TQX_TABLE_ENUM
};

enum class TableVerb : uint8_t {
#define TQX_TABLE_ENUM(word, id, args) id,
    TQX_TABLE_ACTIONS(TQX_TABLE_ENUM)
#undef TQX_TABLE_ENUM
};

// What one look item sets on the aspect of its state.
enum class TableLookOp : uint8_t { kFrame, kFill, kFrameColour, kBackground, kIcon, kText, kCaption };

// A placement: horizontal alignment, x offset, vertical alignment, y offset, clip flag.
struct TablePlace {
    int8_t horizontal;
    int16_t xOffset;
    int8_t vertical;
    int16_t yOffset;
    int8_t clip;
};

// One item of a look; the items of a look are in the row's order of states.
struct TableLookItem {
    uint8_t state;
    TableLookOp op;
    int16_t value;    // frame kind; bitmap index (-1 the empty accessor); font of a text
    uint32_t colour;  // 0xAARRGGBB, AA the transparency; fill, frame and text colours
    bool hasColour;   // texts: false draws nothing; fill and frame colours: the alpha is set too
    TablePlace place;
    const char* text;  // the literal of a text item
};

struct TableLookRow {
    const char* name;  // the helper's name
    uint16_t first;    // into the family's look items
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
    kViewFitTop = 1u << 16,
    kViewFitBottom = 1u << 17,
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
    int32_t fitTop;  // rows kept clear at the top and the bottom when the view fits its stitches
    int32_t fitBottom;
};

struct TableAction {
    TableTrigger trigger;
    TableVerb verb;
    TableModel model;  // the model a verb works on (setValue, pushValue)
    int32_t modelArg;  // param(N); deck(name) as a node index
    int16_t deck;      // node index of the deck a verb names, -1 none
    int16_t target;    // node index of a fader's target, -1 none
    float args[6];
    const char* text;   // a device name, text literal or stitch view's name; nullptr none
    const char* text2;  // a second text (a message's body); nullptr none
    TableModel model2;  // a second model (copyValue's source), kNone none
    int32_t model2Arg;
};

// A model made of others, or one with a text: the modelArg of such a model is its index here.
struct TableModelExpr {
    TableModel model;
    int32_t arg;    // param(N) of a leaf; for the others the entry's own index
    int16_t first;  // the sub-models, as indices here, -1 none
    int16_t second;
    float numbers[4];
    const char* text;
    const char* text2;  // a second text (paramToBitmap's text prefix), nullptr none
    const char* text3;  // a third text (a vector parameter's text prefix), nullptr none
};

// One setting a row gives its widget: what it fills (TableField) and its value. Absent
// settings leave the widget as its kind makes it.
struct TableNodeSetting {
    TableField field;
    TableModel model;  // the enabling model (kEnable)
    int32_t whole;     // a whole number, bits, flag, ticks, repeat mode, widget's node index, model's argument
    float number;      // a number; a range's minimum
    float number2;     // a range's maximum
    const char* text;  // a text (help, style, page)
};

// One widget of a tree: its head, its model, look and actions, and its settings in the family's
// generated settings, in the order of their fields (kTableSettings names the word and the setter
// of each).
struct TableNode {
    int16_t parent;  // node index, -1 for the root
    TableWidgetKind kind;
    const char* name;  // the tables' name, "" when unnamed
    int16_t x, y, width, height;
    TableModel model;
    int32_t modelArg;
    int16_t look;          // into the family's look rows, -1 none
    uint16_t firstAction;  // into the family's actions
    uint16_t actionCount;
    const TableNodeSetting* settings;
    uint16_t settingCount;
};

// The node's setting that fills `field`, nullptr when the row does not give it.
inline const TableNodeSetting* settingOf(const TableNode& node, TableField field) {
    for (uint16_t i = 0; i < node.settingCount; ++i)
        if (node.settings[i].field == field) return &node.settings[i];
    return nullptr;
}
// Its whole number, `absent` when the row does not give it.
inline int32_t settingWhole(const TableNode& node, TableField field, int32_t absent = 0) {
    const TableNodeSetting* s = settingOf(node, field);
    return s != nullptr ? s->whole : absent;
}

// One family of generated tables (a window's bitmaps, looks and tree).
struct TableSet {
    const char* const* bitmapNames;
    const bool* bitmapOpaque;
    uint16_t bitmapCount;
    const TableLookItem* lookItems;
    const TableLookRow* lookRows;
    uint16_t lookCount;
    const TableNode* nodes;
    uint16_t nodeCount;
    const TableAction* actions;
    uint16_t actionCount;
    UIF::CUIFStreamedBitmapProvider* (*bitmap)(int32_t index);  // the bitmap accessor by index
};

// The generated tables.
extern const char* const kSewBitmapNames[];
extern const bool kSewBitmapOpaque[];
extern const uint16_t kSewBitmapCount;
extern const TableLookItem kSewLookItems[];
extern const TableLookRow kSewLookRows[];
extern const uint16_t kSewLookCount;
extern const SewViewRow kSewViewRows[];
extern const uint16_t kSewViewCount;
extern const TableNode kSewNodes[];
extern const uint16_t kSewNodeCount;
extern const TableAction kSewActions[];
extern const uint16_t kSewActionCount;
extern const TableModelExpr kSewModelExprs[];
extern const uint16_t kSewModelExprCount;
extern const TableSet kSewTables;
// The sewing advice window's.
extern const TableSet kMuseGuideTables;
// The setup screens', with their model expressions.
extern const TableSet kSetupTables;
extern const TableModelExpr kSetupModelExprs[];
extern const uint16_t kSetupModelExprCount;

}  // namespace UICKelto2
