#pragma once
// The embroidery pattern engine: one process-wide instance, used on the
// thread of its user.
#include <cstdint>

class OMThread;

namespace UEPI {

class ICombinedDesign;

class IUepMGR {
public:
    virtual ~IUepMGR() = default;
    // The current combined design, created empty on first use; owned by the engine.
    virtual ICombinedDesign* getCombinedDesign() = 0;
    // How many more stitches the engine's stitch storage can take.
    virtual uint32_t getFreeStitchCount() = 0;
    // A new empty combined design, owned by the caller.
    virtual ICombinedDesign* createCombinedDesign() = 0;
    virtual void setRecalculationThread(OMThread*) {}

    // A null engine or a second one is fatal.
    static void setInstance(IUepMGR* manager);
    static IUepMGR* getInstance();
    static void deleteInstance();
};

}  // namespace UEPI
