#include "eby/cebywritetoeeprom.h"

#include "eby/ebytrace.h"
#include "ebyi/iebydesign.h"
#include "ebyi/stopreason.h"
#include "fsai/ieepromdevice.h"

namespace EBY {

void CEbyWriteToEeprom::onMsgEBYStitchingStopped(const EBYI::CMsgEBYStitchingStopped& message) {
    EBYI::IEbyDesign* design = EBYI::IEbyDesign::getInstance();
    if (design == nullptr) return;
    if (message.getStopReason() == EBYI::eEndOfDesign) {
        writeStitchIndex(kNoIndex);
    } else {
        writeStitchIndex(static_cast<int32_t>(design->getCurrentStitchIndex()));
    }
}

void CEbyWriteToEeprom::writeOnPowerDown() {
    EBYI::IEbyDesign* design = EBYI::IEbyDesign::getInstance();
    if (design == nullptr || design->getStitchCount() == 0) return;
    int32_t index = kNoIndex;
    const MMU::CRcPtr<EBYI::CMsgEBYStitchingStopped> last = EBYI::CMsgEBYStitchingStopped::getLastMessage();
    if (last.isNull() || last->getStopReason() != EBYI::eEndOfDesign) {
        index = static_cast<int32_t>(design->getCurrentStitchIndex());
    }
    writeStitchIndex(index);
}

void CEbyWriteToEeprom::writeStitchIndex(int32_t index) {
    FSAI::IEepromDevice::CAcquire lock;
    if (!FSAI::IEepromDevice::isInstalled()) return;
    FSAI::IEepromDevice* eeprom = FSAI::IEepromDevice::getInstance(lock);
    eeprom->writeFixedData(kStitchIndexWord, index);
    int32_t stored = kNoIndex;
    eeprom->readFixedData(kStitchIndexWord, stored);
    if (stored != index) trace(TCSI::TL_ERROR, "Writing Index to EEprom failed");
}

}  // namespace EBY
