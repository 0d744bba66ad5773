#include "emmcmdng/cmoduleposition.h"

#include <cstdlib>
#include <mutex>

#include "ebyi/iebyhoop.h"
#include "emmcmdng/cebyparameteraccess.h"
#include "emmcmdng/emmcmdngtrace.h"

namespace EMMCmdNG {

namespace {
std::mutex gPositionLock;
std::atomic<CModulePosition*> gPosition{nullptr};

// EBY_NEEDLE_OFFSET_X, EBY_NEEDLE_OFFSET_Y
constexpr int32_t kNeedleOffsetX = 568;
constexpr int32_t kNeedleOffsetY = 569;

int32_t towardRange(int32_t value, int32_t max) {
    if (value < 0) return value + 1;
    if (value > max) return value - 1;
    return value;
}

const char* const kModuleErrors[] = {
    "ERR_RAMPCHK_SHIFT_TOO_SMALL: Selected movement was too small",
    "ERR_RAMPCHK_RAMP_TOO_FAST: Ramp was too fast",
    "ERR_ENCODER_DEVIATION: Measured values do not correspond with the target values",
    "ERR_ENCODER_NOT_STABLE: Encoder count is not stable",
    "ERR_ENCODER_NO_SIG: No signal detected during encoder test",
    "ERR_CAL_ERROR: Calibration position not reached",
    "ERR_NO_Y_AXIS: No Y-arm connected",
    "ERR_PARKING_POS: Module in park position",
    "ERR_MOVE_TIMEOUT: Module could not move in estimated time",
    "ERR_BREAK_EF_SIG: Movement stopped caused by falling edge of EF-control signal",
    "ERR_EEPROM_VERIFY_FAILED: EEPROM verify failed",
    "ERR_EEPROM_INIT_DONE: EEPROM was not initialized; the initialization was done now (first start)",
    "ERR_CAL_TIMEOUT: Timeout for calibration",
    "ERR_POS_OUT_OF_RANGE: Received coordinates are out of range",
    "ERR_CMD_PENDING: Command pending, module is busy",
    "ERR_ILLEGAL_SECTOR: Unsupported sector received",
    "ERR_NOT_CALIBRATED: Module not calibrated; function is only supported after calibration",
    "ERR_NO_CMD_PENDING: Stop command received, but no command is in execution",
    "ERR_PARAMETER_EXPECTED: Parameter expected",
    "ERR_ILLEGAL_CHECKSUM: Illegal checksum",
};
}  // namespace

CModulePosition* CModulePosition::getInstance() {
    if (CModulePosition* position = gPosition.load(std::memory_order_acquire)) return position;
    std::lock_guard<std::mutex> guard(gPositionLock);
    CModulePosition* position = gPosition.load(std::memory_order_relaxed);
    if (position == nullptr) {
        position = new CModulePosition();
        gPosition.store(position, std::memory_order_release);
    }
    return position;
}

void CModulePosition::deleteInstance() {
    std::lock_guard<std::mutex> guard(gPositionLock);
    delete gPosition.exchange(nullptr);
}

int32_t CModulePosition::hoopToModuleX(int32_t x) {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return 0;
    const int32_t needle = CEbyParameterAccess::readLong(kNeedleOffsetX, 0);
    needleOffsetX_.store(needle);
    const int32_t r =
        exchangeX_ + hoop->getStartPointX() - (x + needle) + CEbyParameterAccess::getInstance()->getCorrectionOffsetX();
    return towardRange(r, maxX_);
}

int32_t CModulePosition::hoopToModuleY(int32_t y) {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return 0;
    const int32_t needle = CEbyParameterAccess::readLong(kNeedleOffsetY, 0);
    needleOffsetY_.store(needle);
    const int32_t r =
        exchangeY_ + hoop->getStartPointY() - (y + needle) + CEbyParameterAccess::getInstance()->getCorrectionOffsetY();
    return towardRange(r, maxY_);
}

int32_t CModulePosition::getHoopX() {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return 0;
    return hoop->getStartPointX() + exchangeX_ + CEbyParameterAccess::getInstance()->getCorrectionOffsetX() -
           moduleX_.load() - needleOffsetX_.load();
}

int32_t CModulePosition::getHoopY() {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return 0;
    return hoop->getStartPointY() + exchangeY_ + CEbyParameterAccess::getInstance()->getCorrectionOffsetY() -
           moduleY_.load() - needleOffsetY_.load();
}

bool CModulePosition::isXInRange(int32_t offset) {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return false;
    const int32_t start = exchangeX_ + hoop->getStartPointX();
    return start - 2 * hoop->getHoopCentreX() + offset >= 0 && start + offset <= maxX_;
}

bool CModulePosition::isYInRange(int32_t offset) {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return false;
    const int32_t start = exchangeY_ + hoop->getStartPointY();
    return start - 2 * hoop->getHoopCentreY() + offset >= 0 && start + offset <= maxY_;
}

bool CModulePosition::isInHoopExchangePosition() const {
    return std::abs(moduleX_.load() - exchangeX_) <= 1 && std::abs(moduleY_.load() - exchangeY_) <= 1;
}

void CModulePosition::setModuleX(int32_t x) {
    if (moduleX_.exchange(x) == x) return;
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) *w << "Module Position X = " << x;
}

void CModulePosition::setModuleY(int32_t y) {
    if (moduleY_.exchange(y) == y) return;
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) *w << "Module Position Y = " << y;
}

std::string CModulePosition::getModuleErrorText(int32_t code) {
    if (code >= 1000 && code <= 1019) return kModuleErrors[code - 1000];
    if (code == 65535) return "ERR_UNDEF: Undefined error";
    return "Error code missing";
}

void CModulePosition::reportModuleError(int32_t code) {
    if (code == 0) return;
    trace(TCSI::TL_ERROR, getModuleErrorText(code));
}

}  // namespace EMMCmdNG
