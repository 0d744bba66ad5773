#include "emmcmdng/cebyparameteraccess.h"

#include <atomic>
#include <mutex>

#include "ebyi/cmsgebystitchingstatus.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace EMMCmdNG {

namespace {
std::mutex gAccessLock;
std::atomic<CEbyParameterAccess*> gAccess{nullptr};

constexpr int32_t kSpeedLimit = PARI::EBY_SPEED_LIMIT;
constexpr int32_t kSliderPosition = PARI::TQX_SSU_SLIDER_POS;
constexpr int32_t kDraftMode = PARI::EBY_ENABLE_DRAFT_MODE;
constexpr int32_t kEnduranceTest = PARI::EBY_ENDURANCE_TEST_IS_ACTIVE;
constexpr int32_t kThreadTension = PARI::EBY_THREAD_TENSION;
constexpr int32_t kCorrectionOffsetX = PARI::EBY_MODULE_CORRECTION_OFFSET_X;
constexpr int32_t kCorrectionOffsetY = PARI::EBY_MODULE_CORRECTION_OFFSET_Y;
constexpr int32_t kInsertBastingStitches = PARI::EBY_INSERT_BASTING_STITCHES;

// The published value of the id, or null.
const PARI::CVariant* valueOf(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull() ? value : nullptr;
}

enum class Limit { Min, Max };

int32_t readLimit(int32_t id, Limit which, int32_t defaultValue) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (valueOf(parameter) == nullptr) return defaultValue;
    const PARI::CVariant* limit = which == Limit::Min ? parameter->getMinValue() : parameter->getMaxValue();
    return limit != nullptr && limit->isNumeric() ? limit->asLong() : defaultValue;
}

bool readBool(int32_t id, bool defaultValue) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    const PARI::CVariant* value = valueOf(parameter);
    return value != nullptr && (value->isBool() || value->isNumeric()) ? value->asBool() : defaultValue;
}

double readDouble(int32_t id, double defaultValue) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    const PARI::CVariant* value = valueOf(parameter);
    return value != nullptr && value->isNumeric() ? value->asDouble() : defaultValue;
}
}  // namespace

CEbyParameterAccess* CEbyParameterAccess::getInstance() {
    if (CEbyParameterAccess* access = gAccess.load(std::memory_order_acquire)) return access;
    std::lock_guard<std::mutex> guard(gAccessLock);
    CEbyParameterAccess* access = gAccess.load(std::memory_order_relaxed);
    if (access == nullptr) {
        access = new CEbyParameterAccess();
        gAccess.store(access, std::memory_order_release);
    }
    return access;
}

void CEbyParameterAccess::deleteInstance() {
    std::lock_guard<std::mutex> guard(gAccessLock);
    delete gAccess.exchange(nullptr);
}

int32_t CEbyParameterAccess::readLong(int32_t id, int32_t defaultValue) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    const PARI::CVariant* value = valueOf(parameter);
    return value != nullptr && (value->isNumeric() || value->isBool()) ? value->asLong() : defaultValue;
}

bool CEbyParameterAccess::readString(int32_t id, std::string& value) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    const PARI::CVariant* published = valueOf(parameter);
    if (published == nullptr || !published->isString()) return false;
    value = published->asString();
    return true;
}

bool CEbyParameterAccess::readBoolValue(int32_t id, bool defaultValue) { return readBool(id, defaultValue); }

int32_t CEbyParameterAccess::getSpeedLimit() const { return readLong(kSpeedLimit, 1000); }
int32_t CEbyParameterAccess::getSpeedLimitMax() const { return readLimit(kSpeedLimit, Limit::Max, 1000); }
int32_t CEbyParameterAccess::getSpeedLimitMin() const { return readLimit(kSpeedLimit, Limit::Min, 100); }
int32_t CEbyParameterAccess::getSliderPosition() const { return readLong(kSliderPosition, 100); }
int32_t CEbyParameterAccess::getSliderPositionMax() const { return readLimit(kSliderPosition, Limit::Max, 100); }
bool CEbyParameterAccess::isDraftModeEnabled() const { return readBool(kDraftMode, true); }
bool CEbyParameterAccess::isEnduranceTestActive() const { return readBool(kEnduranceTest, false); }
double CEbyParameterAccess::getThreadTension() const { return readDouble(kThreadTension, 0.0); }
int32_t CEbyParameterAccess::getCorrectionOffsetX() const { return readLong(kCorrectionOffsetX, 0); }
int32_t CEbyParameterAccess::getCorrectionOffsetY() const { return readLong(kCorrectionOffsetY, 0); }

bool CEbyParameterAccess::insertBastingStitches() const {
    if (readLong(kInsertBastingStitches, 0) <= 0) return false;
    const MMU::CRcPtr<EBYI::CMsgEBYStitchingStatus> status = EBYI::CMsgEBYStitchingStatus::getLastMessage();
    return !status.isNull() && status->getLayerIndex() == 0;
}

}  // namespace EMMCmdNG
