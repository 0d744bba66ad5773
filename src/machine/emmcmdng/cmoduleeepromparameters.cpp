#include "emmcmdng/cmoduleeepromparameters.h"

#include <cstdlib>

#include "ebyi/iebyhoop.h"
#include "emmcmdng/cmoduleposition.h"
#include "emmcmdng/emmcmdngtrace.h"
#include "emmcmdng/modulecommands.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace EMMCmdNG {

namespace {
constexpr int32_t kEepromCorrectionX = PARI::EBY_MODULE_CORRECTION_OFFSET_X;
constexpr int32_t kEepromCorrectionY = PARI::EBY_MODULE_CORRECTION_OFFSET_Y;
constexpr int32_t kEepromPurchaseDate = PARI::EBY_MODULE_PURCHASE_DATE;
constexpr int32_t kEepromTimePowerOn = PARI::EBY_MODULE_TIME_POWER_ON;
constexpr int32_t kEepromTimeStandby = PARI::EBY_MODULE_TIME_STANDBY;
constexpr int32_t kEepromTimeWorking = PARI::EBY_MODULE_TIME_WORKING;
constexpr int32_t kEepromAnswerRefused = 3;

// Byte i of the data, 0 when the data is shorter.
uint8_t dataByte(const std::string& data, size_t i) { return i < data.size() ? static_cast<uint8_t>(data[i]) : 0; }

uint8_t xorOf(const std::string& bytes, size_t from, size_t to) {
    uint8_t sum = 0;
    for (size_t i = from; i < to && i < bytes.size(); ++i)
        sum = static_cast<uint8_t>(sum ^ static_cast<uint8_t>(bytes[i]));
    return sum;
}

// The published long value of the id, or none.
bool currentLong(int32_t id, int32_t& value) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull()) return false;
    const PARI::CVariant* current = parameter->getValue(PARI::CParameter::TEMP, true);
    if (current == nullptr || !current->isNumeric()) return false;
    value = current->asLong();
    return true;
}
}  // namespace

uint8_t CModuleEepromParameters::encodeCorrection(int32_t value) {
    const int32_t amount = std::abs(value) % 64;
    return static_cast<uint8_t>(0x01 | (value < 0 ? 0x02 : 0x00) | (amount << 2));
}

int32_t CModuleEepromParameters::decodeCorrection(uint8_t correction) {
    const int32_t amount = correction >> 2;
    return (correction & 0x02) != 0 ? -amount : amount;
}

size_t CModuleEepromParameters::groupOf(int32_t hoopType, bool xAxis) {
    const size_t base = xAxis ? xGeneral : yGeneral;
    switch (hoopType) {
        case 10:
        case 110:
        case 210:
        case 310:
            return base + 1;
        case 4:
        case 104:
        case 204:
        case 304:
            return base + 2;
        case 9:
        case 109:
        case 209:
        case 309:
            return base + 3;
        default:
            return base;
    }
}

int32_t CModuleEepromParameters::correctionOfAttachedHoop(bool xAxis) const {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return 0;
    const auto specific = static_cast<uint8_t>(corrections_[groupOf(hoop->getHoopType(), xAxis)].load());
    if (isSet(specific)) return decodeCorrection(specific);
    const auto general = static_cast<uint8_t>(corrections_[xAxis ? xGeneral : yGeneral].load());
    return isSet(general) ? decodeCorrection(general) : 0;
}

void CModuleEepromParameters::sendReadRequest(const std::string& moduleId, uint32_t dataLength) {
    EBYI::CMsgEBYSendData::CMsgEBYSendDataSender::send("L" + moduleId, static_cast<int32_t>(dataLength) + 4);
}

void CModuleEepromParameters::sendWriteRequest(const std::string& moduleId, int32_t value) {
    const uint8_t id = moduleId.empty() ? 0 : static_cast<uint8_t>(moduleId[0]);
    std::string data;
    if (id == 6 || id == 7) {
        EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
        if (hoop == nullptr) return;
        const bool xAxis = id == 6;
        const int32_t type = hoop->getHoopType();
        if (type != 1) corrections_[groupOf(type, xAxis)].store(encodeCorrection(value));
        const size_t base = xAxis ? xGeneral : yGeneral;
        for (size_t which : {base + 2, base + 1, base + 3, base}) {
            data += static_cast<char>(corrections_[which].load() & 0xFF);
        }
    } else if (id == 9) {
        for (int shift = 24; shift >= 0; shift -= 8) data += static_cast<char>((value >> shift) & 0xFF);
    } else {
        return;
    }
    EBYI::CMsgEBYSendData::CMsgEBYSendDataSender::send(
        "E" + moduleId + data + static_cast<char>(xorOf(data, 0, data.size())), 4);
}

void CModuleEepromParameters::sendWriteTextRequest(const std::string& moduleId, const std::string& text) {
    std::string data;
    for (char c : text) {
        if (c >= '0' && c <= '9') data += c;
    }
    EBYI::CMsgEBYSendData::CMsgEBYSendDataSender::send(
        "E" + moduleId + data + static_cast<char>(xorOf(data, 0, data.size())), 4);
}

void CModuleEepromParameters::onMsgEBYReceiveData(const EBYI::CMsgEBYReceiveData& message) {
    if (!active_.load()) return;
    const std::string& answer = message.getDataReceived();
    if (answer.size() < 2 || static_cast<uint8_t>(answer[0]) != 0x06) {
        sendErrorCode(kEepromAnswerRefused);
        return;
    }
    if (answer[1] == 'l') {
        if (answer.size() < 4 || xorOf(answer, 3, answer.size() - 1) != static_cast<uint8_t>(answer.back())) {
            sendErrorCode(kModuleChecksumError);
            return;
        }
        publishReadValue(answer.substr(3, answer.size() - 4));
    } else if (answer[1] == 'e') {
        const int32_t code = dataByte(answer, 2) * 256 + dataByte(answer, 3);
        if (code == 0) {
            confirmWrite();
        } else {
            CModulePosition::reportModuleError(code);
        }
    } else {
        sendErrorCode(kErrorProtocol);
        trace(TCSI::TL_ERROR, "CModuleEepromParameters::onMsgEBYReceiveData(): error == eProtocol");
    }
}

void CModuleEepromParameters::sendErrorCode(int32_t code) {
    EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender::send(code);
}

void CModuleEepromParameters::publish(int32_t id, PARI::CVariant* value) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
}

void CModuleEepromParameters::publishReadValue(const std::string& data) {
    const int32_t pending = pendingParameter_.load();
    if (pending == kEepromCorrectionX || pending == kEepromCorrectionY) {
        const bool xAxis = pending == kEepromCorrectionX;
        const size_t base = xAxis ? xGeneral : yGeneral;
        const size_t order[] = {base + 2, base + 1, base + 3, base};
        for (size_t i = 0; i < 4; ++i) corrections_[order[i]].store(dataByte(data, i));
        publish(pending, new PARI::CVariant(correctionOfAttachedHoop(xAxis)));
    } else if (pending == kEepromPurchaseDate) {
        std::string text;
        if (!data.empty() && (dataByte(data, 0) & 0x0F) != 0x0F) {
            for (size_t i = 0; i < data.size(); ++i) {
                if (i == 2 || i == 4) text += '.';
                text += data[i];
            }
        }
        publish(pending, new PARI::CVariant(text));
    } else if (pending == kEepromTimePowerOn || pending == kEepromTimeWorking) {
        uint32_t seconds = 0;
        for (size_t i = 0; i < 4 && i < data.size(); ++i) seconds = (seconds << 8) | dataByte(data, i);
        publish(pending, new PARI::CVariant(static_cast<int32_t>(seconds) / 60));
        int32_t powerOn = 0;
        int32_t working = 0;
        currentLong(kEepromTimePowerOn, powerOn);
        currentLong(kEepromTimeWorking, working);
        publish(kEepromTimeStandby, new PARI::CVariant(powerOn - working));
    }
}

void CModuleEepromParameters::confirmWrite() {
    const int32_t pending = pendingParameter_.load();
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(pending);
    if (parameter.isNull()) return;
    const PARI::CVariant* current = parameter->getValue(PARI::CParameter::TEMP, true);
    if (current == nullptr || current->isNull()) return;
    if (pending == kEepromCorrectionX || pending == kEepromCorrectionY || pending == kEepromTimePowerOn) {
        if (current->isNumeric()) publish(pending, new PARI::CVariant(current->asLong()));
    } else if (pending == kEepromPurchaseDate) {
        if (current->isString()) publish(pending, new PARI::CVariant(current->asString()));
    }
}

void CModuleEepromParameters::onHoopTypeChanged() {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return;
    const int32_t type = hoop->getHoopType();
    if (type == 1) {
        publish(kEepromCorrectionX, nullptr);
        publish(kEepromCorrectionY, nullptr);
        return;
    }
    const auto x = static_cast<uint8_t>(corrections_[groupOf(type, true)].load());
    const auto y = static_cast<uint8_t>(corrections_[groupOf(type, false)].load());
    const bool set = isSet(x);
    publish(kEepromCorrectionX, new PARI::CVariant(set ? decodeCorrection(x) : 0));
    publish(kEepromCorrectionY, new PARI::CVariant(set ? decodeCorrection(y) : 0));
}

}  // namespace EMMCmdNG
