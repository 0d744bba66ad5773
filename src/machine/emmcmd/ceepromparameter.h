#pragma once
// One entry of the module's EEPROM parameter list ("EMMCmdEepromParameter"):
// its number in the module ("Id", whose low byte goes on the wire), its type
// text and its number of data bytes in the module.
#include <cstdint>
#include <string>

#include "pari/cmsgparparameterchanged.h"
#include "seri/icomplextype.h"

namespace EMMCmd {

class CEepromParameter : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                         public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "EMMCmdEepromParameter";

    CEepromParameter() = default;
    CEepromParameter(int32_t id, std::string type, uint32_t dataLength)
        : dataLength_(dataLength), type_(std::move(type)), id_(id) {}

    uint32_t getDataLength() const { return dataLength_; }
    const std::string& getType() const { return type_; }
    int32_t getId() const { return id_; }

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

private:
    uint32_t dataLength_ = 0;
    std::string type_;
    int32_t id_ = 0;
    uint16_t objectId_ = 1;
};

}  // namespace EMMCmd
