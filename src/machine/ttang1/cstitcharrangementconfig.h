#pragma once
// One pattern of needle move directions and the factor of the table offset
// for stitches that follow it; -2 accepts any direction.
#include <cstdint>

#include "seri/icomplextype.h"

namespace TTANG1 {

class CStitchArrangementConfig : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CStitchArrangementConfig";
    static constexpr int32_t kAny = -2;

    CStitchArrangementConfig() = default;
    CStitchArrangementConfig(int32_t last, int32_t next, int32_t old, double useOffset)
        : last_(last), next_(next), old_(old), useOffset_(useOffset) {}

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    // Positions in µm; on a match the factor is set to "UseOffset".
    bool matches(double& useOffset, int32_t last, int32_t actual, int32_t next, int32_t old) const;

private:
    int32_t last_ = kAny;
    int32_t next_ = kAny;
    int32_t old_ = kAny;
    double useOffset_ = 0.0;
    uint16_t objectId_ = 0;
};

// One row of the offset table: stitch-width difference (mm) to tension offset.
class CDynamicTensionRow : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "DynamicTensionRow";

    CDynamicTensionRow() = default;
    CDynamicTensionRow(double widthDiff, double offset) : widthDiff_(widthDiff), offset_(offset) {}

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    double getStitchWidthDiff() const { return widthDiff_; }
    double getTensionOffset() const { return offset_; }

private:
    double widthDiff_ = 0.0;
    double offset_ = 0.0;
};

}  // namespace TTANG1
