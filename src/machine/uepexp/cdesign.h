#pragma once
// One design of the EXP family: a chain of stop layers of stitch nodes, with
// its extent, scale and transform bookkeeping and the EXP and INF readers.
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/crcptr.h"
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
    // The most stitches a combination holds: a file above it is refused
    // whole, a copy that would take the combination above it is not made.
    static constexpr uint32_t kMaxStitches = 300000;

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
    void transform(const UEPI::CUepTransform& transform) override;
    // A copy with its own id and no combined design; null when the node pool
    // lacks the stitch count plus 1000 of headroom.
    virtual CDesign* clone();
    virtual void setRecalculationThread(OMThread* thread);
    // Reads one design from the EXP stream from (x, y) on, taking at most
    // room nodes (counted down, with the hidden jumps a long move will be
    // split into); returns the next design of the same stream, or null.
    // Reading ends as refused when the room runs out.
    virtual CDesign* readStitches(SERI::IInputStreamer& input, int32_t& x, int32_t& y, uint32_t& room);

    // Reads every design of the stream into this chain, from (0, 0) on. A
    // stream of more than the read room's stitches leaves the design empty
    // and the chain without the next designs, refused.
    virtual void read(SERI::IInputStreamer& input);
    // The nodes the next read may take (kMaxStitches unless set).
    void setReadRoom(uint32_t room) { readRoom_ = room; }
    // Whether the last read was refused for its stitches.
    bool wasRefused() const { return refused_; }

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

protected:
    // Takes the room of a node at (x, y) that follows one at (fromX, fromY):
    // the node and the hidden jumps its move will be split into. False, and
    // the read refused, when the room holds less.
    bool takeRoom(uint32_t& room, int64_t fromX, int64_t fromY, int64_t x, int64_t y);
    static void deleteLayers(CStopLayer* first);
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
    bool refused_ = false;
};

}  // namespace UEPExp
