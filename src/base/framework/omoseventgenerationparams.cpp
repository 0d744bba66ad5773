#include "framework/omoseventgenerationparams.h"

const OMOSEventGenerationParams& OMOSEventGenerationParams::defaultParams() {
    static const OMOSEventGenerationParams* const params = new OMOSEventGenerationParams();
    return *params;
}
