#pragma once
// The combination of designs in the hoop that the embroidery screen edits and
// stitches: it wraps the engine's shared combined design and adds the
// selection (design, stop layer, stitch), one transformation record per
// design, the design operations, hoop fitting, basting stitches, the stitch
// data for the module, the snapshot files and the layer tool types. It is the
// design the thread charts and the colour wheel work on. Used on the UI thread
// only. Its sources stand by concern: cuicebycombineddesign.cpp (life cycle,
// designs, queries, changes), ...selection, ...drawing, ...thumbnails (for the
// design stacks), ...hoop (hoop fitting and stitch data), ...basting,
// ...snapshot, ...layertools, and the nested classes' ...models,
// ...stoplayermodels and ...transformation.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ebyi/cmsgebymovehooptopositionandsetstitchindex.h"
#include "ebyi/cmsgebystitchdata.h"
#include "mmu/crcptr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/paramids.h"
#include "peg/pegrecords.h"
#include "uepi/citeratoraccess.h"
#include "uepi/cueprect.h"
#include "uici/iuithing.h"
#include "uif/cuifcolor.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uiceby/cviewmapping.h"
#include "uiceby/iuiebydesigncb.h"
#include "uiceby/iuiebythreaddesign.h"

namespace PARI {
class CParameter;
}
namespace PCC {
class CCatalogNode;
}
namespace SDDI {
class CDeviceCatalogReader;
class CDeviceCatalogWriter;
}  // namespace SDDI
namespace SERI {
class IOutputStreamer;
}
namespace UEPI {
class ICombinedDesign;
class IDesign;
class IStopLayer;
class IThreadData;
class IUepProgressCB;
class IUepStopWorkCB;
}  // namespace UEPI

namespace UICEby {

class CUICEbyModelHoop;

class CUICEbyCombinedDesign
    : public UICI::IUIThing,
      public UIF::CUIFDefaultPresentationModel,
      public EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::CMsgEBYMoveHoopToPositionAndSetStitchIndexSender,
      public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataSender,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
      public IUIEbyThreadDesign {
public:
    // Transformations and their models (uiceby/cuicebycombineddesigntransformation.h).
    class CTransformedDesign;
    class CModelSelectedDesignChanged;
    class CModelDesignTransformation;
    class CActionResetTransformations;

    // Drawing and its cache (uiceby/cuicebycombineddesigndrawing.h).
    class CCachedDrawing;
    class CDrawer;
    class CArtisticViewRedrawTimer;

    // The screen's design models and actions (uiceby/cuicebycombineddesignmodels.h).
    template <size_t N>
    class CTextModel;
    class CModelDesignWidth;
    class CModelDesignHeight;
    class CModelDesignExtent;
    class CModelStitchingTime;
    class CModelDesignSelector;
    class CModelHoopPosMode;
    class CModelAvailability;
    class CModelCanDeleteSelectedDesign;
    class CModelCanCloneSelectedDesign;
    class CModelHasMultipleStopLayers;
    class CModelHasDesign;
    class CModelInsideHoop;
    class CActionDeleteSelectedDesign;
    class CActionCloneSelectedDesign;

    // The screen's stop-layer and thread models (uiceby/cuicebycombineddesignstoplayermodels.h).
    class CModelStopLayerSelector;
    class CModelStopLayerMode;
    class CModelCurrentStopLayerThreadColor;
    class CModelCurrentStopLayerThreadCode;
    class CModelCurrentStopLayerThreadBrand;

    static constexpr const char* kSnapshotDataFile = "ebysnapshot.dat";
    static constexpr const char* kSnapshotPlacementFile = "ebysnapshot.xml";
    static constexpr int32_t kSnapshotPlacementVersion = 3;
    // What a snapshot keeps beside the stitches: the hoop index (-1 none),
    // the first real stitch and the basting setting.
    struct CSnapshotPlacement {
        int32_t hoop = -1;
        int32_t x = 0;
        int32_t y = 0;
        int32_t basting = 0;
    };
    // In the working folder, as an XML environment: version, hoop, x, y, basting.
    static bool writeSnapshotPlacement(const std::string& path, const CSnapshotPlacement& placement);
    // False, the placement unchanged, for a file that is missing, of another
    // version or cut short; a hoop index outside -1..5 makes it unreadable too
    // (Error trace naming the file).
    static bool readSnapshotPlacement(const std::string& path, CSnapshotPlacement& placement);
    // Writes the stitch file into the path it is given.
    using SnapshotDataWriter = std::function<bool(const std::string& path)>;
    // The snapshot pair whole or not at all: both files go to temporary names
    // and replace the old pair only when both were written; when either fails
    // the old pair is removed as well (a restore then finds no snapshot) and an
    // Error trace is written.
    static bool writeSnapshotFiles(const SnapshotDataWriter& writeData, const CSnapshotPlacement& placement);

    // Layer tool types.
    enum : int32_t {
        kToolStandard = 0,
        kToolCut1 = 1,
        kToolCut4 = 4,
        kToolPaint = 5,
        kToolStone = 6,
        kToolStoneSS10 = 7,
        kToolStoneSS12 = 8,
        kToolStoneSS16 = 9,
        kToolLooping = 20,
        kToolPunch = 21,
    };
    // Edit functions beyond the transformation kinds 0-22.
    enum : int32_t { kEditResequenceColors = 23, kEditOneColor = 24 };

    // 1-4 when the brand or the description names "Cut n" or "Cut-n"; 0 otherwise or for null.
    static int32_t getCutToolNumber(UEPI::IStopLayer* layer);
    // The cut number, else the tags of the description (paint, punch, stone
    // with its size), else looping when a stitch among the first ten has
    // function code 7, else standard; 0 for null.
    static int32_t getLayerToolType(UEPI::IStopLayer* layer);
    static bool isStoneLayerType(int32_t type) { return type >= kToolStone && type <= kToolStoneSS16; }
    // The tool types of a design's stop layers, in order; none for null.
    static std::vector<int32_t> getLayerToolTypes(UEPI::IDesign* design);
    // Whether an edit function may be applied to a design with these stop
    // layer types; combinationStopLayers counts the whole combination's layers.
    static bool isEditFunctionAllowed(int32_t function, const std::vector<int32_t>& layerTypes,
                                      int32_t combinationStopLayers);
    // The same for the selected design (the whole combination for 23 and 24).
    bool isEditFunctionAllowed(int32_t function);

    static constexpr const char* kBastingDesignName = "$basting_stitches";
    // Selection values beside design indices.
    static constexpr int32_t kWholeCombination = -1;
    static constexpr int32_t kAllRemoved = -2;
    // The message box that tells a refusal.
    static constexpr int32_t kNoticeBox = 0;
    // Parameters read or changed.
    static constexpr int32_t kColorInformationParameter = PARI::EBY_DESIGN_COLOR_INFORMATION;
    static constexpr int32_t kFontFileParameter = PARI::EBY_IS_FONT_FILE;
    static constexpr int32_t kStringValueParameter = PARI::TQX_FEATURE_STRING_VALUE;
    static constexpr int32_t kModelParameter = PARI::TQX_MODEL;
    static constexpr int32_t kSpeedLimitParameter = PARI::EBY_SPEED_LIMIT;
    static constexpr int32_t kBastingParameter = PARI::EBY_INSERT_BASTING_STITCHES;
    static constexpr int32_t kSnapshotDataVersion = 2;

    // Class-wide settings, set by the product layer at start-up.
    static void setThumbnailSize(int32_t width, int32_t height);
    static int32_t getThumbnailWidth();
    static int32_t getThumbnailHeight();
    static void setIgnoreAttachedHoop(bool ignore);
    static bool isIgnoringAttachedHoop();
    void setArtisticViewReady(bool ready);
    static bool isArtisticViewReady();

    CUICEbyCombinedDesign();
    ~CUICEbyCombinedDesign() override;

    // Life cycle.
    bool create() override;
    // Binds the engine's shared combination; false (Error trace) without an engine.
    bool isStarted();
    void initialize(UICI::CUIConfirmationTokenRef token) override;
    void deinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminate() override;
    // The last reference gone: the owner deletes the design.
    void destroyIfUnreferenced() override {}
    void setHoopModel(CUICEbyModelHoop* hoop);
    CUICEbyModelHoop* getHoopModel() const { return hoop_; }
    void addDesignCB(IUIEbyDesignCB* callback) override;
    void removeDesignCB(IUIEbyDesignCB* callback) override;

    // Designs of the combination.
    UEPI::IDesign* loadDesign(bool replace, MMU::CRcPtr<SDDI::CDeviceCatalogReader> source,
                              MMU::CRcPtr<PCC::CCatalogNode> entry, int32_t position);
    UEPI::IDesign* addStitchDesign(UEPI::CStitchIteratorAccess stitches);
    // An unmoved copy at the end; no notification.
    UEPI::IDesign* duplicateDesign(UEPI::IDesign* design);
    void cloneSelectedDesign();
    void deleteSelectedDesign();
    // The combination's refusals at the stitch limit so far (0 without a combination).
    uint32_t refusalsAtTheLimit() const;
    // What a refused request leaves undone; its notice names it.
    enum class ENotMade { kLoad, kCopy, kChange, kJoin, kColourOrder, kRecalculation, kThread };
    // Tells the person, in the notice box, of a refusal at the stitch limit since the count was
    // before and what it left undone; nothing when there was none or a box is shown.
    void tellRefusals(uint32_t before, ENotMade what);
    // The notice box with the text.
    void tellNotice(const std::string& text);
    // The notice of a refusal for the combination's colours.
    static std::string tooManyColours(ENotMade what);
    // The first sentence of a refusal's notice, at the limit of the stitches or of the colours.
    static std::string refusalHeadline(bool forColours);
    // The whole combination empties it.
    void removeDesign(UEPI::IDesign* design);
    void removeAllDesigns();
    void removeDesignsNamed(const std::string& name);
    void removeBastingStitches() { removeDesignsNamed(kBastingDesignName); }
    void addBastingStitches(bool alongHoop);
    bool joinDesigns(UEPI::IDesign* first, UEPI::IDesign* second, bool appendLayers);
    bool resequenceColorLayers();
    bool canCloneSelectedDesign();
    bool canDeleteSelectedDesign();
    bool canResequenceColorLayers();
    bool needsStitchRecalculation();
    UEPI::IUepStopWorkCB* recalculateStitchData(UEPI::IUepProgressCB* progress);
    // False when the target has no room for the combination.
    bool saveDesign(MMU::CRcPtr<SDDI::CDeviceCatalogWriter> target);
    void writeDesign(SERI::IOutputStreamer& output);
    MMU::CRcPtr<PARI::CParameter> getColorInformation();

    // Selection and navigation; indices are global over the whole combination.
    void selectDesign(int32_t index);
    void selectStopLayer(int32_t layer);
    void setStitchIndex(int32_t stitch);
    // A tap at (x, y): the nearest real stitch, preferring the current layer
    // (or the selected design) within catchDistance.
    void selectStitchNear(int32_t x, int32_t y, int32_t catchDistance);
    void setStopLayerMode(bool on);
    bool getStopLayerMode() const { return stopLayerMode_; }
    void setHoopPosMode(bool on);
    bool getHoopPosMode() const { return hoopPosMode_; }
    int32_t getSelectedDesignIndex() override { return selectedDesign_; }
    int32_t getStitchIndex() const { return stitchIndex_; }
    int32_t getStopLayerIndex() override { return stopLayerIndex_; }
    UEPI::IDesign* getSelectedDesign();
    UEPI::IStopLayer* getCurrentStopLayer();
    UEPI::IDesign* getDesign(int32_t index);
    UEPI::IStopLayer* getStopLayer(int32_t layer) override;
    int32_t getDesignIndex(UEPI::IDesign* design);
    int32_t getFirstStopLayerOfDesign(int32_t index) override;
    int32_t getStopLayerOfStitch(int32_t stitch);
    int32_t getDesignOfStopLayer(int32_t layer);
    int32_t getFirstStitchOfStopLayer(int32_t layer);
    // Where stitching can begin inside the hoop: the first of two real stitches
    // inside with none outside between them; a single one when there is no
    // pair; -1 for none. Needs the hoop model.
    int32_t findStitchInHoop(int32_t start, bool forward);

    // Queries.
    UEPI::ICombinedDesign* getCombinedDesign() const { return combined_; }
    int32_t getDesignCount() override;
    int32_t getStopLayerCount() override;
    bool isEmpty();
    int32_t getStitchCount(UEPI::IDesign* design);
    int32_t getStopLayerStitchCount(int32_t layer);
    int32_t countRealStitches(int32_t from, int32_t to);
    void getStitchPosition(int32_t stitch, int32_t& x, int32_t& y);
    UEPI::CUepRect getExtent(UEPI::IDesign* design);
    // Without the basting stitches.
    UEPI::CUepRect getRealExtent();
    UEPI::CUepRect getStopLayerExtent(UEPI::IStopLayer* layer);
    // The thread's colour; the colour's default for null.
    UIF::CUIFColor getStopLayerColor(UEPI::IStopLayer* layer);
    // Minutes.
    int32_t getStitchingTime(UEPI::IDesign* design);
    bool isDesignInsideHoop();
    // Forgets the answer and tells the inside and beyond models to ask again.
    void invalidateInsideHoopCache();
    void getHoopTargetPosition(int32_t& x, int32_t& y);
    CTransformedDesign* findDesignRecord(UEPI::IDesign* design);
    void getBorderReferenceStartPoint(int32_t& x, int32_t& y);
    void getBorderReferenceEndPoint(int32_t& x, int32_t& y);

    // Changes of the geometry and of thread data.
    // False when the edit function is not allowed or the design has no record. A step refused at
    // the stitch limit is told by the notice box.
    bool applyTransformation(int32_t kind, float a, float b);
    void resetTransformations(UEPI::IDesign* design);
    // Null for the whole combination; nothing without a selected hoop.
    void moveDesignToHoopCenter(UEPI::IDesign* design);
    // The attached hoop, else the smallest that holds the combination.
    void selectHoopForDesign();
    void setBorderReferenceStartPoint(int32_t x, int32_t y, bool relative);
    void setBorderReferenceEndPoint(int32_t x, int32_t y, bool relative);
    void alignBorderReferencePoints();
    // Refused (one Error line and the notice) when a longer brand would take the combination's colours
    // above what its colour file keeps.
    void setStopLayerThread(UEPI::IStopLayer* layer, UEPI::IThreadData* thread) override;
    void notifyDesignChanged(bool geometryChanged, int32_t reason);
    void clearCachedDrawings();
    size_t getCachedDrawingCount() const { return cachedDrawings_.size(); }

    // Drawing. Every drawing works on a copy of the mapping.
    static constexpr size_t kMaxCachedDrawings = 3;
    // The whole combination, the selected design or the current stop layer
    // drawn last; cached bitmaps only below one pixel per design unit.
    void draw(peg::PegThing* target, const CViewMapping& mapping, bool useCache, bool allGrey, bool smooth);
    // One design in colour; a negative index draws the whole combination over
    // the hoop. With a bitmap the layers go into its pixels (the screen draws
    // into it meanwhile).
    void drawDesign(peg::PegThing* target, const CViewMapping& mapping, int32_t index,
                    peg::PegBitmap* bitmap = nullptr);
    // Into the bitmap when one is given, else onto the target.
    void drawStopLayer(peg::PegThing* target, const CViewMapping& mapping, UEPI::IStopLayer* layer, bool inColour,
                       peg::PegBitmap* bitmap);
    static void drawCircle(peg::PegThing* target, int32_t x, int32_t y, int32_t radius, const peg::PegColourSet& colour,
                           int32_t lineWidth);
    // TQX_THUMBNAIL: the design (the whole combination for null) on white, as
    // "bmp" or "peg" stream; 0 for a side takes the class-wide size.
    MMU::CRcPtr<PARI::CParameter> createThumbnail(int32_t width, int32_t height, UEPI::IDesign* design, bool bmp);
    // The same for a design file, loaded into a combination of its own; for a file
    // refused at the limit the refusal's first sentence on white, empty when it cannot
    // be loaded otherwise.
    MMU::CRcPtr<PARI::CParameter> createFileThumbnail(MMU::CRcPtr<SDDI::CDeviceCatalogReader> source,
                                                      MMU::CRcPtr<PCC::CCatalogNode> entry, int32_t width,
                                                      int32_t height, bool bmp);
    static constexpr int32_t kThumbnailParameter = PARI::TQX_THUMBNAIL;
    static constexpr int32_t kCuttingToolParameter = PARI::EBY_USE_CUTTING_TOOL;

    // Models and actions for the screen; none before create and after terminate.
    UIF::IUIFBitmapProvider* bitmap() override;
    CModelDesignWidth* getModelDesignWidth() const { return designWidth_; }
    CModelDesignHeight* getModelDesignHeight() const { return designHeight_; }
    CModelDesignExtent* getModelDesignExtent() const { return designExtent_; }
    CModelStitchingTime* getModelStitchingTime() const { return stitchingTime_; }
    CModelDesignSelector* getModelDesignSelector() const { return designSelector_; }
    // The design selector's CModelIsLetteringDesign.
    UIF::CUIFPresentationModel* getModelIsLetteringDesign() const;
    CModelStopLayerSelector* getModelStopLayerSelector() const { return stopLayerSelector_; }
    CModelCurrentStopLayerThreadColor* getModelCurrentStopLayerThreadColor() const { return threadColor_; }
    CModelCurrentStopLayerThreadCode* getModelCurrentStopLayerThreadCode() const { return threadCode_; }
    CModelCurrentStopLayerThreadBrand* getModelCurrentStopLayerThreadBrand() const { return threadBrand_; }
    CModelStopLayerMode* getModelStopLayerMode() const { return stopLayerModeModel_; }
    CModelHoopPosMode* getModelHoopPosMode() const { return hoopPosModeModel_; }
    CModelCanDeleteSelectedDesign* getModelCanDeleteSelectedDesign() const { return canDelete_; }
    CActionDeleteSelectedDesign* getActionDeleteSelectedDesign() const { return deleteAction_; }
    CModelCanCloneSelectedDesign* getModelCanCloneSelectedDesign() const { return canClone_; }
    CActionCloneSelectedDesign* getActionCloneSelectedDesign() const { return cloneAction_; }
    CModelHasMultipleStopLayers* getModelHasMultipleStopLayers() const { return multipleLayers_; }
    CModelHasDesign* getModelHasDesign() const { return hasDesign_; }
    // Visible while the design does not lie beyond the selected hoop, and while it does.
    CModelInsideHoop* getModelInsideHoop() const { return insideHoopModel_; }
    CModelInsideHoop* getModelBeyondHoop() const { return beyondHoopModel_; }
    CModelSelectedDesignChanged* getModelSelectedDesignChanged() const { return selectedChanged_; }
    CArtisticViewRedrawTimer* getRedrawTimer() const { return redrawTimer_; }
    // New objects; the caller owns them.
    CModelDesignTransformation* createModelDesignTransformation(int32_t kind, bool immediate);
    CActionResetTransformations* createActionResetTransformations();

    // Hands the module the stitches with one record per stop layer and moves
    // the hoop to the first in-hoop stitch from start (else from 0); false
    // when there are no stitches or none inside the hoop.
    bool sendStitchData(int32_t start);

    // Snapshot of the combination in the working folder.
    bool saveSnapshot();
    bool saveSnapshotPlacement();
    // The stored hoop index; -1 for no snapshot, another version or no hoop.
    int32_t restoreSnapshot();

private:
    static bool isBasting(UEPI::IDesign* design);
    CTransformedDesign* ensureRecord(UEPI::IDesign* design);
    void cloneAndPlaceSelectedDesign();
    bool transform(int32_t kind, float a, float b);
    void deleteRecord(UEPI::IDesign* design);
    void createMissingRecords(std::vector<UEPI::IDesign*>* created);
    void updateAllPositions();
    // Every model that follows the design list.
    void refreshModels();
    // The design selector and the delete and clone models.
    void refreshSelectionModels();
    // The stop-layer selector and the three thread models.
    void refreshStopLayerModels();
    // The size and time texts.
    void refreshTextModels();
    void restartRedrawTimer();
    // Calls every observer still registered when its turn comes.
    void forEachDesignCB(const std::function<void(IUIEbyDesignCB*)>& fn);
    void storeSelectedDesign(int32_t index);
    CSnapshotPlacement currentPlacement();
    bool firstRealStitch(UEPI::IDesign* design, int32_t& x, int32_t& y);
    int32_t parameterValue(int32_t id, int32_t fallback) const;
    // The text of a font file's lettering, asked in the text box of that type; empty when the
    // box is declined or left empty.
    static std::string askLetteringText(int32_t boxType);

    int32_t endOffsetX_ = 0;
    int32_t endOffsetY_ = 0;
    int32_t startOffsetX_ = 0;
    int32_t startOffsetY_ = 0;
    int32_t insideHoop_ = -1;
    bool hoopPosMode_ = false;
    bool stopLayerMode_ = false;
    int32_t selectedDesign_ = kWholeCombination;
    int32_t stitchIndex_ = -1;
    int32_t stopLayerIndex_ = -1;
    std::vector<std::unique_ptr<CCachedDrawing>> cachedDrawings_;
    std::vector<std::unique_ptr<CTransformedDesign>> records_;
    CUICEbyModelHoop* hoop_ = nullptr;
    UEPI::ICombinedDesign* combined_ = nullptr;
    std::vector<IUIEbyDesignCB*> designCBs_;
    bool created_ = false;
    // The last thread change was refused for the colours (one line and notice for a run of them).
    bool threadChangeRefused_ = false;
    CDrawer* drawer_ = nullptr;
    CModelDesignWidth* designWidth_ = nullptr;
    CModelDesignHeight* designHeight_ = nullptr;
    CModelDesignExtent* designExtent_ = nullptr;
    CModelStitchingTime* stitchingTime_ = nullptr;
    CModelDesignSelector* designSelector_ = nullptr;
    CModelStopLayerSelector* stopLayerSelector_ = nullptr;
    CModelCurrentStopLayerThreadColor* threadColor_ = nullptr;
    CModelCurrentStopLayerThreadCode* threadCode_ = nullptr;
    CModelCurrentStopLayerThreadBrand* threadBrand_ = nullptr;
    CModelStopLayerMode* stopLayerModeModel_ = nullptr;
    CModelHoopPosMode* hoopPosModeModel_ = nullptr;
    CModelCanDeleteSelectedDesign* canDelete_ = nullptr;
    CActionDeleteSelectedDesign* deleteAction_ = nullptr;
    CModelCanCloneSelectedDesign* canClone_ = nullptr;
    CActionCloneSelectedDesign* cloneAction_ = nullptr;
    CModelHasMultipleStopLayers* multipleLayers_ = nullptr;
    CModelHasDesign* hasDesign_ = nullptr;
    CModelInsideHoop* insideHoopModel_ = nullptr;
    CModelInsideHoop* beyondHoopModel_ = nullptr;
    CModelSelectedDesignChanged* selectedChanged_ = nullptr;
    CArtisticViewRedrawTimer* redrawTimer_ = nullptr;
};

}  // namespace UICEby

// The nested classes, by concern.
#include "uiceby/cuicebycombineddesigndrawing.h"
#include "uiceby/cuicebycombineddesignmodels.h"
#include "uiceby/cuicebycombineddesignstoplayermodels.h"
#include "uiceby/cuicebycombineddesigntransformation.h"
