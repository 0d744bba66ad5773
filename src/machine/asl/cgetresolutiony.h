#pragma once
// Asks the sensor's Y resolution ("Y") for the identity record.
#include "asl/cgetresolution.h"

namespace ASL {

class CGetResolutionY : public CGetResolution {
public:
    CGetResolutionY(CDQPReader* reader, CDQPWriter* writer) : CGetResolution(reader, writer, "CGetResolutionY", 'Y') {}

protected:
    void store(float resolution) override;
};

}  // namespace ASL
