#pragma once
// The numeric recalculation of a design's stitches for a new size, density and
// stitch length. Reads the stitches through the provider and writes the new
// ones through it; every run keeps its state in an object of its own.
#include <cstdint>

namespace ESP {

class IEspDataProvider;

// The parameters as a run uses them.
struct CRecalcParameters {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float meanScale = 1.0f;
    float columnSpacingFactor = 1.0f;
    float fillSpacingFactor = 1.0f;
    float stitchLength = 0.0f;  // mm
    bool stitchLengthGiven = false;
    float longestMove = 127.0f;  // 0.1 mm
    bool resize = false;
    bool changed = false;
};

// Scale factors outside 0.01..3.0 become 1.0; a given stitch length at scale
// (1, 1) becomes scale 1.01; the spacing factor is clamped to 0.1..4.0.
CRecalcParameters setRecalcParameters(float scaleX, float scaleY, float spacingFactor, float stitchLength);

// The kinds of stitching the recalculation tells apart.
enum class ERunKind { Plain, Column, Fill, Straight, ShortRun, Motif };

// Told of every segment a run regenerates: its kind and its number of points
// (the segment's start point included).
class IRecalcRunObserver {
public:
    virtual ~IRecalcRunObserver() = default;
    virtual void segmentRecognised(ERunKind kind, int points) = 0;
};

// Works off the whole input; the last output is always (0, 0, 3).
void recalcDesignStitches(float scaleX, float scaleY, float spacingFactor, float stitchLength,
                          IEspDataProvider& provider, IRecalcRunObserver* observer = nullptr);

}  // namespace ESP
