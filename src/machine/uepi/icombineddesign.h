#pragma once
// Several designs and letterings placed together.
#include <cstdint>
#include <vector>

#include "mmu/crcptr.h"
#include "uepi/idesign.h"

namespace FSAI {
class IWriter;
}
namespace PARI {
class CParameter;
class CReadParamSet;
}  // namespace PARI
namespace PCC {
class CCatalogNode;
}
namespace SDDI {
class CDeviceCatalogReader;
class CDeviceCatalogWriter;
}  // namespace SDDI
namespace SERI {
class IInputStreamer;
class IOutputStreamer;
}  // namespace SERI

namespace UEPI {

class IStopLayer;

class ICombinedDesign : public IDesign {
public:
    using CReaderPtr = MMU::CRcPtr<SDDI::CDeviceCatalogReader>;
    using CWriterPtr = MMU::CRcPtr<SDDI::CDeviceCatalogWriter>;
    using CNodePtr = MMU::CRcPtr<PCC::CCatalogNode>;

    // The stitches a combination stores at most, hidden moves included.
    static constexpr uint32_t kMostStitches = 300000;
    // The bytes a combination's colour information holds at most (the colour file beside a saved
    // design): an entry of each colour layer's thread.
    static constexpr uint32_t kMostColourBytes = 65535;

    virtual IDesign* addDesignFromStitches(CStitchIteratorAccess stitches, int position) = 0;
    virtual IDesign* cloneDesign(int designId, int position) = 0;
    virtual void removeDesign(int designId) = 0;
    virtual MMU::CRcPtr<PARI::CParameter> getColorInformation() = 0;
    // The first design of the design iterator with the id, or null.
    virtual IDesign* getDesign(int designId);
    virtual CDesignIteratorAccess getDesignIterator() = 0;
    // Counted from 0 along the design iterator.
    virtual IDesign* getDesignAt(short index);
    // Counted from 0 along the stop-layer iterator over all designs.
    virtual IStopLayer* getStopLayerAt(short index);
    virtual IDesign* loadAndAddDesign(SERI::IInputStreamer& input, PARI::CReadParamSet* properties, int position) = 0;
    virtual IDesign* loadAndAddDesign(CReaderPtr reader, CNodePtr entry, int position) = 0;
    virtual IDesign* loadAndAddLetteringDesign(SERI::IInputStreamer& input, PARI::CReadParamSet* properties,
                                               int position) = 0;
    virtual IDesign* loadAndAddLetteringDesign(CReaderPtr reader, CNodePtr entry, int position) = 0;
    virtual bool combineDesigns(int, int, bool) { return false; }
    virtual bool writeSvg(FSAI::IWriter* writer, CStitchIteratorAccess outline) = 0;
    virtual bool save(SERI::IOutputStreamer& output) = 0;
    virtual bool save(CWriterPtr writer) = 0;
    // The requests refused so far for taking the combination above kMostStitches (loads, copies,
    // transformations ...), each also told by one Error line: a screen compares the count before
    // and after a request a person made, to tell the refusal.
    virtual uint32_t refusalsAtTheLimit() const { return 0; }
    // The bytes the colour information of all designs takes (at most kMostColourBytes).
    virtual uint32_t colourBytes() const { return 0; }
    // Whether the last of them was refused for its colours (kMostColourBytes), not its stitches.
    virtual bool lastRefusalForColours() const { return false; }
    // Moves the designs given, together, by the transform: bounded as one step, so that the moves
    // between them stay as they are; refused as a whole (one Error line) when it would take the
    // combination above kMostStitches.
    virtual bool transformDesigns(const std::vector<IDesign*>& designs, const CUepTransform& transform);
};

}  // namespace UEPI
