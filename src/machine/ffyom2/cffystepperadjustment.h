#pragma once
// The measured table between fabric feed Y step positions and mm
// ("FFYStepperAdjustmentTable"), loaded once from the object store.
#include <cstdint>

#include "pdu/csteptable.h"
#include "seri/icomplextype.h"

namespace PLAI {
class IPersistenceMGR;
}

namespace FFYOM2 {

class CFFYStepperAdjustment : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CFFYStepperAdjustment";

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // False when the store does not know the class or the object cannot be loaded.
    bool load(PLAI::IPersistenceMGR* persistence);
    // The nearest row (on a tie the larger step): steps becomes its step and
    // mm its position. False when not loaded or empty.
    bool stepsToMm(int32_t& steps, double& mm);
    bool isLoaded() const { return loaded_; }

private:
    PDU::CStepTable table_;
    uint16_t id_ = 1;
    bool loaded_ = false;
};

}  // namespace FFYOM2
