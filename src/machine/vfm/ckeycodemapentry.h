#pragma once
// One virtual function of the key-code map: its key or key combination, whether
// it fires on pressing or on release, and its rank among functions sharing a key.
#include <cstdint>
#include <vector>

#include "seri/icomplextype.h"

namespace VFM {

class CKeyCodeMapEntry : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "KeyCodeMapEntry";

    CKeyCodeMapEntry() = default;
    CKeyCodeMapEntry(uint16_t functionCode, bool activationOnPressed, std::vector<uint16_t> keyCodes,
                     uint16_t priority = 0, std::vector<uint16_t> xorFunctions = {});

    uint16_t getVirtualFunctionCode() const { return functionCode_; }
    bool isActivationOnPressed() const { return activationOnPressed_; }
    const std::vector<uint16_t>& getKeyCodes() const { return keyCodes_; }
    uint16_t getPriority() const { return priority_; }
    const std::vector<uint16_t>& getXorFunctions() const { return xorFunctions_; }

    // "Priority", "ActivationOnPressed", "KeyCode", "VirtualFunctionCode", "XOR_Functions".
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

private:
    uint16_t functionCode_ = 0;
    bool activationOnPressed_ = false;
    std::vector<uint16_t> keyCodes_;
    uint16_t priority_ = 0;
    std::vector<uint16_t> xorFunctions_;
};

}  // namespace VFM
