#pragma once
// The stitch list of a design as the embroidery screen hands it to the machine
// side: one 4-byte record per stitch and one record per colour layer. Shared
// through counted references (MMU::CRcPtr); filled before it is sent and not
// changed afterwards, apart from the layer times the machine-side design writes.
#include <atomic>
#include <cstdint>
#include <vector>

#include "pari/creadparamset.h"

namespace EBYI {

class CEbyStitches {
public:
    class CStitch {
    public:
        CStitch() = default;
        // The layer index saturates at 255.
        CStitch(int8_t x, int8_t y, uint8_t functionCode, int32_t layer)
            : x_(x),
              y_(y),
              functionCode_(functionCode),
              layer_(static_cast<uint8_t>(layer < 0 ? 0 : (layer > 255 ? 255 : layer))) {}

        int8_t getX() const { return x_; }
        int8_t getY() const { return y_; }
        uint8_t getFunctionCode() const { return functionCode_; }
        uint8_t getLayer() const { return layer_; }

    private:
        int8_t x_ = 0;
        int8_t y_ = 0;
        uint8_t functionCode_ = 0;
        uint8_t layer_ = 0;
    };

    class CLayer {
    public:
        int32_t remainingTime = 0;  // seconds from the start of this layer to the end of the design
        int32_t layerTime = 0;      // seconds of this layer alone
        int32_t layerType = 0;      // 0 standard embroidery
        PARI::CReadParamSet parameters;
        int32_t firstStitch = 0;
        int32_t lastStitch = 0;  // the stop or end stitch that closes the layer
    };

    static constexpr uint8_t kEndOfData = 3;

    // Reserves room for the given number of stitches.
    explicit CEbyStitches(uint32_t stitchCount = 0);
    CEbyStitches(const CEbyStitches&) = delete;
    CEbyStitches& operator=(const CEbyStitches&) = delete;

    void addStitch(const CStitch& stitch) { stitches_.push_back(stitch); }
    void addLayer(const CLayer& layer) { layers_.push_back(layer); }
    uint32_t getStitchCount() const { return static_cast<uint32_t>(stitches_.size()); }
    uint32_t getLayerCount() const { return static_cast<uint32_t>(layers_.size()); }

    // An index beyond the list takes the last stitch (level-2 trace); an empty
    // list answers a zero stitch with the end-of-data code.
    CStitch getStitch(uint32_t index) const;
    // An index beyond the layers is a broken precondition.
    CLayer& getLayer(uint32_t index);
    // The stitch's layer field; for 255 the layer record (from 255 on) whose
    // range holds the stitch, or the layer count when none does.
    uint32_t getLayerIndexOfStitch(uint32_t stitchIndex) const;

    void addRef() { count_.fetch_add(1, std::memory_order_relaxed); }
    // The last release deletes the list.
    void release();

private:
    ~CEbyStitches() = default;

    std::vector<CLayer> layers_;
    std::atomic<uint32_t> count_{0};
    std::vector<CStitch> stitches_;
};

}  // namespace EBYI
