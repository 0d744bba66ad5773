#pragma once
// The controller of the embroidery screen: one statechart that leads the user
// through choosing, placing, editing, saving and deleting designs and stitching
// them out with the embroidery module. Screen actions, the nested models, the
// bus, the module's notices, the catalogue, the combined design and the hoop
// model reach the chart only as embroidery events queued to the UI thread. It
// is also the value model of the view number the screen shows. Runs on the UI
// thread.
//
//   ROOT / EbyControl
//     uninitialized
//     initialized
//       waitingForStart
//       EBYActivated
//         stitchOut: detectingHoop, stitchOut_noHoopAttached, stitchOut_recalculateStitches,
//                    stitchOut_checkDesignFitsIntoHoop, readyToStitch (threadTension states,
//                    threadingPosition, stitchRunning, stitchIdle (H), endlessEmbroidery,
//                    designFinished), eight pass-through states
//         createDesign: editDesign, selectDesign (H) with newDesign (H) and addDesign (H),
//                       createDesign_deleteDesign, saveDeleteDesign, stitchSettings, shaper,
//                       endlessEbyFillHoop, changeThreadBrand, checkDesignOutline, eight
//                       pass-through states
#include <cstdint>
#include <string>
#include <vector>

#include "ebyi/cmsgebydetecthoop.h"
#include "ebyi/cmsgebymovehooptopositionandsetstitchindex.h"
#include "ebyi/cmsgebymovetodefinedposition.h"
#include "ebyi/cmsgebyrunningisallowed.h"
#include "ebyi/cmsgebystitchdata.h"
#include "ebyi/cmsgebystitchingstarted.h"
#include "ebyi/cmsgebystitchingstatus.h"
#include "ebyi/cmsgebystitchingstopped.h"
#include "framework/omcallsite.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtimeouthandle.h"
#include "msbi/cmsghandler.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/paramids.h"
#include "thmi/ithreadowner.h"
#include "uepi/iuepprogresscb.h"
#include "uici/cuiparamannouncements.h"
#include "uici/iuithing.h"
#include "uiceby/iuiebydesigncb.h"
#include "uiceby/iuiebyhoopcb.h"
#include "uiceby/uicebyevents.h"
#include "uicutil/cuiconditionsetteller.h"
#include "uicutil/cuimodeltext.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactioncb.h"

namespace UEPI {
class IUepStopWorkCB;
}

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyDrawer;
class CUICEbyEndlessEby;
class CUICEbyModelHoop;

class CUICEbyControl
    : public OMReactive,
      public MSBI::CMsgHandler,
      public UICI::IUIBehavior,
      public UICUtil::CUIStorageDeviceCatalog::ICatalogCB,
      public UIF::CUIFValueModel,
      public IUIEbyHoopCB,
      public IUIEbyDesignCB,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
      public EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopSender,
      public EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedSender,
      public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionSender,
      public EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::CMsgEBYMoveHoopToPositionAndSetStitchIndexSender,
      public EBYI::CMsgEBYStitchingStarted::CMsgEBYStitchingStartedReceiver,
      public EBYI::CMsgEBYStitchingStopped::CMsgEBYStitchingStoppedReceiver,
      public EBYI::CMsgEBYStitchingStatus::CMsgEBYStitchingStatusReceiver,
      public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataSender {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    // Parameters and node properties.
    static constexpr int32_t kMonochromeParameter = PARI::EBY_MONOCHROME_STITCHING_IS_ACTIVATED;
    static constexpr int32_t kBastingParameter = PARI::EBY_INSERT_BASTING_STITCHES;
    static constexpr int32_t kMoveHoopParameter = PARI::EBY_MOVE_HOOP_WHILE_EDITING;
    static constexpr int32_t kResequenceParameter = PARI::EBY_RESEQUENCE_COLOR_LAYERS;
    static constexpr int32_t kThumbnailProperty = PARI::TQX_THUMBNAIL;
    static constexpr int32_t kReadOnlyProperty = PARI::TQX_CATALOG_IS_READ_ONLY;
    static constexpr int32_t kColorInformationProperty = PARI::EBY_DESIGN_COLOR_INFORMATION;
    static constexpr int32_t kNodeIndexProperty = PARI::TQX_CATALOG_NODE_INDEX;
    static constexpr int32_t kFeatureLabelProperty = PARI::TQX_FEATURE_LABEL;
    static constexpr int32_t kLongValueProperty = PARI::TQX_FEATURE_LONG_VALUE;
    // EEPROM fixed-data word of the stitch at which an interrupted stitch-out resumes.
    static constexpr uint32_t kResumeWord = 14;
    static constexpr int32_t kDefinedPosition = 4;
    static constexpr int32_t kMaxMyDesignEntries = 100;
    // Timeouts, ms.
    static constexpr int32_t kReadyToStartMs = 4000;
    static constexpr int32_t kDetectHoopMs = 45000;
    static constexpr int32_t kNoHoopMs = 3000;
    // The conditions of the embroidery start; the hoop is one of them.
    static constexpr const char* kStitchOutConditions = "EBY_ModuleReady";
    // The conditions of a move of the hoop; a move the user cancelled violates them.
    static constexpr const char* kHoopMoveConditions = "EBY_HoopMoves";
    static constexpr int32_t kSavingMs = 80000;
    static constexpr int32_t kOutlineDetectMs = 30000;

    // The devices, one object each in the whole program: a device-state model knows the device
    // its catalogue holds by the very pointer it was opened with.
    static constexpr char kMyDesign[] = "MyDesign";
    static constexpr char kUserDesigns[] = "EmbroideryUserDesigns";
    static constexpr char kTestDesigns[] = "EmbroideryTestDesigns";
    static constexpr char kPcCard[] = "EBY_PC_CARD";
    static constexpr const char* kNoSpaceText = "Not enough free Storage-Space! Can NOT save Design!";
    static constexpr const char* kNoSpaceName = "TQX_ERROR_NOT_ENOUGH_FREE_STORAGE_SPACE";

    // The nested models of the stitch-out screens (cuicebycontrolmodels.cpp).
    class CSelectDesignByNumberCB;
    class CModelSkipStitches;
    class CModelTotalRemainingStitchingTime;
    class CModelLayerRemainingStitchingTime;
    class CModelTotalRemainingStitches;
    class CModelLayerRemainingStitches;
    class CModelTutorialIsActive;
    class CModelRecalculateStitchesProgress;
    class CModelCalibrateAllowed;
    class CModelAddBastingStitches;
    class CModelResequenceColorLayers;
    class CActionSetMode;

    // A null combined design or hoop model is fatal. Without a
    // thread the sub-application's thread comes with attachThread. Its receivers
    // belong to the constructing thread. Its parameter models and it follow their parameters
    // through the cache, without one through a cache of its own.
    CUICEbyControl(CUICEbyCombinedDesign* design, CUICEbyModelHoop* hoop, CUICEbyEndlessEby* endless,
                   OMThread* thread = nullptr, UICI::CUIParameters* parameters = nullptr);
    ~CUICEbyControl() override;

    // Both the widget framework and the reactive base bring an allocator.
    static void* operator new(size_t size) { return UIF::CUIFSmallObject::operator new(size); }
    static void operator delete(void* block, size_t size) { UIF::CUIFSmallObject::operator delete(block, size); }

    const char* getName() override { return "CUICEbyControl"; }

    // Life cycle: every step but create is an event of the chart.
    bool create() override;
    void initialize(UICI::CUIConfirmationTokenRef token) override;
    void deinitialize(UICI::CUIConfirmationTokenRef token) override;
    bool attachThread(OMThread* thread) override;
    void start() override;
    bool isStarted() const { return isBehaviorStarted(); }
    // Leaves the active states (evUICEbyTerminate), releases what the control holds, ends
    // its things and deletes the control.
    void terminate() override;
    // The control's life ends with terminate.
    void destroyIfUnreferenced() override {}

    // Not retained; null until the drawer exists.
    // Retains the new drawer and releases the old one; cleared when the control ends.
    void setDrawer(CUICEbyDrawer* drawer);
    CUICEbyDrawer* getDrawer() const { return drawer_; }

    // Bus handler: queues the message (one reference) to the chart.
    bool dispatchMsg(MSBI::IMsg* message) override;
    void onMsgEbyLoadStitchData(const MSBI::CMsgEbyLoadStitchData& message) override;

    // Value model: the view number.
    float maximum() override { return 2; }
    float minimum() override { return 0; }
    float value() override { return static_cast<float>(view_); }
    void setValue(float value) override { setView(static_cast<int32_t>(value)); }
    // Stores and notifies only on a change.
    void setView(int32_t view);
    int32_t getView() const { return view_; }

    // Event operations, each queuing its event.
    void addBastingStitches(bool alongHoop);
    void addDesign();
    void adjustThreadTension();
    void changeStitchSettings();
    void changeThreadBrand();
    void checkDesignBottomLeft();
    void checkDesignBottomRight();
    void checkDesignCenter();
    void checkDesignOutline();
    void checkDesignTopLeft();
    void checkDesignTopRight();
    void deleteDesign();
    void editDesign();
    void endlessEbyFillHoop();
    void escape();
    void setMode(int32_t screen);
    void moveHoopToThreadingPosition();
    void newDesign();
    void ok();
    void removeBastingStitches();
    void resequenceColorLayers(bool resequence);
    void saveDesign();
    void selectDesignByNumber();
    void selectTestDesign();
    void skipStitches(int32_t count);
    void startShaper();
    void stitchOut();
    void undoSkipStitches();
    // Owned by the caller.
    CActionSetMode* createSetModeAction(int32_t mode);

    // Operations of the chart.
    void doInitialize(UICI::CUIConfirmationTokenRef token);
    void doDeinitialize(UICI::CUIConfirmationTokenRef token);
    void startThings();
    void prepareStitchOut();
    void leaveStitchOut();
    void restartStitchOut(bool alongHoop);
    void rewindDesign();
    void skipStitchesBy(int32_t count);
    void undoSkippedStitches();
    void followDesignWithHoop();
    void clearResumePoint();
    bool hasResumePoint();
    int32_t getResumeStitchIndex() const { return resumeStitch_; }
    bool isHoopMovePending() const { return hoopMovePending_; }

    // Catalogue (cuicebycontrolcatalog.cpp).
    void openMyDesigns();
    void openUserDesigns();
    void openTestDesigns();
    void selectCatalogEntryByNumber(int32_t number, bool final);
    // The typed number as the text model reports it; outside 32 bits nothing is found.
    void selectCatalogEntryByTypedNumber(float number, bool final);
    void loadNewDesign(const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry);
    void loadAddedDesign(const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry);
    // False, nothing loaded, for a design that cannot be read or has no stitches.
    bool loadInto(bool replace, const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry);

    // Catalogue callback.
    void visitEntry(const PCC::NodeConstPtr& entry) override;
    void visitFolder(const PCC::FolderConstPtr& folder) override;
    void onCatalogError() override;
    void onEntryRead(const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry) override;
    void onEntryWritten(const SDDI::WriterPtr& writer, const PCC::NodePtr& entry) override;
    void onCurrentFolderChanged(const PCC::FolderConstPtr& folder) override;
    ParameterPtr entryData(SDDI::ILogicDevice* device, const PCC::FolderConstPtr& folder,
                           const PCC::NodeConstPtr& entry) override;
    void onUniqueEntryName(const std::string& name) override;

    // Hoop model callback.
    void onHoopAttached() override;
    void onHoopDataChanged() override;
    void onHoopMovingNotAllowed() override;
    void onNoHoopAttached() override;
    void onHoopPosChanged() override;
    void onSelectedHoopChanged() override;

    // Combined design callback.
    void onDesignChanged(bool geometryChanged, int reason) override;
    void onStitchIndexChanged(int oldStitch, int newStitch, int realStitchCount) override;
    void onStopLayerChanged(int oldLayer, int newLayer) override;

    // Every announcement of moving the hoop while editing, also a repeated one.
    void onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter);
    void onMsgEBYStitchingStarted(const EBYI::CMsgEBYStitchingStarted& message) override;
    void onMsgEBYStitchingStopped(const EBYI::CMsgEBYStitchingStopped& message) override;
    void onMsgEBYStitchingStatus(const EBYI::CMsgEBYStitchingStatus& message) override;

    // Counters shown by the stitch-out screens; each setter notifies only on a change.
    void setLayerRemainingStitchingTime(int32_t minutes);
    void setTotalRemainingStitchingTime(int32_t minutes);
    void setCurrentStitchIndex(int32_t index);
    // Also clears the pending hoop move, changed or not.
    void setSkipStitchCount(int32_t count);
    void setTutorialActive(bool active);
    void setThreadBroken(bool broken);
    int32_t getLayerRemainingStitchingTime() const { return layerTime_; }
    int32_t getTotalRemainingStitchingTime() const { return totalTime_; }
    int32_t getCurrentStitchIndex() const { return currentStitch_; }
    int32_t getSkipStitchCount() const { return skipCount_; }
    bool isTutorialActive() const { return tutorial_; }
    CUICEbyCombinedDesign* getCombinedDesign() const { return design_; }
    CUICEbyModelHoop* getHoopModel() const { return hoop_; }
    CUICEbyEndlessEby* getEndlessEby() const { return endless_; }
    UICI::CUIParameters& parameters() const { return announcements_.parameters(); }

    CModelAddBastingStitches* getAddBastingStitchesModel() const { return basting_; }
    CModelLayerRemainingStitches* getLayerRemainingStitchesModel() const { return layerStitches_; }
    CModelLayerRemainingStitchingTime* getLayerRemainingStitchingTimeModel() const { return layerTimeModel_; }
    CModelRecalculateStitchesProgress* getRecalculateStitchesProgressModel() const { return progress_; }
    CModelResequenceColorLayers* getResequenceColorLayersModel() const { return resequence_; }
    CModelSkipStitches* getSkipStitchesModel() const { return skipModel_; }
    UICUtil::CUIModelText* getTextModel() const { return text_; }
    CModelTotalRemainingStitches* getTotalRemainingStitchesModel() const { return totalStitches_; }
    CModelTotalRemainingStitchingTime* getTotalRemainingStitchingTimeModel() const { return totalTimeModel_; }
    CModelTutorialIsActive* getTutorialIsActiveModel() const { return tutorialModel_; }
    // 1 from a thread break until the machine sews again or stops by itself, else 0.
    UIF::CUIFDefaultValueModel* getThreadBrokenModel() const { return threadBroken_; }

    // The innermost active state's name ("editDesign"), for traces and tests.
    const char* getStateName() const { return chart_.getCurrentStateName(""); }
    bool isIn(const char* state) const;

protected:
    // The outermost dispatch queues again the messages and loads kept while it ran.
    int takeEvent(IExfEvent* event) override;
    // A bus message or a design to load that arrives while a handler of the
    // chart runs a nested loop (a box) is kept, not dropped.
    void onEventNotConsumed(IExfEvent* event, int reason) override;

private:
    class CUIThreadOwner : public THMI::IThreadOwner {
    public:
        const char* getName() const override { return "UICEby"; }
        bool needsWinThread() const override { return true; }
        uint32_t getDefaultPriority() const override { return 30; }
    };
    using Chart = OMStatechartOf<CUICEbyControl>;
    using State = Chart::State;

    int32_t dispatchDepth_ = 0;
    std::vector<IExfEvent*> deferred_;

    // Queues an event of the control's own chart; fatal when refused.
    void postOwn(IExfEvent* event, OMCallSite where = OMCallSite::current());

    // The chart (cuicebycontrolchart.cpp).
    void initStatechart();
    void buildStitchOut();
    void buildStitching();
    void buildCreateDesign();
    void buildSaveDelete();
    // The entry and exit of the states that recalculate stitches; the exit tells a result that
    // the stitch limit refused.
    void enterRecalculation();
    void leaveRecalculation();
    // Entry of the two fit checks.
    void checkDesignFits();
    void drawerMode(int32_t mode);
    void endlessLinkPointAuto();
    void endlessMarkers();
    void releaseModels();
    void releaseAll();
    void startOnActivation(int32_t choice);
    int32_t activationChoice();
    void stitchingStatus(const evUICEbyStitchingStatus& event);
    void stopLayerChanged(int32_t oldLayer);
    void designChangedWhileStopped();
    void resequenceWhileStopped(bool resequence);
    void nextStitchOutOfHoopConfirmed();
    void startBorderRepeat();
    void leaveBorderRepeat();
    void enterThreadingPosition();
    void enterDesignFinished();
    void leaveEndlessEmbroidery();
    void restartAfterDesignFinished();
    void nearestCheckPoint();
    void moveToOutline(int corner);
    void deleteEntryWithConfirmation(const PCC::NodePtr& entry);
    void leaveFirstSelection();
    // Saving (cuicebycontrolcatalog.cpp).
    void enterSaveDelete();
    void leaveSaveDelete();
    void saveAsNewEntry();
    void overwriteEntryWith(const PCC::NodePtr& entry);
    void writeEntry(const std::string& name);
    void writeDesignInto(const SDDI::WriterPtr& writer, const PCC::NodePtr& entry);
    void enterSaving();
    void leaveSaving();
    void savingTimedOut();
    SDDI::PropertiesPtr entryProperties();
    void applyReadOnlyFilter(bool on);
    void clearCatalogSelection();
    float freeSpace();
    void sendOnBus(MSBI::IMsg* message);
    bool moveHoopAllowed();
    void refreshStitchModels();
    void moveHoopToStitch(int32_t stitch);
    // Reads word 14 under the EEPROM's exclusive access; false without one.
    static bool readResumeWord(int32_t& value);
    static void writeResumeWord(int32_t value);

    CUICEbyCombinedDesign* design_;
    CUICEbyModelHoop* hoop_;
    UICI::CUIParamAnnouncements announcements_;
    CUICEbyEndlessEby* endless_;
    CUICEbyDrawer* drawer_ = nullptr;
    CUIThreadOwner owner_;

    int32_t view_ = -1;
    int32_t layerTime_ = 0;
    int32_t resumeStitch_ = -1;
    bool hoopMovePending_ = false;
    int32_t skipCount_ = 0;
    int32_t currentStitch_ = 0;
    int32_t totalTime_ = 0;
    bool tutorial_ = false;
    // Name of the entry being created, until its design is written.
    std::string newEntryName_;

    CSelectDesignByNumberCB* selectByNumber_ = nullptr;
    UICUtil::CUIModelText* text_ = nullptr;
    CModelSkipStitches* skipModel_ = nullptr;
    CModelTotalRemainingStitchingTime* totalTimeModel_ = nullptr;
    CModelLayerRemainingStitchingTime* layerTimeModel_ = nullptr;
    CModelTotalRemainingStitches* totalStitches_ = nullptr;
    CModelLayerRemainingStitches* layerStitches_ = nullptr;
    CModelTutorialIsActive* tutorialModel_ = nullptr;
    CModelRecalculateStitchesProgress* progress_ = nullptr;
    CModelAddBastingStitches* basting_ = nullptr;
    CModelResequenceColorLayers* resequence_ = nullptr;
    UIF::CUIFDefaultValueModel* threadBroken_ = nullptr;
    int32_t startChoice_ = 0;
    // The design's refusals at the stitch limit when the running recalculation began.
    uint32_t refusalsBeforeRecalculation_ = 0;
    bool created_ = false;
    bool terminated_ = false;

    Chart chart_{this, "CUICEbyControl"};
    OMTimeoutHandle readyTimer_{this};
    OMTimeoutHandle hoopTimer_{this};
    UICUtil::CUIConditionSetTeller refusals_;
    OMTimeoutHandle savingTimer_{this};
    OMTimeoutHandle outlineTimer_{this};
};

}  // namespace UICEby
