#pragma once
// A design read from a DST file: a 512-byte header, then 3-byte records.
#include "uepexp/cdesign.h"

namespace UEPExp {

class CDSTDesign : public CDesign {
public:
    explicit CDSTDesign(OMThread* recalculationThread = nullptr) : CDesign(recalculationThread) {}
    // Reads the one design of the stream; x and y stay as they are.
    CDesign* readStitches(SERI::IInputStreamer& input, int32_t& x, int32_t& y, uint32_t& room) override;
};

}  // namespace UEPExp
