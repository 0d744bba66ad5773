#pragma once
// The module's EEPROM parameters of this machine generation: read ('L') and
// write ('E') requests, the decoding of the answers into the machine
// parameters 133, 134, 177, 450, 451 and 452, and the correction record of the
// hoop groups (X and Y bytes for the general hoops and the groups 10, 4 and 9).
// A correction byte: bit 0 set, bit 1 negative, bits 2-7 the amount.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "ebyi/cmsgebyerrorcode.h"
#include "emmcmd/imoduleeepromparameters.h"

namespace EMMCmdNG {

class CModuleEepromParameters : public EMMCmd::IModuleEepromParameters,
                                public EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender {
public:
    enum ECorrection : size_t { xGeneral, xGroup10, xGroup4, xGroup9, yGeneral, yGroup10, yGroup4, yGroup9 };

    void onMsgEBYReceiveData(const EBYI::CMsgEBYReceiveData& message) override;
    void onHoopTypeChanged() override;
    void sendReadRequest(const std::string& moduleId, uint32_t dataLength) override;
    void sendWriteRequest(const std::string& moduleId, int32_t value) override;
    void sendWriteTextRequest(const std::string& moduleId, const std::string& text) override;

    uint8_t getCorrection(ECorrection which) const { return static_cast<uint8_t>(corrections_[which].load()); }
    void setCorrection(ECorrection which, uint8_t value) { corrections_[which].store(value); }

    static uint8_t encodeCorrection(int32_t value);
    static bool isSet(uint8_t correction) { return (correction & 0x01) != 0; }
    static int32_t decodeCorrection(uint8_t correction);

private:
    // The record entry of the axis for the hoop type (the general one outside the groups).
    static size_t groupOf(int32_t hoopType, bool xAxis);
    int32_t correctionOfAttachedHoop(bool xAxis) const;
    void publishReadValue(const std::string& data);
    void confirmWrite();
    void publish(int32_t id, PARI::CVariant* value);
    void sendErrorCode(int32_t code);

    std::array<std::atomic<uint32_t>, 8> corrections_{};
};

}  // namespace EMMCmdNG
