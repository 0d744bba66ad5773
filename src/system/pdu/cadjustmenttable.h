#pragma once
// Maps an integer input to an integer output: by position (input - Min) /
// Resolution when there is a resolution, else by the first entry above it.
#include <cstdint>
#include <optional>
#include <vector>

#include "seri/icomplextype.h"

namespace PDU {

class CAdjustmentTableEntry;

class CAdjustmentTable : public SERI::IComplexType {
public:
    CAdjustmentTable();
    ~CAdjustmentTable() override;
    CAdjustmentTable(const CAdjustmentTable&) = delete;
    CAdjustmentTable& operator=(const CAdjustmentTable&) = delete;

    const char* getClassName() override { return "CAdjustmentTable"; }
    // A stored "Resolution" of 0 means no resolution.
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    bool computeIndex(int32_t input, int32_t& index) const;
    // False (output untouched) when the computed index has no entry.
    bool lookup(int32_t input, int32_t& output) const;
    void sortEntries();

    std::vector<CAdjustmentTableEntry*>& getEntries() { return entries_; }
    void setRange(int32_t min, int32_t max) {
        min_ = min;
        max_ = max;
    }
    void setResolution(std::optional<int32_t> resolution) { resolution_ = resolution; }

    static void registerCreator();

private:
    int32_t max_ = 0;
    int32_t min_ = 0;
    std::optional<int32_t> resolution_;
    uint16_t id_ = 1;
    std::vector<CAdjustmentTableEntry*> entries_;
};

}  // namespace PDU
