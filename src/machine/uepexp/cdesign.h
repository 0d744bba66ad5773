#pragma once
// One design of the EXP family: a chain of stop layers of stitch nodes, with
// its extent, scale and transform bookkeeping and the EXP and INF readers.
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/crcptr.h"
#include "uepexp/cstitchcoord.h"
#include "uepi/icombineddesign.h"
#include "uepi/idesign.h"
#include "uepi/iuepprogresscb.h"

class OMThread;

namespace BTI {
class CByteArray;
}
namespace MSBI {
class CEbyStitchData;
}
namespace SERI {
class IInputStreamer;
}

namespace UEPExp {

class CCombinedDesign;
class CStopLayer;
class CUepRecalculateStitchData;

class CDesign : public UEPI::IDesign {
public:
    // The most stitches a combination stores (storedStitches): a file above
    // it is refused whole, an edit that would take the combination above it
    // is not made.
    static constexpr uint32_t kMaxStitches = UEPI::ICombinedDesign::kMostStitches;
    // The most bytes a combination's colour information holds (its colour
    // file): every colour layer takes an entry of its thread in it.
    static constexpr uint32_t kMaxColourBytes = UEPI::ICombinedDesign::kMostColourBytes;
    // The bytes of the colour information's header, and of the shortest
    // entry a layer can take (a brand of one character, no name).
    static constexpr uint32_t kColourHeaderBytes = 16;
    static constexpr uint32_t kLeastColourEntryBytes = 12;
    // What a read was refused for.
    enum class Refusal { None, Stitches, Colours };

    // The design's own progress callback of its recalculation: applies the
    // result and hands progress and completion on to the caller's callback.
    class CRecalculateStitchDataProgressCB : public UEPI::IUepProgressCB {
    public:
        explicit CRecalculateStitchDataProgressCB(CDesign* design);
        void onProgress(int percent) override;
        void onFinished(bool success) override;
        void setOuter(UEPI::IUepProgressCB* outer) { outer_ = outer; }
        void setRecalculation(CUepRecalculateStitchData* recalculation) { recalculation_ = recalculation; }

    private:
        CDesign* design_;
        CUepRecalculateStitchData* recalculation_ = nullptr;
        UEPI::IUepProgressCB* outer_ = nullptr;
    };

    explicit CDesign(OMThread* recalculationThread = nullptr);
    ~CDesign() override;
    CDesign(const CDesign&) = delete;
    CDesign& operator=(const CDesign&) = delete;

    // IDesignElement, IDesign
    void clear() override;
    UEPI::CUepRect getExtent(bool sewnOnly) override;
    UEPI::CStitchIteratorAccess getStitchIterator() override;
    void setRecalculationParameters(const UEPI::CUepRecalcParams& params) override;
    int getId() override { return static_cast<int>(id_); }
    const char* getName() override { return name_.empty() ? nullptr : name_.c_str(); }
    int getFirstStitchIndex() override;
    UEPI::ILetteringData* getLetteringData() override { return nullptr; }
    UEPI::CStopLayerIteratorAccess getStopLayerIterator() override;
    bool needsRecalculation() override;
    UEPI::IUepStopWorkCB* recalculateStitches(UEPI::IUepProgressCB* progress) override;
    bool resequenceColors(bool avoidOverlap) override;
    void resetFirstStitchFunction() override;
    void setName(const char* name) override;
    // Refused, with one Error line, when it would take the combination above kMaxStitches.
    void transform(const UEPI::CUepTransform& transform) override;
    // The transform, unbounded.
    virtual void applyTransform(const UEPI::CUepTransform& transform) { mapStitches(transform); }
    // A copy with its own id and no combined design; null when the node pool
    // lacks the stitch count plus 1000 of headroom.
    virtual CDesign* clone();
    virtual void setRecalculationThread(OMThread* thread);
    // Reads one design from the EXP stream from (x, y) on, storing at most
    // room stitches (counted down as storedStitches counts them); returns the
    // next design of the same stream, or null. Reading ends as refused when
    // the room runs out.
    virtual CDesign* readStitches(SERI::IInputStreamer& input, int32_t& x, int32_t& y, uint32_t& room);

    // Reads every design of the stream into this chain, from (0, 0) on. A
    // stream of more than the read room's stitches leaves the design empty
    // and the chain without the next designs, refused.
    virtual void read(SERI::IInputStreamer& input);
    // The nodes the next read may take (kMaxStitches unless set), and the
    // colour layers (those kMaxColourBytes keeps at their shortest unless set).
    void setReadRoom(uint32_t room) { readRoom_ = room; }
    void setReadLayers(uint32_t layers) { readLayers_ = layers; }
    // Whether the last read was refused, for its stitches or its colour layers.
    bool wasRefused() const { return refused_; }
    Refusal refusedFor() const {
        return refused_ ? (refusedForLayers_ ? Refusal::Colours : Refusal::Stitches) : Refusal::None;
    }
    // The bytes the colour information of the layers from first on (up to
    // end) takes, without the header.
    static uint32_t colourBytes(const CDesign* first, const CDesign* end = nullptr);
    static uint32_t colourEntryBytes(const CStopLayer& layer);

    // Sets the threads of the stop layers (across the chain) from INF bytes:
    // one record per layer as read, so a layer the reader dropped takes its
    // record with it.
    void setupThreadDataFromINFData(const BTI::CByteArray& data);
    // The stop layer at a zero-based index across this design and the next ones.
    CStopLayer* findStopLayer(int index);
    static CStopLayer* cloneStopLayers(const CStopLayer* first);
    void clearExtentCache();
    // Rebuilds the stop layers from recalculated moves; null data keeps the
    // scaled stitches and only drops the recalculation state.
    void applyRecalculatedStitches(const MMU::CRcPtr<MSBI::CEbyStitchData>& data);
    CUepRecalculateStitchData* getRecalculation() const { return recalculation_; }

    CDesign* getNext() const { return next_; }
    void setNext(CDesign* next) { next_ = next; }
    CDesign*& nextRef() { return next_; }
    CCombinedDesign* getCombinedDesign() const { return combinedDesign_; }
    void setCombinedDesign(CCombinedDesign* owner) { combinedDesign_ = owner; }
    CStopLayer* getFirstStopLayer() const { return stopLayers_; }
    CStopLayer*& firstStopLayerRef() { return stopLayers_; }
    CStopLayer* getUnscaledStopLayers() const { return unscaledStopLayers_; }
    CStopLayer*& unscaledStopLayersRef() { return unscaledStopLayers_; }
    void dropUnscaledStopLayers();
    double getScaleX() const { return scaleX_; }
    double getScaleY() const { return scaleY_; }
    const UEPI::CUepRecalcParams& getRecalculationParameters() const { return recalcParams_; }
    OMThread* getRecalculationThread() const { return recalculationThread_; }
    int countStitches();
    // The stitches a save of the designs from first on (up to end) stores,
    // the hidden jumps of their preparation (CCombinedDesign::prepareStitches)
    // included: every node but each design's first. With t, the nodes of
    // mapped (of every design when mapped is null) are counted where t would
    // put them.
    static uint32_t storedStitches(CDesign* first, const CDesign* mapped = nullptr,
                                   const UEPI::CUepTransform* t = nullptr, const CDesign* end = nullptr);
    // As storedStitches, with the nodes of every design of mapped placed by t.
    static uint32_t storedStitches(CDesign* first, const std::vector<const CDesign*>& mapped,
                                   const UEPI::CUepTransform& t);

    // Counts what storedStitches counts, layer by layer in the order the
    // writer walks them.
    class CStoredCount {
    public:
        // Adds a layer: the first of a design, one joined to the layer before
        // it (no layer border between them) or one of its own; its nodes
        // placed by t when given. False when the walk ends at it (a layer
        // without nodes).
        bool add(const CStopLayer& layer, bool startsDesign, bool joined, const UEPI::CUepTransform* t = nullptr);
        uint32_t total() const { return count_ < UINT32_MAX ? static_cast<uint32_t>(count_) : UINT32_MAX; }

    private:
        uint64_t count_ = 0;
        bool started_ = false;
        float x_ = 0.0f;
        float y_ = 0.0f;
    };

protected:
    // Reserves in the run the hidden jumps a node at (x, y) after one at
    // (fromX, fromY) will get: those splitting a long move, with the two
    // before a new layer that starts elsewhere. False when the run's budget
    // holds less.
    // Marks the read refused when refused is true.
    void markRefused(bool refused) { refused_ = refused_ || refused; }
    // Takes one more colour layer of the read's room; false, and the read
    // refused, when none is left.
    bool takeLayer();
    static bool reserveJumps(CStitchCoord::CRun& nodes, int64_t fromX, int64_t fromY, int64_t x, int64_t y,
                             bool layerStart);
    // Whether the transform keeps the combination within kMaxStitches (or
    // adds nothing); told by one Error line when not.
    bool allowsTransform(const UEPI::CUepTransform& transform);
    // The transform of the stitches, unbounded (a layout of the design's own).
    void mapStitches(const UEPI::CUepTransform& transform);
    static void deleteLayers(CStopLayer* first);
    // Whether this design's layers in the order given (those of the same
    // thread joined) keep the combination within kMaxStitches, or add nothing.
    bool keepsWithinLimit(const std::vector<CStopLayer*>& layers, const std::vector<int>& order);
    void removeShortLayers();
    // The layer read at a zero-based position across this design and the next
    // ones, the dropped layers counted; null for a dropped one or past the end.
    CStopLayer* findReadLayer(int index);
    void copyScaleFrom(const CDesign& other);

private:
    CDesign* next_ = nullptr;
    CCombinedDesign* combinedDesign_ = nullptr;
    uint32_t id_;
    UEPI::CUepRect sewnExtent_;
    UEPI::CUepRect fullExtent_;
    std::string name_;
    double maxScale_ = 1.21;
    double minScale_ = 0.9;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    UEPI::CUepRecalcParams recalcParams_;
    OMThread* recalculationThread_;
    CStopLayer* stopLayers_ = nullptr;
    // The positions, in the order read, of the layers the reader dropped for
    // holding fewer than two nodes.
    std::vector<int> droppedLayers_;
    CStopLayer* unscaledStopLayers_ = nullptr;
    CRecalculateStitchDataProgressCB* progressCallback_ = nullptr;
    CUepRecalculateStitchData* recalculation_ = nullptr;
    uint32_t readRoom_ = kMaxStitches;
    uint32_t readLayers_ = (kMaxColourBytes - kColourHeaderBytes) / kLeastColourEntryBytes;
    // The layers the read running on this design may still make.
    uint32_t layersLeft_ = 0;
    bool refused_ = false;
    bool refusedForLayers_ = false;
};

}  // namespace UEPExp
