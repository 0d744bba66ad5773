#pragma once
// The sewing control: which stitch pattern or combination the machine sews. It browses the stitch
// catalogues (categories, pattern families, utility patterns, personal patterns and stored
// combinations), keeps single and combination mode, and turns every choice into load requests to
// the sewing controller. It blocks the selection while the upper shaft security holds, keeps the
// size variant of a pattern family and the models the sewing screens show. It lives on the UI
// thread: its receivers are built there and its catalogues answer there.
//
//   UIApp
//     uninitialized, initializing, uninitializing
//     ready
//       initialized  -- evUICIStart / startChildren --> started
//       started (combiMode while the machine is in combination mode, else singleMode)
//         singleMode: selectPattern, selectFamilyPattern, saveSingle, savePattern, deleteSingle
//         combiMode: selectOrRemovePattern, waitCombinationChanged (800 ms), selectUtilityPattern,
//                    combiMode_selectFamilyPattern, saveCombi, insertFamilyPattern, deleteCombi,
//                    loadOrOverwriteDelete (loadNewCombination (loadSave, deleteCombination),
//                                           overwriteCombination, emptyCombination)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "mmu/crcptr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/paramids.h"
#include "pcc/ccatalognode.h"
#include "swci/cmsgswcloadnewcombination.h"
#include "swci/cmsgswcselectpattern.h"
#include "uici/cuiparamannouncements.h"
#include "uici/iuiaction.h"
#include "uici/iuireactiveandmsghandler.h"
#include "uicutil/cuimodeltext.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactioncb.h"
#include "uicsew/uicsewevents.h"
#include "umsi/cmsgumsdrivestate.h"
#include "ussi/cmsgussset.h"

class IExfEvent;

namespace MSBI {
class CMsgSewStitchSnapShot;
}

namespace UIF {
class CUIFDefaultValueModel;
}

namespace UICSew {

class CUICSewModelHistory;

class CUICSewStitchSnapshotCombination;

class CUICSewControl : public UICI::IUIReactiveAndMsgHandler,
                       public UICUtil::CUIStorageDeviceCatalog::ICatalogCB,
                       public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                       public USSI::CMsgUSSSet::CMsgUSSSetReceiver,
                       public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                       public SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternReceiver,
                       public SWCI::CMsgSWCLoadNewCombination::CMsgSWCLoadNewCombinationSender {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;
    using ParameterConstPtr = MMU::CRcPtrConst<PARI::CParameter>;
    using Catalog = UICUtil::CUIStorageDeviceCatalog;

    // The stitch categories with a folder of their own (8 and 14 are overlays without one).
    enum ECategory : int32_t {
        kPractical = 1,
        kDecorative = 2,
        kSewAlphabets = 3,
        kButtonhole = 4,
        kQuilt = 5,
        kPersonal = 6,
        kMyCombination = 7,
        kUtilityOverlay = 8,
        kDQP = 9,
        kFeedDogBalance = 10,
        kDurationRun = 11,
        kPTFeedDogBalance = 12,
        kPTButtonhole = 13,
        kCategoryOverlay = 14,
    };
    // Pattern selection types: 0 asks for the remembered one; 5 is reported while blocked.
    enum ESelectionType : int32_t {
        kReturnToRemembered = 0,
        kPlainFolder = 1,
        kFolderOfFolders = 2,
        kAlphabets = 3,
        kCategoryOverlayType = 4,
        kBlocked = 5,
        kBannerStitches = 6,
        kUtilityOverlayType = 7,
    };
    // The storage states, whose flows the personal storage carries out.
    enum EStorageState : int32_t {
        kSaveSingle,
        kSavePattern,
        kDeleteSingle,
        kSaveCombi,
        kDeleteCombi,
        kLoadNewCombination,
        kDeleteCombination,
        kOverwriteCombination,
        kEmptyCombination,
        kSelectPattern,  // the storage events selectPattern takes without leaving it
    };

    static constexpr int32_t kMaxCombinationPatterns = 70;
    static constexpr int32_t kCombinationTimeoutMs = 800;
    static constexpr int32_t kDriveStartDelayMs = 600;

    class CModelStitchCategory;
    class CModelPatternSelectionType;
    class CModelFileAction;
    class CModelIsCombiModified;
    class CModelIsPersonalStitchSelected;
    class CModelTutorialIsActive;
    class CAction;
    class CActionSelectStitchCategory;
    class CActionSelectUtilityPattern;
    class CSelectPatternByNumberCB;
    class CPatternSizeHelper;
    class CDriveStartDelayer;

    // Told after a pattern was loaded in single mode, and after a combination was loaded.
    class ISewControlCB {
    public:
        virtual ~ISewControlCB() = default;
        virtual void patternSelected(const PCC::NodePtr& entry) { (void)entry; }
        virtual void onCombinationLoaded() {}
    };

    // The combination of patterns the sewing controller holds, as the stitch pictures show it.
    class ICombination {
    public:
        virtual ~ICombination() = default;
        // The selected pattern's index, -1 for none.
        virtual int32_t selection() = 0;
        // All patterns were chosen through the position model (it shows -1).
        virtual bool allSelected() = 0;
        // Every pattern counts as selected (the all-patterns-selected model is set).
        virtual bool allPatternsSelected() = 0;
        // The pattern count minus 1.
        virtual int32_t maximum() = 0;
        // -1 removes all; the sewing controller is told.
        virtual void removePattern(int32_t index) = 0;
        virtual void keepRecentBalancedSegments(bool keep) = 0;
        // The picture of the whole combination, as a thumbnail parameter.
        virtual ParameterPtr createImageParameter(int32_t width, int32_t height, bool sideways, bool keepAspect) = 0;
        // The thumbnail of the selected pattern, or of the whole combination without one.
        virtual ParameterPtr createPatternThumbnail(int32_t width, int32_t height) = 0;
    };

    // The flows that save, overwrite, load, empty and delete personal patterns and combinations.
    // The control binds each storage state's catalogue on entry and gives the category catalogue
    // back on exit; leaving by evUICSewEscape (and evUICSewError where the flow allows it) is the
    // statechart's; every other event of a storage state is handed here.
    class IPersonalStorage {
    public:
        virtual ~IPersonalStorage() = default;
        virtual void entered(CUICSewControl& control, EStorageState state) = 0;
        virtual void leaving(CUICSewControl& control, EStorageState state) = 0;
        virtual void handle(CUICSewControl& control, EStorageState state, IExfEvent& event) = 0;
        // The data of an entry the bound catalogue writes.
        virtual ParameterPtr entryData(CUICSewControl& control) = 0;
        // Not enough free space to add the current pattern.
        virtual void reportNoSpace(CUICSewControl& control) = 0;
    };

    // Without a thread of its own: the sub-application's thread takes it when attached. It and its
    // combination follow their parameters through the cache, without one through a cache of its own.
    explicit CUICSewControl(OMThread* thread = nullptr, UICI::CUIParameters* parameters = nullptr);
    ~CUICSewControl() override;

    const char* getName() override { return "CUICSewControl"; }

    // Thing face.
    bool create() override;

    // Opens a stitch category; answers the category that was open before.
    int32_t openCategory(int32_t category, const ParameterPtr& selector, bool visit);
    // Opens the category while none was opened since initialising, or another one; in single mode
    // loads its first pattern unless one is loaded (or force).
    void openDefaultCategory(int32_t category, bool force = false);
    // Opens the category ("Practical", "Buttonhole", "Quilt", "Decorative" in this order) whose
    // entry has the number and loads it; else "???" in the number field.
    bool selectPatternByNumber(int32_t number);
    // Opens the category that holds an entry with the identifier's value.
    bool selectEntryInCategories(const ParameterPtr& identifier, bool visit);
    // The entry that carries every one of the properties, looked for where a choice of a pattern
    // looks, in the same order; none when no category holds it. Blocks on the devices.
    PCC::NodePtr findEntryInCategories(const PARI::IParameterSet& properties);
    void setPatternSelectionType(int32_t type);
    int32_t patternSelectionType() const { return selectionEnabled_ ? patternSelectionType_ : kBlocked; }
    int32_t storedPatternSelectionType() const { return patternSelectionType_; }
    int32_t rememberedSelectionType() const { return rememberedSelectionType_; }
    bool isCombinationMode() const;
    bool isSelectionEnabled() const { return selectionEnabled_; }
    int32_t currentCategory() const { return currentCategory_; }
    bool isCombinationModified() const { return combinationModified_; }
    bool isPersonalStitchSelected();
    void setCombinationModified(bool modified);
    bool canInsertPattern();
    // Every pattern of the combination is selected.
    virtual bool allPatternsSelected() const { return combination_ != nullptr && combination_->allPatternsSelected(); }
    void applyPatternFilter(const ParameterPtr& parameter);
    void registerCallback(ISewControlCB* callback, bool add);
    void setMaxHistoryStitches(int32_t count);
    // A CAction's type: 1 begin save, 2 save, 3 remove pattern, 4 and 6 escape, 5 begin delete.
    void performAction(int32_t type);
    virtual void addPatternToPersonalProgram();
    virtual void escape();
    void addPatternToHistory();
    virtual void modeDeleteCombination();
    virtual void modeLoadNewCombination();
    virtual void modeOverwriteCombination();
    virtual void removeAllPatterns();
    virtual void removePattern();
    virtual void removePatternFromPersonalProgram();
    void selectUtilityEntry(const ParameterPtr& parameter);
    // The drive start delayer's late notice.
    void onDriveStartDelayElapsed();

    // New objects without a reference of the control's.
    CAction* createAction(int32_t type);
    CActionSelectStitchCategory* createCategoryAction(int32_t category);
    CActionSelectUtilityPattern* createUtilityAction(int32_t patternType);

    // Not owned; set before the control is created (the combination) or initialised. Without
    // them the control works on its own combination snapshot and stores through its own storing.
    void setCombination(ICombination* combination) { combination_ = combination; }
    void setPersonalStorage(IPersonalStorage* storage) { storage_ = storage; }

    Catalog* categoryCatalog() const { return categoryCatalog_; }
    Catalog* personalCatalog() const { return personalCatalog_; }
    Catalog* myCombinationCatalog() const { return myCombinationCatalog_; }
    Catalog* familyCatalog() const { return familyCatalog_; }
    Catalog* utilityCatalog() const { return utilityCatalog_; }
    Catalog* usbStickCatalog() const { return usbStickCatalog_; }
    // The combination snapshot the control creates; the combination it works on.
    CUICSewStitchSnapshotCombination* stitchSnapshotCombination() const { return stitchSnapshotCombination_; }
    ICombination* combination() const { return combination_; }
    IPersonalStorage* personalStorage() const { return storage_; }
    CUICSewModelHistory* historyModel() const { return history_; }
    CModelPatternSelectionType* patternSelectionTypeModel() const { return patternSelectionTypeModel_; }
    CModelStitchCategory* stitchCategoryModel() const { return stitchCategoryModel_; }
    CModelIsCombiModified* isCombiModifiedModel() const { return isCombiModifiedModel_; }
    CModelIsPersonalStitchSelected* isPersonalStitchSelectedModel() const { return isPersonalStitchSelectedModel_; }
    CModelFileAction* fileActionModel() const { return fileActionModel_; }
    CModelTutorialIsActive* tutorialIsActiveModel() const { return tutorialIsActiveModel_; }
    UIF::CUIFDefaultValueModel* saveStateModel() const { return saveStateModel_; }
    UICUtil::CUIModelText* patternNumberTextModel() const { return patternNumberTextModel_; }
    CDriveStartDelayer* driveStartDelayer() const { return driveStartDelayer_.get(); }
    const PCC::NodePtr& selectedEntry() const { return selectedEntry_; }
    const ParameterConstPtr& currentPatternFamily() const { return currentPatternFamily_; }
    const ParameterConstPtr& currentPatternFamilyIndex() const { return currentPatternFamilyIndex_; }
    bool isHistoryUpdatePending() const { return historyUpdatePending_; }

    // Catalogue callbacks.
    void visitEntry(const PCC::NodeConstPtr& entry) override;
    void visitFolder(const PCC::FolderConstPtr& folder) override;
    bool acceptFolder(const PCC::FolderConstPtr& folder) override;
    void onCurrentFolderChanged(const PCC::FolderConstPtr& folder) override;
    void onEntryRead(const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry) override;
    void onEntryWritten(const SDDI::WriterPtr& writer, const PCC::NodePtr& entry) override;
    void onCatalogError() override;
    void onOperationDone() override;
    void onUniqueEntryName(const std::string& name) override;
    ParameterPtr entryData(SDDI::ILogicDevice* device, const PCC::FolderConstPtr& folder,
                           const PCC::NodeConstPtr& entry) override;

    // Every announcement of the followed parameters, also a repeated one (a mode announced again
    // enters it again).
    void onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter);
    // Typed messages, on the UI thread.
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override;
    void onMsgUSSSet(const USSI::CMsgUSSSet& message) override;
    void onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) override;
    void onMsgSWCSelectPattern(const SWCI::CMsgSWCSelectPattern& message) override;
    // Bus message: a new stitch snapshot of the combination.
    void onMsgSewStitchSnapShot(const MSBI::CMsgSewStitchSnapShot& message) override;

    // The folder of a category; empty for one without.
    static std::string folderOf(int32_t category);
    // The patterns and combinations sent to the sewing controller to load, by every control of
    // the process; read from any thread.
    static uint32_t loadsSent();
    // Rebinds the control's callback from the bound catalogue to another.
    void bind(Catalog* catalog);
    Catalog* boundCatalog() const { return catalog(); }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void startChildren() override;
    void terminateChildren() override;

    // The sewing display settings the control reads.
    virtual bool productSwitch() const;
    virtual int32_t combinationThumbnailWidth() const;
    virtual int32_t combinationThumbnailHeight() const;
    // The entry of a category's folder that carries every one of the properties, none without;
    // blocks on the device.
    virtual PCC::NodePtr findInFolder(const std::string& folder, const PARI::IParameterSet& properties);
    // Whether a category's folder holds an entry with the parameter's value.
    bool folderHolds(const std::string& folder, const ParameterPtr& parameter);
    // Selects (and opens) the entry with the parameter's value anywhere in the personal device.
    virtual bool selectInPersonalTree(const ParameterPtr& parameter);

private:
    class CStates;

    void buildChart();
    void notify(UIF::CUIFModel* model);
    void applyUpperFeedFilter(const ParameterConstPtr& parameter);
    void enterSingleMode();
    void enterCombiMode();
    void pickInSingleMode(const PCC::NodePtr& entry);
    void pickInCombiMode(const PCC::NodePtr& entry);
    // Looks the family's entry of the index up in the family catalogue; empty when none.
    PCC::NodePtr findFamilyEntry(const ParameterConstPtr& family, const ParameterConstPtr& index);
    void loadSingle(const evUICSewLoadCombination& event, bool pattern);
    void sendLoad(const SDDI::ReaderPtr& reader);
    void sendInsert(const SDDI::ReaderPtr& reader);
    int32_t insertIndex();
    void insertPattern(const evUICSewLoadCombination& event, bool family, bool history);
    void replaceByFamilyVariant(const evUICSewLoadCombination& event);
    void removeSelectedPattern();
    void removeEveryPattern();
    void pickUtility(const ParameterPtr& parameter);
    void openForReading(Catalog* catalog, const PCC::NodePtr& entry);
    void storageEntered(EStorageState state, Catalog* catalog);
    void storageLeft(EStorageState state);
    void storageEvent(EStorageState state, IExfEvent& event);
    void familyFromEntry(const PCC::NodePtr& entry, bool clearWhenNone);

    ParameterConstPtr currentPatternFamily_;
    ParameterConstPtr currentPatternFamilyIndex_;
    PCC::NodePtr selectedEntry_;
    int32_t currentCategory_ = 0;
    bool combinationModified_ = false;
    bool historyUpdatePending_ = true;
    bool categoryOpened_ = false;
    // A category was opened to load one of its entries, which has not arrived yet.
    bool selectionPending_ = false;
    bool selectionEnabled_ = true;
    int32_t patternSelectionType_ = kPlainFolder;
    UICI::CUIParamAnnouncements announcements_;
    std::unique_ptr<CPatternSizeHelper> patternSizeHelper_;
    int32_t rememberedSelectionType_ = kPlainFolder;
    std::unique_ptr<CDriveStartDelayer> driveStartDelayer_;
    CModelFileAction* fileActionModel_ = nullptr;
    CModelIsCombiModified* isCombiModifiedModel_ = nullptr;
    CModelIsPersonalStitchSelected* isPersonalStitchSelectedModel_ = nullptr;
    CModelPatternSelectionType* patternSelectionTypeModel_ = nullptr;
    CModelStitchCategory* stitchCategoryModel_ = nullptr;
    CModelTutorialIsActive* tutorialIsActiveModel_ = nullptr;
    CSelectPatternByNumberCB* selectPatternByNumberCB_ = nullptr;
    CUICSewModelHistory* history_ = nullptr;
    CUICSewStitchSnapshotCombination* stitchSnapshotCombination_ = nullptr;
    std::unique_ptr<ICombination> ownCombination_;
    ICombination* combination_ = nullptr;
    std::unique_ptr<IPersonalStorage> ownStorage_;
    IPersonalStorage* storage_ = nullptr;
    UIF::CUIFDefaultValueModel* saveStateModel_ = nullptr;
    UICUtil::CUIModelText* patternNumberTextModel_ = nullptr;
    Catalog* myCombinationCatalog_ = nullptr;
    Catalog* categoryCatalog_ = nullptr;
    std::vector<ISewControlCB*> callbacks_;
    Catalog* familyCatalog_ = nullptr;
    Catalog* personalCatalog_ = nullptr;
    Catalog* usbStickCatalog_ = nullptr;
    Catalog* utilityCatalog_ = nullptr;
    // The parent folder of the last family entry picked in single and in combination mode.
    std::string lastFamilyFolderSingle_;
    std::string lastFamilyFolderCombi_;
};

// --- Models ---

class CUICSewControl::CModelPatternSelectionType : public UIF::CUIFValueModel {
public:
    explicit CModelPatternSelectionType(CUICSewControl* control);
    float minimum() override { return 0; }
    float maximum() override { return 8; }
    float value() override;
    bool isEnabled() override;
    void setValue(float x) override;

private:
    CUICSewControl* control_;
};

class CUICSewControl::CModelStitchCategory : public UIF::CUIFValueModel {
public:
    explicit CModelStitchCategory(CUICSewControl* control);
    float minimum() override { return 0; }
    float maximum() override { return 15; }
    float value() override;
    bool isEnabled() override;
    void setValue(float x) override;
    int32_t categoryBeforeOverlay() const { return beforeOverlay_; }

private:
    CUICSewControl* control_;
    int32_t beforeOverlay_ = 0;
};

class CUICSewControl::CModelIsCombiModified : public UIF::CUIFValueModel {
public:
    explicit CModelIsCombiModified(CUICSewControl* control);
    float minimum() override { return 0; }
    float maximum() override { return 1; }
    float value() override { return control_->isCombinationModified() ? 1.0f : 0.0f; }

private:
    CUICSewControl* control_;
};

class CUICSewControl::CModelIsPersonalStitchSelected : public UIF::CUIFValueModel {
public:
    explicit CModelIsPersonalStitchSelected(CUICSewControl* control);
    float minimum() override { return 0; }
    float maximum() override { return 1; }
    float value() override { return control_->isPersonalStitchSelected() ? 1.0f : 0.0f; }
    bool isEnabled() override { return value() > 0; }

private:
    CUICSewControl* control_;
};

class CUICSewControl::CModelFileAction : public UIF::CUIFValueModel {
public:
    float minimum() override { return 0; }
    float maximum() override { return 2; }
    float value() override { return static_cast<float>(action_); }
    // 0 to 2 only; truncated.
    void setValue(float x) override;
    void setAction(int32_t action);

private:
    int32_t action_ = 0;
};

class CUICSewControl::CModelTutorialIsActive : public UIF::CUIFValueModel {
public:
    float minimum() override { return 0; }
    float maximum() override { return 1; }
    float defaultValue() override { return 0; }
    float value() override { return active_ ? 1.0f : 0.0f; }
    // A positive value toggles, any other switches off.
    void setValue(float x) override;

private:
    bool active_ = false;
};

// --- Actions and callbacks ---

class CUICSewControl::CAction : public UIF::IUIFActionCB {
public:
    CAction(CUICSewControl* control, int32_t type);
    void perform(peg::PegThing* sender) override;

private:
    CUICSewControl* control_;
    int32_t type_;
};

class CUICSewControl::CActionSelectStitchCategory : public UICI::IUIAction {
public:
    CActionSelectStitchCategory(CUICSewControl* control, int32_t category);
    void performWithValue(float value) override;

private:
    CUICSewControl* control_;
    int32_t category_;
};

class CUICSewControl::CActionSelectUtilityPattern : public UICI::IUIAction {
public:
    static constexpr uint16_t kPatternType = PARI::SEW_PATTERN_TYPE;

    CActionSelectUtilityPattern(CUICSewControl* control, int32_t patternType);
    void performWithValue(float value) override;

private:
    CUICSewControl* control_;
    int32_t patternType_;
};

class CUICSewControl::CSelectPatternByNumberCB : public UICUtil::CUIModelText::ITextCB {
public:
    explicit CSelectPatternByNumberCB(CUICSewControl* control);
    void onValueAccepted(float number) override;

private:
    CUICSewControl* control_;
};

// Keeps the size variant (sibling index) of the patterns of one folder.
class CUICSewControl::CPatternSizeHelper : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr uint16_t kSiblingIndex = 562;

    void setFolder(const std::string& name);
    void onSiblingIndex(int32_t index);

    const std::string& lastFolderName() const { return lastFolderName_; }
    int32_t rememberedSiblingIndex() const { return rememberedSiblingIndex_; }
    bool sameFolder() const { return sameFolder_; }

private:
    std::string lastFolderName_;
    int32_t rememberedSiblingIndex_ = 0;
    bool sameFolder_ = false;
};

// Tells the selection-type model of a blocked selection 600 ms late, and only when it is still
// blocked then: a short hold of the upper shaft security at a drive start shows nothing.
//   stopped  -- evUICSewEscape --> started
//   started  (600 ms) -- timeout / control's onDriveStartDelayElapsed --> stopped
class CUICSewControl::CDriveStartDelayer : public OMReactive {
public:
    // Bound to the thread and started: in stopped at once.
    CDriveStartDelayer(CUICSewControl* control, OMThread* thread);
    ~CDriveStartDelayer() override;

    // Posts the start; a second start while running does not restart the delay.
    void start(OMCallSite where = OMCallSite::current());
    bool isRunning() const;

private:
    CUICSewControl* control_;
    OMStatechartOf<CDriveStartDelayer> chart_{this, "CDriveStartDelayer"};
};

}  // namespace UICSew
