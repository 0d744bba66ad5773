#pragma once
// The embroidery stitch processor's manager interface ("ESP"): recalculates
// the stitches of resized designs on request from the message bus.
#include "symi/isubsystemmgr.h"

namespace ESPI {

class IEmbroideryStitchProcessorMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "ESP"; }
    uint32_t getDefaultPriority() const override { return 20; }

    // Fatal twice or for null; registers the manager with the system manager.
    static void setInstance(IEmbroideryStitchProcessorMGR* manager);
    // The manager or null; declares the caller's relation to it.
    static IEmbroideryStitchProcessorMGR* getInstance();
    // Forgets the manager (its runner deletes it at the end of the run).
    static void clearInstance();
};

}  // namespace ESPI
