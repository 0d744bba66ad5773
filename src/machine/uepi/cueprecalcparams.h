#pragma once
// The recalculation parameters of a design.

namespace UEPI {

struct CUepRecalcParams {
    float stitchLength = 8.0f;  // mm
    bool stitchLengthEnabled = false;
    float density = 1.0f;
    bool upToDate = false;

    bool needsRecalculation() const { return !upToDate && (stitchLengthEnabled || density != 1.0f); }
    void markUpToDate() { upToDate = true; }
};

}  // namespace UEPI
