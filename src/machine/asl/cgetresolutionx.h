#pragma once
// Asks the sensor's X resolution ("K") for the identity record.
#include "asl/cgetresolution.h"

namespace ASL {

class CGetResolutionX : public CGetResolution {
public:
    CGetResolutionX(CDQPReader* reader, CDQPWriter* writer) : CGetResolution(reader, writer, "CGetResolutionX", 'K') {}

protected:
    void store(float resolution) override;
};

}  // namespace ASL
