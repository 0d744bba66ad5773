#pragma once
// Keeps the design's current stitch index in EEPROM fixed-data word 14 when
// stitching stops and on power-down; -1 means no index (the end of the design).
#include <cstdint>

#include "ebyi/cmsgebystitchingstopped.h"

namespace EBY {

class CEbyWriteToEeprom : public EBYI::CMsgEBYStitchingStopped::CMsgEBYStitchingStoppedReceiver {
public:
    static constexpr uint32_t kStitchIndexWord = 14;
    static constexpr int32_t kNoIndex = -1;

    void onMsgEBYStitchingStopped(const EBYI::CMsgEBYStitchingStopped& message) override;
    // Stores the current index unless the last stop was the design's end; nothing without
    // a design or without stitches. Without any stop notice the current index is stored.
    void writeOnPowerDown();
    // Writes the word and reads it back; a difference is traced. Nothing without EEPROM.
    void writeStitchIndex(int32_t index);
};

}  // namespace EBY
