#pragma once
// The stored rotary-hook selection ("MAC_RotaryHookConfiguration") and the
// start-up step that applies it to the output "doRotaryHookSelect".
#include <cstdint>

#include "seri/icomplextype.h"

namespace IOPI {
class IIOPointMGR;
}
namespace PLAI {
class IPersistenceMGR;
}

namespace MAC {

class CRotaryHookConfiguration : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "MAC_RotaryHookConfiguration";
    static constexpr const char* kOutputName = "doRotaryHookSelect";

    bool getRotaryHookSelect() const { return rotaryHookSelect_; }
    void setRotaryHookSelect(bool value) { rotaryHookSelect_ = value; }

    // Loads the stored selection through the persistence manager (the default
    // false when there is none or the load fails) and applies it to the digital
    // output "doRotaryHookSelect": stop, start, set value, initialise. Nothing is
    // applied when the IO-point manager or that output is missing. Uses the
    // installed managers.
    static void loadAndApply();
    static void loadAndApply(PLAI::IPersistenceMGR* persistence, IOPI::IIOPointMGR* points);

    // IComplexType: "RotaryHookSelect".
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    int32_t getVersion() override { return 1; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

private:
    bool rotaryHookSelect_ = false;
    uint16_t objectId_ = 1;
};

}  // namespace MAC
