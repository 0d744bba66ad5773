/*
 * Turns picks, key actions and machine messages into posted events for one statechart, which
 * decides what they mean in single mode, combination mode or a storage state. An opened entry
 * comes back through onEntryRead as a load event, and the state current by then decides whether it
 * is loaded, inserted or put in a pattern's place. The control listens to one bound catalogue at a
 * time; states that bind another give the category catalogue back on exit. Catalogues and models
 * are made in create, filled in startChildren and dropped in terminateChildren, after
 * onDeinitialize has undone the subscriptions.
 */
#include "uicsew/cuicsewcontrol.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "fatal/assertionfailed.h"
#include "msbi/cmsgsewloadandinsertcombination.h"
#include "msbi/cmsgsewloadcombinationandreplacepattern.h"
#include "msbi/cmsgsewloadnewcombination.h"
#include "msbi/cmsgsewstitchsnapshot.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/ccatalogwalker.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "uicsew/cuicsewcontrolcombination.h"
#include "uicsew/cuicsewcontrolstorage.h"
#include "uicsew/cuicsewdisplaysettings.h"
#include "uicsew/cuicsewmodelhistory.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/uicsewtrace.h"
#include "uicutil/cuistoragedevicecatalogmodels.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uif/cuifdefaultvaluemodel.h"

namespace UICSew {

namespace {

constexpr uint16_t kCombinationId = 17;
constexpr uint16_t kPatternId = PARI::SEW_PATTERN_ID;
constexpr uint16_t kCombinationMirrorHorizontal = PARI::SEW_COMBINATION_MIRROR_HORIZONTAL;
constexpr uint16_t kPatternMirrorHorizontal = PARI::SEW_PATTERN_MIRROR_HORIZONTAL;
constexpr uint16_t kPatternMirrorVertical = PARI::SEW_PATTERN_MIRROR_VERTICAL;
constexpr uint16_t kCombinationNumber = PARI::SEW_COMBINATION_NUMBER;
constexpr uint16_t kPersistentObjectId = PARI::TQX_PERSISTENT_OBJECT_ID;
constexpr uint16_t kModeIsCombination = PARI::SEW_MODE_IS_COMBINATION;
constexpr uint16_t kAllowedInCombinationMode = PARI::SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE;
constexpr uint16_t kHasSidewayMotion = PARI::SEW_PATTERN_HAS_SIDEWAY_MOTION;
constexpr uint16_t kCatalogNodeIndex = PARI::TQX_CATALOG_NODE_INDEX;
constexpr uint16_t kCombinationTitle = PARI::SEW_ELEMENT_COMB_TITLE;
constexpr uint16_t kPatternFamily = PARI::SEW_PATTERN_FAMILY;
constexpr uint16_t kPatternFamilyIndex = PARI::SEW_PATTERN_FAMILY_INDEX;
constexpr uint16_t kUpperFeedIsActivated = PARI::TQX_UPPER_FEED_IS_ACTIVATED;
constexpr uint16_t kChangePatternOffsetX = 382;
constexpr uint16_t kChangePatternOffsetY = 383;
constexpr uint16_t kSiblingIndex = 562;
constexpr int32_t kRemoveAllBox = 7;

// Reads the temporary value and folds three cases into one null: no parameter, no value, and a
// value that is itself null. Callers therefore need a single test before asBool, asLong or
// asString.
const PARI::CVariant* valueOf(const PARI::CParameter* parameter) {
    if (parameter == nullptr) return nullptr;
    const PARI::CVariant* v = parameter->getValue(PARI::CParameter::TEMP, true);
    return v != nullptr && !v->isNull() ? v : nullptr;
}

// Sets the value twice, as the parameter's own and as its temporary one, because valueOf reads the
// temporary one. The second is a clone, so the two slots do not share one variant object.
CUICSewControl::ParameterPtr withValue(uint16_t id, PARI::CVariant* value) {
    auto* parameter = new PARI::CParameter(id, value);
    parameter->setTempValue(PARI::CVariant::clone(value));
    return CUICSewControl::ParameterPtr(parameter);
}

CUICSewControl::ParameterPtr longParameter(uint16_t id, int32_t value) {
    return withValue(id, new PARI::CVariant(value));
}

CUICSewControl::ParameterPtr boolParameter(uint16_t id, bool value) { return withValue(id, new PARI::CVariant(value)); }

// Announced parameters are held const while the catalogue searches take a non-const one, so a
// clone is handed over instead of casting const away. Null stays null.
CUICSewControl::ParameterPtr copyOf(const PARI::CParameter* parameter) {
    return parameter == nullptr ? CUICSewControl::ParameterPtr()
                                : CUICSewControl::ParameterPtr(PARI::CParameter::clone(parameter));
}

// The folder of a category, a literal (the catalogue keeps the pointer); null for none.
const char* folderName(int32_t category) {
    // The two overlay categories have no case here and give null, so openCategory switches to them
    // without opening a device.
    switch (category) {
        case CUICSewControl::kPractical:
            return "Practical";
        case CUICSewControl::kDecorative:
            return "Decorative";
        case CUICSewControl::kSewAlphabets:
            return "SewAlphabets";
        case CUICSewControl::kButtonhole:
            return "Buttonhole";
        case CUICSewControl::kQuilt:
            return "Quilt";
        case CUICSewControl::kPersonal:
            return "Personal";
        case CUICSewControl::kMyCombination:
            return "MyCombination";
        case CUICSewControl::kDQP:
            return "DQP";
        case CUICSewControl::kFeedDogBalance:
            return "SrcFeedDogBalanceStitches";
        case CUICSewControl::kDurationRun:
            return "SrcDurationRunStitches";
        case CUICSewControl::kPTFeedDogBalance:
            return "PTFeedDogBalanceStitches";
        case CUICSewControl::kPTButtonhole:
            return "PTButtonhole";
        default:
            return nullptr;
    }
}

// The categories of the machine's own stitch library, whose entries carry the names a person
// knows their stitches by.
bool namedByLabel(int32_t category) {
    switch (category) {
        case CUICSewControl::kPractical:
        case CUICSewControl::kDecorative:
        case CUICSewControl::kSewAlphabets:
        case CUICSewControl::kButtonhole:
        case CUICSewControl::kQuilt:
        case CUICSewControl::kDQP:
            return true;
        default:
            return false;
    }
}

// The lengths are compared first, since std::equal reads as many characters from the second string
// as the first one has. The cast to unsigned char is needed because std::tolower is undefined for
// negative char values.
bool equalsIgnoringCase(const std::string& a, const char* b) {
    const std::string other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A null entry and an entry without a parent both give an empty name, which the last-folder
// comparisons treat as no folder seen yet.
std::string parentName(const PCC::NodePtr& entry) {
    const PCC::CCatalogFolder* parent = entry.isNull() ? nullptr : entry->getParentFolder();
    return parent != nullptr ? parent->getName() : std::string();
}

// Chart callbacks receive the reactive base. The downcast holds because these callbacks are
// installed only in the chart that a CUICSewControl builds for itself.
CUICSewControl& self(UICI::IUIReactive& o) { return static_cast<CUICSewControl&>(o); }

// Atomic, so that loadsSent can be read on another thread while sendLoad counts.
std::atomic<uint32_t> gLoadsSent{0};

}  // namespace

CUICSewControl::CUICSewControl(OMThread* thread, UICI::CUIParameters* parameters)
    : IUIReactiveAndMsgHandler(thread, "CUICSewControl", true),
      announcements_(parameters, this),
      patternSizeHelper_(std::make_unique<CPatternSizeHelper>()),
      ownStorage_(std::make_unique<CUICSewControlStorage>(this)),
      storage_(ownStorage_.get()) {
    // Drive states are wanted only between onInitialize, which attaches the receiver, and
    // onDeinitialize, so it begins detached.
    static_cast<UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver*>(this)->detachFromChannel();
    buildChart();
}

// The delayer goes first, because it holds a plain pointer to this control and its timeout calls
// back into it. After terminateChildren both pointers are already null and these lines do nothing.
CUICSewControl::~CUICSewControl() {
    driveStartDelayer_.reset();
    delete selectPatternByNumberCB_;
}

// --- Statechart ---

void CUICSewControl::buildChart() {
    using R = UICI::IUIReactive;
    // The started state holds the two modes, and the modes hold the working states. An event that
    // a leaf does not handle goes to its parent, so the switch from combiMode to singleMode works
    // from the leaves below it without being repeated there.
    auto started = state("started");
    auto singleMode = chart_.orState("singleMode", started).entry([](R& o) { self(o).enterSingleMode(); });
    auto selectPattern = chart_.leaf("selectPattern", singleMode);
    // Exit action of the states that bind another catalogue. It keeps the rule that the category
    // catalogue is bound while selectPattern or selectOrRemovePattern waits for a pick;
    // openCategory refuses to work otherwise.
    auto toCategory = [](R& o) { self(o).bind(self(o).categoryCatalog_); };
    auto selectFamilyPattern = chart_.leaf("selectFamilyPattern", singleMode).exit(toCategory);
    // Makes the leaf for one storage job, with entry and exit as a pair. The catalogue member is
    // read when the state is entered, not here: the constructor builds the chart before create has
    // made the catalogues, so a pointer captured now would be null.
    auto storage = [&](const char* name, const Chart::State& parent, EStorageState kind, bool personal) {
        return chart_.leaf(name, parent)
            .entry([kind, personal](R& o) {
                CUICSewControl& c = self(o);
                c.storageEntered(kind, personal ? c.personalCatalog_ : c.myCombinationCatalog_);
            })
            .exit([kind](R& o) { self(o).storageLeft(kind); });
    };
    auto saveSingle = storage("saveSingle", singleMode, kSaveSingle, true);
    auto savePattern = storage("savePattern", singleMode, kSavePattern, true);
    auto deleteSingle = storage("deleteSingle", singleMode, kDeleteSingle, true);

    auto combiMode = chart_.orState("combiMode", started).entry([](R& o) { self(o).enterCombiMode(); });
    auto selectOrRemovePattern = chart_.leaf("selectOrRemovePattern", combiMode);
    // Waits for the sewing controller's next snapshot after an insert, replacement or removal.
    // Picks have no transition here, so a second one cannot work with an index read from the
    // combination as it was before the change.
    auto waitCombinationChanged = chart_.leaf("waitCombinationChanged", combiMode).timeout(kCombinationTimeoutMs);
    auto selectUtilityPattern = chart_.leaf("selectUtilityPattern", combiMode).exit(toCategory);
    auto selectFamilyInCombi = chart_.leaf("combiMode_selectFamilyPattern", combiMode).exit(toCategory);
    auto saveCombi = storage("saveCombi", combiMode, kSaveCombi, false);
    auto insertFamilyPattern = chart_.leaf("insertFamilyPattern", combiMode).exit(toCategory);
    auto deleteCombi = storage("deleteCombi", combiMode, kDeleteCombi, false);
    // Entry shows the stored combinations and presets the file action, 1 for a modified
    // combination and 0 for an unmodified one. Moves between the substates stay inside this state,
    // so the catalogue remains bound and the user's file action is not preset again.
    auto loadOrOverwriteDelete = chart_.orState("loadOrOverwriteDelete", combiMode)
                                     .entry([](R& o) {
                                         CUICSewControl& c = self(o);
                                         c.bind(c.myCombinationCatalog_);
                                         if (c.fileActionModel_ != nullptr)
                                             c.fileActionModel_->setValue(c.combinationModified_ ? 1.0f : 0.0f);
                                     })
                                     .exit(toCategory);
    auto loadNewCombination = chart_.orState("loadNewCombination", loadOrOverwriteDelete);
    auto loadSave = chart_.leaf("loadSave", loadNewCombination);
    auto deleteCombination = chart_.leaf("deleteCombination", loadNewCombination);
    auto overwriteCombination = chart_.leaf("overwriteCombination", loadOrOverwriteDelete);
    auto emptyCombination = chart_.leaf("emptyCombination", loadOrOverwriteDelete);

    // The mode the machine is in when the control starts.
    started.entry([single = singleMode.get(), combi = combiMode.get()](R& o) {
        // Without a known mode parameter isCombinationMode answers false, so the control then
        // starts in singleMode.
        Chart::State(&o, self(o).isCombinationMode() ? combi : single).initial();
    });

    // Gives an event to the storage handler together with the job it belongs to. There is no
    // target state: the handler's work leaves the chart where it is until another event moves it.
    auto handOver = [&](const Chart::State& source, int16_t id, EStorageState kind) {
        chart_.on(id, source).action([kind](R& o, IExfEvent& e) { self(o).storageEvent(kind, e); });
    };
    auto openPicked = [](R& o, evUICSewSelectCatalogEntry& e) { self(o).openEntry(e.entry); };
    // The family catalogue has to be bound before the entry is opened, because the entry's content
    // comes back through the bound catalogue's callback. The state entered next gives the category
    // catalogue back on exit.
    auto bindFamilyAndOpen = [](R& o, PCC::NodePtr& entry) {
        CUICSewControl& c = self(o);
        c.bind(c.familyCatalog_);
        c.openEntry(entry);
    };

    // singleMode
    chart_.on<evUICSewCombiMode>(singleMode).to(combiMode);
    chart_.on<evUICSewSelectCatalogEntry>(selectPattern).action([](R& o, evUICSewSelectCatalogEntry& e) {
        self(o).pickInSingleMode(e.entry);
    });
    chart_.on<evUICSewLoadCombination>(selectPattern).action([](R& o, evUICSewLoadCombination& e) {
        self(o).loadSingle(e, true);
    });
    chart_.on<evUICSewAddPatternToHistory>(selectPattern).action([](R& o) {
        CUICSewControl& c = self(o);
        if (c.history_ != nullptr) c.history_->addEntry(c.selectedEntry_);
        // Cleared even when there is no history; otherwise onMsgUMSDriveState would post this
        // event again at each state 0.
        c.historyUpdatePending_ = false;
    });
    handOver(selectPattern, evUICSewRemovePatternFromPersonalProgram_id, kSelectPattern);
    chart_.on<evUICSewSelectFamilyEntry>(selectPattern)
        .action([bindFamilyAndOpen](R& o, evUICSewSelectFamilyEntry& e) { bindFamilyAndOpen(o, e.entry); })
        .to(selectFamilyPattern);
    chart_.on<evUICSewBeginSave>(selectPattern).to(saveSingle);
    chart_.on<evUICSewAddPatternToPersonalProgram>(selectPattern).to(savePattern);
    chart_.on<evUICSewBeginDelete>(selectPattern).to(deleteSingle);
    // The load that ends a family pick. It passes false because pickInSingleMode has already
    // recorded the picked entry, and the entry arriving here is the family's variant, which must
    // not replace it as the selection.
    chart_.on<evUICSewLoadCombination>(selectFamilyPattern)
        .action([](R& o, evUICSewLoadCombination& e) { self(o).loadSingle(e, false); })
        .to(selectPattern);
    // Without this transition a variant that cannot be read would leave the chart here with the
    // family catalogue still bound.
    chart_.on<evUICSewError>(selectFamilyPattern).to(selectPattern);

    chart_.on<evUICSewEscape>(saveSingle).to(selectPattern);
    for (int16_t id :
         {evUICSewSelectCatalogEntry_id, evUICSewSave_id, evUICSewUniqueEntryName_id, evUICSewSaveCombination_id})
        handOver(saveSingle, id, kSaveSingle);
    // The job is over once the handler has had the written entry, so the state is left at once. In
    // saveSingle the same event leaves the state open, and an escape ends it.
    chart_.on<evUICSewSaveCombination>(savePattern)
        .action([](R& o, IExfEvent& e) { self(o).storageEvent(kSavePattern, e); })
        .to(selectPattern);
    chart_.on<evUICSewError>(savePattern).to(selectPattern);
    handOver(savePattern, evUICSewUniqueEntryName_id, kSavePattern);
    chart_.on<evUICSewEscape>(deleteSingle).to(selectPattern);
    handOver(deleteSingle, evUICSewSelectCatalogEntry_id, kDeleteSingle);

    // combiMode
    chart_.on<evUICSewSingleMode>(combiMode)
        .action([](R& o) {
            CUICSewControl& c = self(o);
            // A control that started in combination mode can reach single mode before a category
            // was opened by default. The practical stitches are opened then.
            if (!c.categoryOpened_) c.openDefaultCategory(kPractical, false);
        })
        .to(singleMode);
    chart_.on<evUICSewSelectCatalogEntry>(selectOrRemovePattern).action([](R& o, evUICSewSelectCatalogEntry& e) {
        self(o).pickInCombiMode(e.entry);
    });
    chart_.on<evUICSewLoadCombination>(selectOrRemovePattern)
        .action([](R& o, evUICSewLoadCombination& e) { self(o).insertPattern(e, true, true); })
        .to(waitCombinationChanged);
    chart_.on<evUICSewRemovePattern>(selectOrRemovePattern)
        .action([](R& o) { self(o).removeSelectedPattern(); })
        .to(waitCombinationChanged);
    // Has no target, unlike the removal of one pattern: the question may be declined, and then no
    // changed combination would follow to end a wait.
    chart_.on<evUICSewRemoveAllPatterns>(selectOrRemovePattern).action([](R& o) { self(o).removeEveryPattern(); });
    chart_.on<evUICSewSelectUtilityEntry>(selectOrRemovePattern)
        .action([](R& o, evUICSewSelectUtilityEntry& e) { self(o).pickUtility(e.parameter); })
        .to(selectUtilityPattern);
    chart_.on<evUICSewSelectFamilyEntry>(selectOrRemovePattern)
        .action([bindFamilyAndOpen](R& o, evUICSewSelectFamilyEntry& e) { bindFamilyAndOpen(o, e.entry); })
        .to(selectFamilyInCombi);
    chart_.on<evUICSewInsertFamilyEntry>(selectOrRemovePattern)
        .action([bindFamilyAndOpen](R& o, evUICSewInsertFamilyEntry& e) { bindFamilyAndOpen(o, e.entry); })
        .to(insertFamilyPattern);
    chart_.on<evUICSewBeginSave>(selectOrRemovePattern).to(saveCombi);
    chart_.on<evUICSewBeginDelete>(selectOrRemovePattern).to(deleteCombi);
    chart_.on<evUICSewModeLoadNewCombination>(selectOrRemovePattern).to(loadOrOverwriteDelete);
    chart_.on<evUICSewModeOverwriteCombination>(selectOrRemovePattern).to(overwriteCombination);
    chart_.on<evUICSewModeDeleteCombination>(selectOrRemovePattern).to(emptyCombination);

    chart_.on<evUICSewCombinationChanged>(waitCombinationChanged).to(selectOrRemovePattern);
    // Some requests bring no snapshot, for example an insert refused because the combination is
    // full, or one made while there is no message bus. The timeout brings the chart back to
    // picking in those cases.
    chart_.onTimeout(waitCombinationChanged).to(selectOrRemovePattern);

    // A utility pattern is inserted without becoming the current family and without taking history
    // values; a pick from the categories does both.
    chart_.on<evUICSewLoadCombination>(selectUtilityPattern)
        .action([](R& o, evUICSewLoadCombination& e) { self(o).insertPattern(e, false, false); })
        .to(waitCombinationChanged);
    chart_.on<evUICSewError>(selectUtilityPattern).to(selectOrRemovePattern);
    chart_.on<evUICSewLoadCombination>(selectFamilyInCombi)
        .action([](R& o, evUICSewLoadCombination& e) { self(o).replaceByFamilyVariant(e); })
        .to(waitCombinationChanged);
    chart_.on<evUICSewError>(selectFamilyInCombi).to(selectOrRemovePattern);
    chart_.on<evUICSewLoadCombination>(insertFamilyPattern)
        .action([](R& o, evUICSewLoadCombination& e) {
            CUICSewControl& c = self(o);
            if (!c.canInsertPattern()) return;
            c.setCombinationModified(true);
            c.familyFromEntry(e.entry, true);
            c.sendInsert(e.reader);
        })
        .to(waitCombinationChanged);
    chart_.on<evUICSewError>(insertFamilyPattern).to(selectOrRemovePattern);

    chart_.on<evUICSewEscape>(saveCombi).to(selectOrRemovePattern);
    for (int16_t id :
         {evUICSewSelectCatalogEntry_id, evUICSewSave_id, evUICSewUniqueEntryName_id, evUICSewSaveCombination_id})
        handOver(saveCombi, id, kSaveCombi);
    chart_.on<evUICSewEscape>(deleteCombi).to(selectOrRemovePattern);
    handOver(deleteCombi, evUICSewSelectCatalogEntry_id, kDeleteCombi);

    // loadOrOverwriteDelete
    chart_.on<evUICSewEscape>(loadOrOverwriteDelete).to(selectOrRemovePattern);
    chart_.on<evUICSewError>(loadOrOverwriteDelete).to(selectOrRemovePattern);
    // In this substate a pick means deletion and goes to the storage handler. In loadSave the same
    // event is left to the parent state, which opens the picked combination for loading.
    chart_.on<evUICSewSelectCatalogEntry>(deleteCombination).action([](R& o, IExfEvent& e) {
        self(o).storageEvent(kDeleteCombination, e);
    });
    chart_.on<evUICSewModeLoadNewCombination>(deleteCombination).to(loadSave);
    chart_.on<evUICSewRemovePatternFromPersonalProgram>(loadSave).to(deleteCombination);
    chart_.on<evUICSewSelectCatalogEntry>(loadNewCombination).action(openPicked);
    chart_.on<evUICSewLoadCombination>(loadNewCombination).action([](R& o, evUICSewLoadCombination& e) {
        CUICSewControl& c = self(o);
        c.setCombinationModified(false);
        c.sendLoad(e.reader);
        // The state is left through a posted escape, which the parent state handles. Its exit
        // action then binds the category catalogue again.
        c.escape();
    });
    chart_.on<evUICSewModeOverwriteCombination>(loadNewCombination).to(overwriteCombination);
    chart_.on<evUICSewModeDeleteCombination>(loadNewCombination).to(emptyCombination);
    for (int16_t id : {evUICSewUniqueEntryName_id, evUICSewSaveCombination_id, evUICSewAddPatternToPersonalProgram_id})
        handOver(loadNewCombination, id, kLoadNewCombination);
    chart_.on<evUICSewModeLoadNewCombination>(overwriteCombination).to(loadNewCombination);
    chart_.on<evUICSewModeDeleteCombination>(overwriteCombination).to(emptyCombination);
    // Picking a combination here names the one to overwrite, so the event goes to the storage
    // handler and nothing is opened for loading.
    for (int16_t id : {evUICSewSelectCatalogEntry_id, evUICSewAddPatternToPersonalProgram_id,
                       evUICSewUniqueEntryName_id, evUICSewSaveCombination_id})
        handOver(overwriteCombination, id, kOverwriteCombination);
    chart_.on<evUICSewModeOverwriteCombination>(emptyCombination).to(overwriteCombination);
    chart_.on<evUICSewModeLoadNewCombination>(emptyCombination).to(loadNewCombination);
    handOver(emptyCombination, evUICSewSelectCatalogEntry_id, kEmptyCombination);
}

// --- Life cycle ---

bool CUICSewControl::create() {
    // The container keeps the catalogues and takes them through their life cycle; the members are
    // shortcuts, set to null in terminateChildren.
    auto catalog = [this]() {
        auto* made = new Catalog(nullptr);
        container().add(made);
        return made;
    };
    categoryCatalog_ = catalog();
    categoryCatalog_->setFolderTextProperty(-1);
    usbStickCatalog_ = catalog();
    personalCatalog_ = catalog();
    myCombinationCatalog_ = catalog();
    familyCatalog_ = catalog();
    utilityCatalog_ = catalog();
    // The picture and model of the combination; it follows the sewing controller's snapshots.
    stitchSnapshotCombination_ = new CUICSewStitchSnapshotCombination(nullptr, &announcements_.parameters());
    container().add(stitchSnapshotCombination_);
    // A combination given beforehand is kept. Otherwise the control makes its own on top of the
    // snapshot object, which is why that object comes first.
    if (combination_ == nullptr) {
        ownCombination_ = std::make_unique<CUICSewControlCombination>(stitchSnapshotCombination_);
        combination_ = ownCombination_.get();
    }
    // For models that are not things of the container. The reference taken here is the one
    // terminateChildren releases, so a model added with hold also needs its drop there.
    auto hold = [](auto* model) {
        model->retain();
        return model;
    };
    patternSelectionTypeModel_ = hold(new CModelPatternSelectionType(this));
    stitchCategoryModel_ = hold(new CModelStitchCategory(this));
    isCombiModifiedModel_ = hold(new CModelIsCombiModified(this));
    isPersonalStitchSelectedModel_ = hold(new CModelIsPersonalStitchSelected(this));
    fileActionModel_ = hold(new CModelFileAction());
    patternNumberTextModel_ = new UICUtil::CUIModelText();
    container().add(patternNumberTextModel_);
    selectPatternByNumberCB_ = new CSelectPatternByNumberCB(this);
    history_ = hold(new CUICSewModelHistory(this));
    tutorialIsActiveModel_ = hold(new CModelTutorialIsActive());
    saveStateModel_ = hold(new UIF::CUIFDefaultValueModel());
    saveStateModel_->setMinimum(0);
    saveStateModel_->setMaximum(2);
    saveStateModel_->setValue(0);
    // Comes last, so that the catalogues, the snapshot and the text model added above are created
    // along with the container.
    return container().create();
}

void CUICSewControl::onInitialize(UICI::CUIConfirmationTokenRef token) {
    enable(MSBI::CMsgSewStitchSnapShot::TYPE, true);
    auto* drive = static_cast<UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver*>(this);
    drive->attachToChannel(&UMSI::CMsgUMSDriveState::channel());
    for (uint16_t id : {kCombinationId, kModeIsCombination, kPatternFamily, kPatternFamilyIndex, kSiblingIndex,
                        kUpperFeedIsActivated})
        announcements_.follow(id);
    // The upper feed may already be active when the control starts, so the value in force is
    // applied now instead of at its next change.
    const ParameterConstPtr upperFeed = PARI::CMsgPARParameterChanged::getCurrentParameter(kUpperFeedIsActivated);
    if (!upperFeed.isNull()) applyUpperFeedFilter(upperFeed);
    using Requested = PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver;
    // These are requests for a change, as opposed to the announced values followed above. They
    // reach onMsgPARChangeParameter, which looks up the family variant, marks a combination as
    // modified or notes that the history is due.
    for (uint16_t id : {kPatternFamilyIndex, kPatternMirrorHorizontal, kPatternMirrorVertical,
                        kCombinationMirrorHorizontal, kChangePatternOffsetX, kChangePatternOffsetY})
        Requested::subscribe(id);
    for (int32_t id : CUICSewModelHistory::historyParameterIds()) Requested::subscribe(id);
    if (categoryCatalog_ != nullptr) categoryCatalog_->setCallback(this);
    if (patternNumberTextModel_ != nullptr) patternNumberTextModel_->addCallback(selectPatternByNumberCB_);
    container().initialize(token);
}

void CUICSewControl::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    static_cast<UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver*>(this)->detachFromChannel();
    announcements_.leaveAll();
    PARI::CMsgPARChangeParameter::channel().unsubscribeAll(
        static_cast<PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver*>(this));
    // Forgets the pick and the opened category. Without this, openDefaultCategory would take the
    // next start for one with a pattern already chosen and would not open its first entry.
    selectedEntry_ = PCC::NodePtr();
    selectionPending_ = false;
    categoryOpened_ = false;
    currentCategory_ = 0;
    // Lets the category catalogue go only if it still reports to this control. The next line
    // covers another catalogue that is bound, such as the personal one when the end comes in a
    // storage state.
    if (categoryCatalog_ != nullptr && categoryCatalog_->callback() == this) categoryCatalog_->setCallback(nullptr);
    if (catalog() != nullptr) catalog()->setCallback(nullptr);
    if (patternNumberTextModel_ != nullptr) patternNumberTextModel_->removeCallback(selectPatternByNumberCB_);
    container().deinitialize(token);
}

void CUICSewControl::startChildren() {
    container().start();
    if (personalCatalog_ != nullptr) {
        // The product switch chooses the sort key. openCategory applies the same settings when the
        // category catalogue shows these stitches, so a change here has to be made there too, or
        // the two listings differ in order.
        if (productSwitch())
            personalCatalog_->setSortOrder(kCatalogNodeIndex, false);
        else
            personalCatalog_->setSortOrder(kCombinationNumber, true);
        personalCatalog_->setFolderTextProperty(kPatternId);
        personalCatalog_->setEntryTextProperty(kCombinationTitle);
        personalCatalog_->setNameWhenUnlabelled(true);
        personalCatalog_->openDevice("Personal", ParameterPtr(), true);
    }
    if (myCombinationCatalog_ != nullptr) {
        myCombinationCatalog_->setSortOrder(kCatalogNodeIndex, !productSwitch());
        myCombinationCatalog_->openDevice("MyCombination", ParameterPtr(), true);
    }
    // These two are opened once and kept: findFamilyEntry looks for its folder under the first
    // one's root, and pickUtility selects in the second.
    if (familyCatalog_ != nullptr) familyCatalog_->openDevice("PatternFamilies", ParameterPtr(), true);
    if (utilityCatalog_ != nullptr) utilityCatalog_->openDevice("Utility", ParameterPtr(), true);
}

void CUICSewControl::terminateChildren() {
    auto drop = [](auto*& model) {
        if (model != nullptr) model->release();
        model = nullptr;
    };
    drop(patternSelectionTypeModel_);
    drop(stitchCategoryModel_);
    drop(isCombiModifiedModel_);
    drop(isPersonalStitchSelectedModel_);
    drop(fileActionModel_);
    drop(history_);
    drop(tutorialIsActiveModel_);
    drop(saveStateModel_);
    // The text model still knew this callback until onDeinitialize removed it, so that step has to
    // come before this one.
    delete selectPatternByNumberCB_;
    selectPatternByNumberCB_ = nullptr;
    driveStartDelayer_.reset();
    // The bound catalogue stops reporting here while it still exists; after the container's
    // terminate its pointer is not used again, only cleared.
    if (catalog() != nullptr) catalog()->setCallback(nullptr);
    container().terminate();
    // The snapshot ends on its own once terminated.
    if (combination_ == ownCombination_.get()) combination_ = nullptr;
    ownCombination_.reset();
    stitchSnapshotCombination_ = nullptr;
    categoryCatalog_ = personalCatalog_ = myCombinationCatalog_ = nullptr;
    familyCatalog_ = usbStickCatalog_ = utilityCatalog_ = nullptr;
    patternNumberTextModel_ = nullptr;
}

// --- Settings read ---

bool CUICSewControl::productSwitch() const { return CUICSewDisplaySettings::productSwitch(); }

int32_t CUICSewControl::combinationThumbnailWidth() const {
    return CUICSewDisplaySettings::combinationThumbnailSize().width;
}

int32_t CUICSewControl::combinationThumbnailHeight() const {
    return CUICSewDisplaySettings::combinationThumbnailSize().height;
}

// Builds a catalogue just for this search, so those on the screen keep their folder and selection.
// A folder without a root gives null, the same as a search without a match.
PCC::NodePtr CUICSewControl::findInFolder(const std::string& folder, const PARI::IParameterSet& properties) {
    SDDI::CSynchronousStorageDeviceCatalog catalog(folder);
    const PCC::FolderPtr& root = catalog.getRootFolder();
    return root.isNull() ? PCC::NodePtr() : catalog.findNodeByProperties(root, &properties);
}

bool CUICSewControl::folderHolds(const std::string& folder, const ParameterPtr& parameter) {
    PARI::CReadParamSet one;
    one.addParameter(parameter);
    return !findInFolder(folder, one).isNull();
}

bool CUICSewControl::selectInPersonalTree(const ParameterPtr& parameter) {
    return personalCatalog_ != nullptr && UICUtil::raw(personalCatalog_->selectNodeByProperty(parameter, false));
}

// --- Operations ---

std::string CUICSewControl::folderOf(int32_t category) {
    const char* name = folderName(category);
    return name != nullptr ? name : "";
}

// Makes the target the one catalogue that reports to this control. The old one loses the callback
// before the new one gets it, so two never report at once. A null target leaves none bound.
void CUICSewControl::bind(Catalog* target) {
    Catalog* bound = catalog();
    if (bound == target) return;
    if (bound != nullptr) bound->setCallback(nullptr);
    if (target != nullptr) target->setCallback(this);
}

void CUICSewControl::notify(UIF::CUIFModel* model) {
    if (model != nullptr) model->notifyObservers();
}

// Returns the category that was current before the call, which the stitch category model keeps for
// its way back from the overlay. While a family, utility or storage state has another catalogue
// bound, nothing is opened and the current category stays.
int32_t CUICSewControl::openCategory(int32_t category, const ParameterPtr& selector, bool visit) {
    const int32_t before = currentCategory_;
    if (categoryCatalog_ == nullptr || catalog() != categoryCatalog_) return before;
    // Set before the device is opened, because onCurrentFolderChanged reads it to tell the
    // alphabets from a plain folder.
    currentCategory_ = category;
    // One catalogue object serves all categories. The settings that an earlier category left
    // behind, such as the personal one's folder text, are put back first and then adapted to the
    // new one.
    categoryCatalog_->setSortOrder(kCatalogNodeIndex, true);
    categoryCatalog_->setSortOrder(-1, true);
    categoryCatalog_->setFolderTextProperty(-1);
    // The stitches of the machine's own categories carry their names; a stored pattern reads the
    // name of the stitch it was stored from, else its file name, as its questions name it; elsewhere
    // a tile reads its file name.
    const bool personal = category == kPersonal;
    categoryCatalog_->setEntryTextProperty(namedByLabel(category) || personal ? kCombinationTitle
                                                                              : Catalog::kNodeNameId);
    categoryCatalog_->setNameWhenUnlabelled(personal);
    if (category == kPersonal) {
        categoryCatalog_->setFolderTextProperty(kPatternId);
        if (productSwitch())
            categoryCatalog_->setSortOrder(kCatalogNodeIndex, false);
        else
            categoryCatalog_->setSortOrder(kCombinationNumber, true);
    } else if (category == kMyCombination) {
        categoryCatalog_->setSortOrder(kCatalogNodeIndex, !productSwitch());
    } else if (category == kCategoryOverlay) {
        setPatternSelectionType(kCategoryOverlayType);
    }
    const char* folder = folderName(category);
    if (folder != nullptr) {
        categoryCatalog_->openDevice(folder, selector, visit);
        // A pick is now on its way and counts as pending until pickInSingleMode or loadSingle
        // takes it. Until then openDefaultCategory does not load its own first entry over it.
        if (visit && !selector.isNull()) selectionPending_ = true;
    }
    notify(stitchCategoryModel_);
    return before;
}

void CUICSewControl::openDefaultCategory(int32_t category, bool force) {
    // A repeated call for the category already shown does nothing, even with force set.
    if (categoryOpened_ && category == currentCategory_) return;
    categoryOpened_ = true;
    if (isCombinationMode()) {
        // In combination mode the category is merely shown, without selector or visit: a visited
        // entry would pass through pickInCombiMode and be inserted into the combination.
        if (currentCategory_ == 0) openCategory(category, ParameterPtr(), false);
        return;
    }
    // A pattern on its way (a number chosen before the screen showed) is not replaced.
    if ((selectedEntry_.isNull() && !selectionPending_) || force)
        openCategory(category, longParameter(kCatalogNodeIndex, 1), true);
}

bool CUICSewControl::selectPatternByNumber(int32_t number) {
    const ParameterPtr selector = longParameter(kCombinationNumber, number);
    // The first of the four folders that holds the number wins. This call does not load the
    // pattern itself: the visit leads to a posted pick, and the load follows from that.
    for (int32_t category : {kPractical, kButtonhole, kQuilt, kDecorative}) {
        if (!folderHolds(folderName(category), selector)) continue;
        openCategory(category, selector, true);
        if (patternNumberTextModel_ != nullptr) patternNumberTextModel_->setText(nullptr);
        return true;
    }
    if (patternNumberTextModel_ != nullptr) {
        patternNumberTextModel_->setText("???");
        // The question marks stay readable until the next input, which replaces them instead of
        // being added behind them.
        patternNumberTextModel_->setReplaceOnInput();
    }
    return false;
}

bool CUICSewControl::selectEntryInCategories(const ParameterPtr& identifier, bool visit) {
    if (identifier.isNull()) return false;
    int32_t found = 0;
    // The identifier may be a persistent id or a pattern family. Several folders can match a
    // family, so the order decides: these four, then the personal stitches, then the alphabets.
    // Zero stands for not found, as no category is opened for it.
    for (int32_t category : {kPractical, kButtonhole, kQuilt, kDecorative}) {
        if (folderHolds(folderName(category), identifier)) {
            found = category;
            break;
        }
    }
    if (found == 0 && selectInPersonalTree(identifier)) found = kPersonal;
    if (found == 0 && folderHolds(folderName(kSewAlphabets), identifier)) found = kSewAlphabets;
    if (found == 0) return false;
    openCategory(found, identifier, visit);
    return true;
}

PCC::NodePtr CUICSewControl::findEntryInCategories(const PARI::IParameterSet& properties) {
    // A set without properties names nothing to look for and gives null without a search.
    if (properties.getSize() == 0) return {};
    for (int32_t category : {kPractical, kButtonhole, kQuilt, kDecorative}) {
        PCC::NodePtr found = findInFolder(folderName(category), properties);
        if (!found.isNull()) return found;
    }
    // The personal stitches are searched in the tree that is already open, the folders before and
    // after it through a catalogue made for the search.
    if (personalCatalog_ != nullptr) {
        if (const PCC::CCatalogFolder* root = UICUtil::raw(personalCatalog_->rootFolder())) {
            PCC::CCatalogWalker walker;
            PCC::NodePtr found = walker.findByProperties(PCC::NodeConstPtr(root), &properties);
            if (!found.isNull()) return found;
        }
    }
    return findInFolder(folderName(kSewAlphabets), properties);
}

void CUICSewControl::setPatternSelectionType(int32_t type) {
    const int32_t before = patternSelectionType_;
    // Choosing the category overlay while it is shown closes it, unless the product switch is on;
    // then the request changes nothing and the next line returns.
    if (type == kCategoryOverlayType && patternSelectionType_ == kCategoryOverlayType && !productSwitch())
        type = kReturnToRemembered;
    if (type == patternSelectionType_) return;
    // Leaves the overlay for the remembered type. Example: from kPlainFolder the category overlay
    // is opened, so kPlainFolder is remembered. If a folder reporting kAlphabets is opened beneath
    // it, the overlay stays and kAlphabets is remembered instead; returning then shows kAlphabets.
    if (type == kReturnToRemembered) {
        patternSelectionType_ = rememberedSelectionType_;
    } else if (patternSelectionType_ == kCategoryOverlayType || patternSelectionType_ == kUtilityOverlayType) {
        // An overlay stays on top. A type set meanwhile is kept for the return, and since the
        // shown type does not change, the observers are not told.
        rememberedSelectionType_ = type;
    } else if (type == kCategoryOverlayType) {
        rememberedSelectionType_ = patternSelectionType_;
        patternSelectionType_ = kCategoryOverlayType;
    } else {
        patternSelectionType_ = type;
    }
    if (patternSelectionType_ != before) notify(patternSelectionTypeModel_);
}

bool CUICSewControl::isCombinationMode() const {
    // An unknown or null mode counts as single mode.
    const ParameterConstPtr mode = PARI::CMsgPARParameterChanged::getCurrentParameter(kModeIsCombination);
    const PARI::CVariant* v = valueOf(UICUtil::raw(mode));
    return v != nullptr && v->asBool();
}

// Compares by persistent id, so it does not matter from which list the pattern was picked. An
// entry without that id cannot be recognised and counts as not personal.
bool CUICSewControl::isPersonalStitchSelected() {
    if (selectedEntry_.isNull() || personalCatalog_ == nullptr) return false;
    const ParameterPtr id = selectedEntry_->getProperty(kPersistentObjectId);
    if (id.isNull()) return false;
    return UICUtil::raw(personalCatalog_->selectEntryByProperty(id, false)) != nullptr;
}

void CUICSewControl::setCombinationModified(bool modified) {
    if (modified == combinationModified_) return;
    combinationModified_ = modified;
    notify(isCombiModifiedModel_);
    // Setting the flag also moves the file action to 1; clearing it leaves the file action as it
    // is.
    if (modified && fileActionModel_ != nullptr) fileActionModel_->setAction(1);
}

bool CUICSewControl::canInsertPattern() {
    // The limit is met one below the constant: with a limit of 20, inserting stops once maximum()
    // has reached 19. Without a combination object nothing is counted and inserting is allowed.
    return combination_ == nullptr || combination_->maximum() < kMaxCombinationPatterns - 1;
}

void CUICSewControl::applyPatternFilter(const ParameterPtr& parameter) {
    // The categories, the personal stitches and the history get the same condition, so a pattern
    // barred in one of these lists is barred in the others.
    if (categoryCatalog_ != nullptr) categoryCatalog_->setEnablingCondition(parameter);
    if (personalCatalog_ != nullptr) personalCatalog_->setEnablingCondition(parameter);
    if (history_ != nullptr) history_->updateFilter(parameter);
}

void CUICSewControl::registerCallback(ISewControlCB* callback, bool add) {
    // Null and repeated registrations are ignored, so a callback is told once per event and one
    // removal is enough. The list holds plain pointers: a callback has to be removed before it
    // goes.
    if (callback == nullptr) return;
    if (!add) {
        std::erase(callbacks_, callback);
        return;
    }
    if (std::find(callbacks_.begin(), callbacks_.end(), callback) == callbacks_.end()) callbacks_.push_back(callback);
}

void CUICSewControl::setMaxHistoryStitches(int32_t count) {
    if (history_ != nullptr) history_->setCapacity(count);
}

void CUICSewControl::performAction(int32_t type) {
    // Types 4 and 6 both post an escape, and a type outside 1 to 6 is ignored.
    switch (type) {
        case 1:
            OMReactive::post(new evUICSewBeginSave());
            break;
        case 2:
            OMReactive::post(new evUICSewSave());
            break;
        case 3:
            OMReactive::post(new evUICSewRemovePattern());
            break;
        case 4:
        case 6:
            OMReactive::post(new evUICSewEscape());
            break;
        case 5:
            OMReactive::post(new evUICSewBeginDelete());
            break;
        default:
            break;
    }
}

void CUICSewControl::addPatternToPersonalProgram() {
    Catalog* bound = catalog();
    UIF::CUIFValueModel* space = bound != nullptr ? bound->freeSpaceModel() : nullptr;
    // A selected free space model stands for no room left. That is reported at once and the event
    // is not posted, so savePattern is not entered.
    if (space != nullptr && space->isSelected()) {
        if (storage_ != nullptr) storage_->reportNoSpace(*this);
        return;
    }
    OMReactive::post(new evUICSewAddPatternToPersonalProgram());
}

// This request and those below only post an event. The state that is current when the event is
// taken decides what it does, and a state with no transition for it ignores it.
void CUICSewControl::escape() { OMReactive::post(new evUICSewEscape()); }

void CUICSewControl::addPatternToHistory() { OMReactive::post(new evUICSewAddPatternToHistory()); }

void CUICSewControl::modeDeleteCombination() { OMReactive::post(new evUICSewModeDeleteCombination()); }

void CUICSewControl::modeLoadNewCombination() { OMReactive::post(new evUICSewModeLoadNewCombination()); }

void CUICSewControl::modeOverwriteCombination() { OMReactive::post(new evUICSewModeOverwriteCombination()); }

void CUICSewControl::removeAllPatterns() { OMReactive::post(new evUICSewRemoveAllPatterns()); }

void CUICSewControl::removePattern() { OMReactive::post(new evUICSewRemovePattern()); }

void CUICSewControl::removePatternFromPersonalProgram() {
    OMReactive::post(new evUICSewRemovePatternFromPersonalProgram());
}

void CUICSewControl::selectUtilityEntry(const ParameterPtr& parameter) {
    OMReactive::post(new evUICSewSelectUtilityEntry(parameter));
}

void CUICSewControl::onDriveStartDelayElapsed() {
    // Tells the observers only if the block still stands. If the security was lifted before the
    // delay ended, onMsgUSSSet has already told them.
    if (!selectionEnabled_) notify(patternSelectionTypeModel_);
}

CUICSewControl::CAction* CUICSewControl::createAction(int32_t type) { return new CAction(this, type); }

CUICSewControl::CActionSelectStitchCategory* CUICSewControl::createCategoryAction(int32_t category) {
    return new CActionSelectStitchCategory(this, category);
}

CUICSewControl::CActionSelectUtilityPattern* CUICSewControl::createUtilityAction(int32_t patternType) {
    return new CActionSelectUtilityPattern(this, patternType);
}

// --- Catalogue callbacks ---

void CUICSewControl::visitEntry(const PCC::NodeConstPtr& entry) {
    // The catalogue reports const nodes while the chart's events carry non-const ones, hence the
    // cast.
    OMReactive::post(new evUICSewSelectCatalogEntry(PCC::NodePtr(const_cast<PCC::CCatalogNode*>(UICUtil::raw(entry)))));
}

void CUICSewControl::visitFolder(const PCC::FolderConstPtr& folder) {
    if (catalog() != nullptr) catalog()->requestFolder(folder);
    // The personal stitches can be shown through the category catalogue. The personal catalogue
    // then follows into the same folder, so a storage state that binds it begins where the user
    // is.
    if (currentCategory_ == kPersonal && personalCatalog_ != nullptr && catalog() != personalCatalog_)
        personalCatalog_->requestFolder(folder);
}

bool CUICSewControl::acceptFolder(const PCC::FolderConstPtr&) { return true; }

void CUICSewControl::onCurrentFolderChanged(const PCC::FolderConstPtr& folder) {
    const PCC::CCatalogFolder* listed = UICUtil::raw(folder);
    if (listed == nullptr || catalog() != categoryCatalog_) return;
    // One subfolder is enough to make this a folder of folders, even if entries stand next to it.
    // That test comes before the ones on category and name.
    bool holdsFolders = false;
    std::vector<PCC::NodeConstPtr> children;
    listed->getChildren(-1, true, children);
    for (const PCC::NodeConstPtr& child : children) holdsFolders = holdsFolders || !child->isEntry();
    if (holdsFolders)
        setPatternSelectionType(kFolderOfFolders);
    else if (currentCategory_ == kSewAlphabets)
        setPatternSelectionType(kAlphabets);
    else if (equalsIgnoringCase(listed->getName(), "23_BannerStitches") ||
             equalsIgnoringCase(listed->getName(), "23_BannerStitches large"))
        setPatternSelectionType(kBannerStitches);
    else
        setPatternSelectionType(kPlainFolder);
    // In single mode the pattern in use is marked again in the folder just opened, first by its
    // persistent id and, if that finds nothing, by its family. Combination mode has no single
    // selected entry to mark.
    if (isCombinationMode() || selectedEntry_.isNull()) return;
    const ParameterPtr id = selectedEntry_->getProperty(kPersistentObjectId);
    if (!id.isNull() && UICUtil::raw(categoryCatalog_->selectEntryByProperty(id, false)) != nullptr) return;
    if (!currentPatternFamily_.isNull())
        categoryCatalog_->selectEntryByProperty(copyOf(UICUtil::raw(currentPatternFamily_)), false);
}

// A read that ends after selection was blocked must not load. It is turned into an error, so a
// state waiting for this entry is left instead of waiting on.
void CUICSewControl::onEntryRead(const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry) {
    if (selectionEnabled_)
        OMReactive::post(new evUICSewLoadCombination(reader, entry));
    else
        OMReactive::post(new evUICSewError());
}

void CUICSewControl::onEntryWritten(const SDDI::WriterPtr& writer, const PCC::NodePtr& entry) {
    OMReactive::post(new evUICSewSaveCombination(writer, entry));
}

void CUICSewControl::onCatalogError() { OMReactive::post(new evUICSewError()); }

void CUICSewControl::onOperationDone() { OMReactive::post(new evUICSewSuccess()); }

void CUICSewControl::onUniqueEntryName(const std::string& name) { OMReactive::post(new evUICSewUniqueEntryName(name)); }

CUICSewControl::ParameterPtr CUICSewControl::entryData(SDDI::ILogicDevice*, const PCC::FolderConstPtr&,
                                                       const PCC::NodeConstPtr&) {
    return storage_ != nullptr ? storage_->entryData(*this) : ParameterPtr();
}

// --- Messages ---

void CUICSewControl::onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    const PARI::CVariant* v = valueOf(UICUtil::raw(parameter));
    switch (parameter->getId()) {
        case kPatternFamily:
            currentPatternFamily_ = parameter;
            break;
        case kPatternFamilyIndex:
            currentPatternFamilyIndex_ = parameter;
            break;
        case kCombinationId:
            if (!isCombinationMode() && v != nullptr) notify(isPersonalStitchSelectedModel_);
            break;
        case kModeIsCombination:
            if (v == nullptr) break;
            // Posted instead of switched directly, so the chart changes mode in its own turn. An
            // announcement of the mode it is already in finds no transition and changes nothing.
            if (v->asBool())
                OMReactive::post(new evUICSewCombiMode());
            else
                OMReactive::post(new evUICSewSingleMode());
            break;
        case kSiblingIndex:
            if (v != nullptr) patternSizeHelper_->onSiblingIndex(v->asLong());
            break;
        case kUpperFeedIsActivated:
            applyUpperFeedFilter(parameter);
            break;
        default:
            break;
    }
}

void CUICSewControl::onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) {
    const ParameterConstPtr parameter = message.getParameter();
    if (parameter.isNull()) return;
    const int32_t id = parameter->getId();
    // A variant of the current family is asked for. The index is taken over only when the family
    // has such an entry; otherwise the request is traced and the earlier index stays for the next
    // pick.
    if (id == kPatternFamilyIndex && valueOf(UICUtil::raw(parameter)) != nullptr) {
        const PCC::NodePtr found = findFamilyEntry(currentPatternFamily_, parameter);
        if (found.isNull()) {
            UICSew::trace(TCSI::TL_ERROR,
                          "CUICSewControl: Pattern for SEW_PATTERN_FAMILY and SEW_PATTERN_FAMILY_INDEX not found");
        } else {
            currentPatternFamilyIndex_ = parameter;
            OMReactive::post(new evUICSewSelectFamilyEntry(found));
        }
    }
    // Mirroring or shifting changes a combination without any insert or removal, so it is noted
    // here. In single mode there is no combination to mark.
    if ((id == kCombinationMirrorHorizontal || id == kPatternMirrorHorizontal || id == kPatternMirrorVertical ||
         id == kChangePatternOffsetX || id == kChangePatternOffsetY) &&
        isCombinationMode())
        setCombinationModified(true);
    // Changing a setting the history keeps makes an entry due. It is not written here but when the
    // drive next reports state 0, so several changes in a row end up in one entry.
    if (!historyUpdatePending_ && CUICSewModelHistory::isHistoryParameter(id)) historyUpdatePending_ = true;
}

void CUICSewControl::onMsgUSSSet(const USSI::CMsgUSSSet& message) {
    Catalog* catalogs[] = {categoryCatalog_, myCombinationCatalog_, personalCatalog_};
    if (message.getActivate()) {
        selectionEnabled_ = false;
        // Blocks picking at once, while the pattern selection model is told only after the delay.
        // A block that is lifted sooner therefore does not make that display change and change
        // back.
        for (Catalog* c : catalogs)
            if (c != nullptr) c->setEnabled(false);
        if (!driveStartDelayer_)
            driveStartDelayer_ = std::make_unique<CDriveStartDelayer>(this, OMReactive::getThread());
        driveStartDelayer_->start();
    } else {
        selectionEnabled_ = true;
        for (Catalog* c : catalogs)
            if (c != nullptr) c->setEnabled(true);
        notify(patternSelectionTypeModel_);
    }
    notify(stitchCategoryModel_);
}

void CUICSewControl::onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) {
    // In state 0 a due history entry is posted. The flag is cleared when selectPattern handles the
    // event, so in another state the entry stays due.
    if (message.getState() != 0) return;
    if (combination_ != nullptr) combination_->keepRecentBalancedSegments(true);
    if (historyUpdatePending_) OMReactive::post(new evUICSewAddPatternToHistory());
}

void CUICSewControl::onMsgSWCSelectPattern(const SWCI::CMsgSWCSelectPattern& message) {
    // Selection is enabled before the number is looked up; while it is blocked, onEntryRead would
    // turn the pattern's load into an error.
    selectionEnabled_ = true;
    if (categoryCatalog_ != nullptr) categoryCatalog_->setEnabled(true);
    selectPatternByNumber(message.getNr());
}

void CUICSewControl::onMsgSewStitchSnapShot(const MSBI::CMsgSewStitchSnapShot&) {
    // The snapshot's content is not examined: whichever one arrives first ends the wait in
    // waitCombinationChanged.
    OMReactive::post(new evUICSewCombinationChanged());
}

// --- Statechart actions ---

void CUICSewControl::applyUpperFeedFilter(const ParameterConstPtr& parameter) {
    // With the upper feed active, the condition asks for patterns without sideways motion.
    // Otherwise a parameter with the same id but no value is passed in its place.
    const PARI::CVariant* v = valueOf(UICUtil::raw(parameter));
    if (v != nullptr && v->asBool())
        applyPatternFilter(boolParameter(kHasSidewayMotion, false));
    else
        applyPatternFilter(ParameterPtr(new PARI::CParameter(kHasSidewayMotion)));
}

void CUICSewControl::enterSingleMode() {
    applyPatternFilter(ParameterPtr(new PARI::CParameter(kAllowedInCombinationMode)));
    if (selectedEntry_.isNull()) return;
    // Shows the selected pattern's category again after the combination. The search passes false
    // for visit, so the pattern is marked without being loaded a second time. If the id is not
    // found, the family is tried.
    const ParameterPtr id = selectedEntry_->getProperty(kPersistentObjectId);
    if (!id.isNull() && selectEntryInCategories(id, false)) return;
    if (!currentPatternFamily_.isNull()) selectEntryInCategories(copyOf(UICUtil::raw(currentPatternFamily_)), false);
}

void CUICSewControl::enterCombiMode() {
    applyPatternFilter(boolParameter(kAllowedInCombinationMode, true));
    if (categoryCatalog_ != nullptr) categoryCatalog_->setValue(-1);
}

PCC::NodePtr CUICSewControl::findFamilyEntry(const ParameterConstPtr& family, const ParameterConstPtr& index) {
    // A family is a folder under the family catalogue's root, named by the family parameter's
    // value; the index then names the entry inside it. Null is returned when a parameter, the
    // root, the folder or the entry is missing, and callers then open the picked entry itself.
    const PARI::CVariant* name = valueOf(UICUtil::raw(family));
    if (familyCatalog_ == nullptr || name == nullptr || index.isNull()) return {};
    const PCC::CCatalogFolder* root = UICUtil::raw(familyCatalog_->rootFolder());
    if (root == nullptr) return {};
    const PCC::NodeConstPtr folder = root->findChildConst(name->asString());
    if (UICUtil::raw(folder) == nullptr || folder->isEntry()) return {};
    // The folder has to become current first, as the selection that follows gets the index alone
    // and no folder.
    familyCatalog_->setCurrentFolder(PCC::FolderConstPtr(static_cast<const PCC::CCatalogFolder*>(folder.get())));
    const PCC::NodeConstPtr found = familyCatalog_->selectEntryByProperty(copyOf(UICUtil::raw(index)), false);
    return PCC::NodePtr(const_cast<PCC::CCatalogNode*>(UICUtil::raw(found)));
}

void CUICSewControl::pickInSingleMode(const PCC::NodePtr& entry) {
    if (entry.isNull()) return;
    // Personal stitches are opened as they were stored and are not exchanged for a family variant.
    if (currentCategory_ != kPersonal) {
        const std::string folder = parentName(entry);
        patternSizeHelper_->setFolder(folder);
        const ParameterPtr family = entry->getProperty(kPatternFamily);
        if (valueOf(family.get()) != nullptr && valueOf(UICUtil::raw(currentPatternFamilyIndex_)) != nullptr) {
            // The variant chosen last carries over inside one folder and starts again at 0 in
            // another. With index 2 in force, a further pick from the same folder looks for
            // variant 2, and a pick from a different folder looks for variant 0.
            ParameterConstPtr index = currentPatternFamilyIndex_;
            if (!lastFamilyFolderSingle_.empty() && lastFamilyFolderSingle_ != folder)
                index = longParameter(kPatternFamilyIndex, 0).asConst();
            lastFamilyFolderSingle_ = folder;
            const PCC::NodePtr found = findFamilyEntry(family.asConst(), index);
            if (!found.isNull()) {
                selectionPending_ = false;
                // The selection and the history keep the picked entry, not the variant, since the
                // variant lives in the family catalogue and not in the category on screen. The
                // load that follows therefore leaves both alone.
                selectedEntry_ = entry;
                historyUpdatePending_ = true;
                if (history_ != nullptr) history_->selectByNode(selectedEntry_);
                OMReactive::post(new evUICSewSelectFamilyEntry(found));
                return;
            }
        }
    }
    // Reached by personal stitches, by patterns without a family and by families without a
    // matching variant.
    openEntry(entry);
}

void CUICSewControl::pickInCombiMode(const PCC::NodePtr& entry) {
    if (entry.isNull()) return;
    const std::string folder = parentName(entry);
    patternSizeHelper_->setFolder(folder);
    const ParameterPtr family = entry->getProperty(kPatternFamily);
    const bool hasFamily = valueOf(family.get()) != nullptr;
    // Chooses the variant as single mode does but remembers its own last folder, so picks in one
    // mode do not reset the variant in the other. The selected entry is left alone, because the
    // pattern goes into the combination.
    if (hasFamily && valueOf(UICUtil::raw(currentPatternFamilyIndex_)) != nullptr) {
        ParameterConstPtr index = currentPatternFamilyIndex_;
        if (!lastFamilyFolderCombi_.empty() && lastFamilyFolderCombi_ != folder)
            index = longParameter(kPatternFamilyIndex, 0).asConst();
        lastFamilyFolderCombi_ = folder;
        const PCC::NodePtr found = findFamilyEntry(family.asConst(), index);
        if (!found.isNull()) {
            OMReactive::post(new evUICSewInsertFamilyEntry(found));
            return;
        }
    }
    if (hasFamily) lastFamilyFolderCombi_ = folder;
    openEntry(entry);
}

// The flag matters only for a null entry: true then forgets the current family and false keeps it.
// With an entry its family property is taken as it is, even if the entry has none.
void CUICSewControl::familyFromEntry(const PCC::NodePtr& entry, bool clearWhenNone) {
    if (!entry.isNull())
        currentPatternFamily_ = entry->getProperty(kPatternFamily).asConst();
    else if (clearWhenNone)
        currentPatternFamily_ = ParameterConstPtr();
}

// Serves both ways to load in single mode. With pattern true the entry is the user's pick and
// becomes the selection; with false it is a family variant whose pick was recorded earlier, and
// the callbacks hear of a loaded combination instead of a selected pattern.
void CUICSewControl::loadSingle(const evUICSewLoadCombination& event, bool pattern) {
    familyFromEntry(event.entry, false);
    if (pattern) {
        selectionPending_ = false;
        selectedEntry_ = event.entry;
        historyUpdatePending_ = true;
        if (history_ != nullptr) history_->selectByNode(event.entry);
    }
    if (!event.entry.isNull() && UICSew::trace.isEnabled(TCSI::TL_INFO))
        UICSew::trace(TCSI::TL_INFO, "CUICSewControl: loading " + event.entry->getName());
    sendLoad(event.reader);
    if (!pattern) {
        // Walks over a copy, so a callback may register or remove itself during the call without
        // upsetting the loop.
        for (ISewControlCB* callback : std::vector<ISewControlCB*>(callbacks_)) callback->onCombinationLoaded();
        return;
    }
    // Follows the load, so the stored values are applied to the new pattern and not to the one it
    // replaces.
    if (history_ != nullptr) history_->applyHistoryValues();
    for (ISewControlCB* callback : std::vector<ISewControlCB*>(callbacks_)) callback->patternSelected(selectedEntry_);
}

// The load goes out twice. The bus message is for the bus's handlers (on it the violated
// conditions set the feed-dog monitor back); the sewing controller's bus client leaves it to the
// handler's empty default. The typed message is the one that loads: the sewing controller takes
// the combination from it.
void CUICSewControl::sendLoad(const SDDI::ReaderPtr& reader) {
    if (MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance()) {
        if (MSBI::IMsgBus* bus = manager->getMsgBus()) bus->sendMsg(new MSBI::CMsgSewLoadNewCombination(reader));
    }
    SWCI::CMsgSWCLoadNewCombination::CMsgSWCLoadNewCombinationSender::send(reader);
    // Counts the typed message, which goes out with or without a message bus.
    gLoadsSent.fetch_add(1);
}

uint32_t CUICSewControl::loadsSent() { return gLoadsSent.load(); }

void CUICSewControl::sendInsert(const SDDI::ReaderPtr& reader) {
    // Read before the message is built, because the controller gets the position along with the
    // content. Without a bus nothing is sent and the waiting state ends by its timeout.
    const int32_t index = insertIndex();
    if (MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance()) {
        if (MSBI::IMsgBus* bus = manager->getMsgBus())
            bus->sendMsg(new MSBI::CMsgSewLoadAndInsertCombination(reader, index));
    }
}

int32_t CUICSewControl::insertIndex() {
    if (combination_ == nullptr) return -1;
    // With everything selected the position moves back by one: selection 5 gives 4. The lower
    // bound is -1, so selection 0 with everything selected gives -1, as does a missing
    // combination.
    int32_t index = combination_->selection();
    if (combination_->allSelected()) --index;
    return std::max(index, -1);
}

void CUICSewControl::insertPattern(const evUICSewLoadCombination& event, bool family, bool history) {
    // A full combination refuses the insert before the family or the modified flag changes. The
    // chart still goes on to its waiting state and returns by timeout.
    if (!canInsertPattern()) return;
    if (family) familyFromEntry(event.entry, false);
    setCombinationModified(true);
    sendInsert(event.reader);
    if (history && history_ != nullptr) history_->applyHistoryValues();
}

void CUICSewControl::replaceByFamilyVariant(const evUICSewLoadCombination& event) {
    // The variant takes the selected pattern's place, so the number of patterns does not grow and
    // the limit is not tested.
    setCombinationModified(true);
    familyFromEntry(event.entry, true);
    const int32_t index = combination_ != nullptr ? combination_->selection() : -1;
    if (MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance()) {
        if (MSBI::IMsgBus* bus = manager->getMsgBus())
            bus->sendMsg(new MSBI::CMsgSewLoadCombinationAndReplacePattern(event.reader, index));
    }
}

void CUICSewControl::removeSelectedPattern() {
    if (combination_ == nullptr) return;
    const int32_t index = combination_->selection();
    // A negative index must not get through: for removePattern, -1 means the whole combination, as
    // removeEveryPattern uses it.
    if (index < 0) return;
    // Judged by the maximum before the removal. At 0 the last pattern is going and the combination
    // counts as unmodified; at 3, for example, patterns remain and it counts as modified.
    setCombinationModified(combination_->maximum() != 0);
    combination_->removePattern(index);
}

void CUICSewControl::removeEveryPattern() {
    if (combination_ == nullptr) return;
    // The picture of the combination is shown with the question. Answer 0 confirms; with any other
    // answer neither the combination nor its modified flag changes.
    const ParameterPtr picture =
        combination_->createImageParameter(combinationThumbnailWidth(), combinationThumbnailHeight(), true, true);
    if (UICUtil::IUIWinMsgBox::requestBox(kRemoveAllBox, "Delete the combination?", picture) != 0) return;
    setCombinationModified(false);
    combination_->removePattern(-1);
}

void CUICSewControl::pickUtility(const ParameterPtr& parameter) {
    bind(utilityCatalog_);
    const PCC::NodeConstPtr found =
        utilityCatalog_ != nullptr ? utilityCatalog_->selectEntryByProperty(parameter, false) : PCC::NodeConstPtr();
    if (UICUtil::raw(found) == nullptr) {
        // Posted, so it is handled after the transition to selectUtilityPattern, which has a way
        // back for an error. Reported directly, it would come while that state is not yet entered.
        OMReactive::post(new evUICSewError());
        return;
    }
    openEntry(PCC::NodePtr(const_cast<PCC::CCatalogNode*>(UICUtil::raw(found))));
}

void CUICSewControl::storageEntered(EStorageState state, Catalog* target) {
    // The catalogue is bound before the storage handler is told, so the handler finds the job's
    // own catalogue in place.
    bind(target);
    if (target != nullptr && state != kSavePattern) target->setValue(-1);
    // Both save dialogs begin at save state 0, whatever an earlier save left there.
    if (saveStateModel_ != nullptr && (state == kSaveSingle || state == kSaveCombi)) saveStateModel_->setValue(0);
    if (storage_ != nullptr)
        storage_->entered(*this, state);
    else if (state == kSavePattern)
        OMReactive::post(new evUICSewError());
}

void CUICSewControl::storageLeft(EStorageState state) {
    // The handler hears of the end while its catalogue is still bound; only then does the category
    // catalogue take over.
    if (storage_ != nullptr) storage_->leaving(*this, state);
    bind(categoryCatalog_);
}

void CUICSewControl::storageEvent(EStorageState state, IExfEvent& event) {
    if (storage_ != nullptr) storage_->handle(*this, state, event);
}

// --- Models ---

namespace {

// Tests the pointer inside the constructors' initialiser lists, so a null control is fatal before
// it is stored and later methods use it without a test.
CUICSewControl* checked(CUICSewControl* control) {
    TQX_CHECK(control != nullptr);
    return control;
}

}  // namespace

CUICSewControl::CModelPatternSelectionType::CModelPatternSelectionType(CUICSewControl* control)
    : control_(checked(control)) {}

float CUICSewControl::CModelPatternSelectionType::value() {
    // A display setting chooses which of the control's two types is reported. isEnabled does not
    // depend on it and asks patternSelectionType in both cases.
    return static_cast<float>(CUICSewDisplaySettings::alternativeSelectionTypeSource()
                                  ? control_->patternSelectionType()
                                  : control_->storedPatternSelectionType());
}

bool CUICSewControl::CModelPatternSelectionType::isEnabled() { return control_->patternSelectionType() != kBlocked; }

void CUICSewControl::CModelPatternSelectionType::setValue(float x) {
    control_->setPatternSelectionType(static_cast<int32_t>(x));
}

CUICSewControl::CModelStitchCategory::CModelStitchCategory(CUICSewControl* control) : control_(checked(control)) {}

float CUICSewControl::CModelStitchCategory::value() {
    // The utility overlay is reported as its own category for as long as its type is shown,
    // whichever category is open beneath it.
    return static_cast<float>(control_->patternSelectionType() == kUtilityOverlayType ? kUtilityOverlay
                                                                                      : control_->currentCategory());
}

bool CUICSewControl::CModelStitchCategory::isEnabled() { return control_->patternSelectionType() != kBlocked; }

void CUICSewControl::CModelStitchCategory::setValue(float x) {
    const auto n = static_cast<int32_t>(x);
    CUICSewControl& c = *control_;
    const int32_t shown = c.patternSelectionType();
    if (n == kUtilityOverlay) {
        c.openCategory(kUtilityOverlay, ParameterPtr(), true);
        c.setPatternSelectionType(kUtilityOverlayType);
        // Over the category overlay the call above only remembers the utility type, as that
        // overlay stays on top. Returning to the remembered type then brings the utility overlay
        // up.
        if (c.patternSelectionType() == kCategoryOverlayType) c.setPatternSelectionType(kReturnToRemembered);
    } else if (n == kCategoryOverlay && shown == kCategoryOverlayType) {
        // The overlay type can also be shown while the current category is an ordinary one, for
        // instance when it was set through the selection type model. That category is then the one
        // to return to, and it needs no reopening.
        if (c.currentCategory() != kCategoryOverlay) beforeOverlay_ = c.currentCategory();
        c.setPatternSelectionType(kReturnToRemembered);
        if (c.currentCategory() != beforeOverlay_) c.openCategory(beforeOverlay_, ParameterPtr(), true);
    } else if (n == kCategoryOverlay) {
        // Keeps the category to come back to. Example: from kQuilt the overlay is opened and
        // kQuilt is kept; choosing the overlay again closes it, and as the current category is
        // then the overlay, kQuilt is opened again.
        beforeOverlay_ = c.openCategory(kCategoryOverlay, ParameterPtr(), true);
    } else if (shown == kCategoryOverlayType || shown == kUtilityOverlayType) {
        // An ordinary category chosen over an overlay closes the overlay first, and is opened only
        // if it is not already current.
        c.setPatternSelectionType(kReturnToRemembered);
        if (c.currentCategory() != n) c.openCategory(n, ParameterPtr(), true);
    } else {
        c.openCategory(n, ParameterPtr(), true);
    }
}

CUICSewControl::CModelIsCombiModified::CModelIsCombiModified(CUICSewControl* control) : control_(checked(control)) {}

CUICSewControl::CModelIsPersonalStitchSelected::CModelIsPersonalStitchSelected(CUICSewControl* control)
    : control_(checked(control)) {}

void CUICSewControl::CModelFileAction::setValue(float x) {
    // Values outside 0 to 2 are ignored and fractions are cut off, so 1.7 sets action 1.
    if (x >= 0 && x <= 2) setAction(static_cast<int32_t>(x));
}

void CUICSewControl::CModelFileAction::setAction(int32_t action) {
    // Observers hear only of a change. The range is not tested here, so the caller passes a valid
    // action.
    if (action == action_) return;
    action_ = action;
    notifyObservers();
}

void CUICSewControl::CModelTutorialIsActive::setValue(float x) {
    // A positive value toggles and does not simply switch on: setting 1 twice ends inactive. Zero
    // or less always switches off. Observers are told in each case.
    active_ = x > 0 ? !active_ : false;
    notifyObservers();
}

// --- Actions and callbacks ---

CUICSewControl::CAction::CAction(CUICSewControl* control, int32_t type) : control_(checked(control)), type_(type) {}

void CUICSewControl::CAction::perform(peg::PegThing*) { control_->performAction(type_); }

CUICSewControl::CActionSelectStitchCategory::CActionSelectStitchCategory(CUICSewControl* control, int32_t category)
    : control_(checked(control)), category_(category) {}

void CUICSewControl::CActionSelectStitchCategory::performWithValue(float) {
    CUICSewControl& c = *control_;
    // The utility overlay has no folder to open, so only the selection type changes. Above the
    // category overlay the type is first remembered and then fetched by the return.
    if (category_ == kUtilityOverlay) {
        c.setPatternSelectionType(kUtilityOverlayType);
        if (c.patternSelectionType() == kCategoryOverlayType) c.setPatternSelectionType(kReturnToRemembered);
        return;
    }
    c.openCategory(category_, ParameterPtr(), true);
    const int32_t shown = c.patternSelectionType();
    // Closes an overlay after the category was opened. If the new folder has already reported its
    // type, that type was remembered and is now shown; if it reports later, it is set directly.
    // Both orders end with the folder's own type.
    if (shown == kCategoryOverlayType || shown == kUtilityOverlayType) c.setPatternSelectionType(kReturnToRemembered);
}

CUICSewControl::CActionSelectUtilityPattern::CActionSelectUtilityPattern(CUICSewControl* control, int32_t patternType)
    : control_(checked(control)), patternType_(patternType) {}

void CUICSewControl::CActionSelectUtilityPattern::performWithValue(float) {
    // The pattern type is wrapped as a search parameter, which pickUtility later uses to find the
    // entry in the utility catalogue.
    control_->selectUtilityEntry(longParameter(kPatternType, patternType_));
}

CUICSewControl::CSelectPatternByNumberCB::CSelectPatternByNumberCB(CUICSewControl* control)
    : control_(checked(control)) {}

void CUICSewControl::CSelectPatternByNumberCB::onValueAccepted(float number) {
    // The text model supplies a float, whose fraction is dropped before the number is looked up.
    control_->selectPatternByNumber(static_cast<int32_t>(number));
}

void CUICSewControl::CPatternSizeHelper::setFolder(const std::string& name) {
    // Called at each pick outside the personal stitches, before the pattern is opened, so the
    // sibling index announced afterwards can be judged. A pick from a different folder clears the
    // mark.
    if (name != lastFolderName_) {
        sameFolder_ = false;
        lastFolderName_ = name;
    } else {
        sameFolder_ = true;
    }
}

void CUICSewControl::CPatternSizeHelper::onSiblingIndex(int32_t index) {
    // After a change of folder the announced index is simply remembered. After a second pick from
    // the same folder the remembered one is sent instead, so the size chosen earlier lasts. With 3
    // remembered and 0 announced, 3 is sent.
    if (!sameFolder_) {
        rememberedSiblingIndex_ = index;
        return;
    }
    sendLong(kSiblingIndex, rememberedSiblingIndex_);
    // The mark holds for one announcement. The index just sent may be announced in turn; it is
    // then remembered and not sent again, which would otherwise go round without end.
    sameFolder_ = false;
}

// --- Drive start delayer ---

CUICSewControl::CDriveStartDelayer::CDriveStartDelayer(CUICSewControl* control, OMThread* thread)
    : OMReactive(thread), control_(checked(control)) {
    using D = CDriveStartDelayer;
    auto stopped = chart_.leaf("stopped");
    auto started = chart_.leaf("started").timeout(kDriveStartDelayMs);
    // The escape event serves as the start signal. The started state has no transition for it, so
    // a second start while running neither restarts nor lengthens the delay.
    chart_.on<evUICSewEscape>(stopped).to(started);
    chart_.onTimeout(started).action([](D& o) { o.control_->onDriveStartDelayElapsed(); }).to(stopped);
    setRootState(chart_.getRoot());
    TQX_CHECK(startBehavior());
}

// The chart is a member and is destroyed before the reactive base, so the base has to let go of
// the root state here.
CUICSewControl::CDriveStartDelayer::~CDriveStartDelayer() { setRootState(nullptr); }

// Posts the signal and returns; the delay begins when the delayer's thread handles the event.
void CUICSewControl::CDriveStartDelayer::start(OMCallSite where) { post(new evUICSewEscape(), where); }

bool CUICSewControl::CDriveStartDelayer::isRunning() const {
    const OMChartState* current = chart_.getCurrent();
    // Compares the state's name, so this text has to match the one given to the leaf in the
    // constructor. Before a first state is entered the answer is false.
    return current != nullptr && std::string(current->getStateName()) == "started";
}

}  // namespace UICSew
