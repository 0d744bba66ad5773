#include "emmcmdng/cmoduleposition.h"

#include <algorithm>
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

// The module coordinate of a hoop coordinate, wide enough for every sum of 32-bit terms; moved
// one unit toward the range when outside it.
int64_t toModule(int32_t exchange, int32_t start, int32_t hoop, int32_t needle, int32_t correction, int32_t max) {
    const int64_t r = int64_t{exchange} + start - (int64_t{hoop} + needle) + correction;
    if (r < 0) return r + 1;
    if (r > max) return r - 1;
    return r;
}

int32_t saturated(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

std::string refusalOf(const char* field, int32_t hoop, int64_t module, int32_t max) {
    if (module >= 0 && module <= max) return {};
    return std::string(field) + " " + std::to_string(hoop) + " takes the module beyond its travel of 0 to " +
           std::to_string(max);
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
    return saturated(toModule(exchangeX_, hoop->getStartPointX(), x, needle,
                              CEbyParameterAccess::getInstance()->getCorrectionOffsetX(), maxX_));
}

int32_t CModulePosition::hoopToModuleY(int32_t y) {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return 0;
    const int32_t needle = CEbyParameterAccess::readLong(kNeedleOffsetY, 0);
    needleOffsetY_.store(needle);
    return saturated(toModule(exchangeY_, hoop->getStartPointY(), y, needle,
                              CEbyParameterAccess::getInstance()->getCorrectionOffsetY(), maxY_));
}

std::string CModulePosition::getRefusalOfHoopPosition(int32_t x, int32_t y) {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return {};
    CEbyParameterAccess* parameters = CEbyParameterAccess::getInstance();
    const std::string refusal =
        refusalOf("PositionX", x,
                  toModule(exchangeX_, hoop->getStartPointX(), x, CEbyParameterAccess::readLong(kNeedleOffsetX, 0),
                           parameters->getCorrectionOffsetX(), maxX_),
                  maxX_);
    if (!refusal.empty()) return refusal;
    return refusalOf("PositionY", y,
                     toModule(exchangeY_, hoop->getStartPointY(), y, CEbyParameterAccess::readLong(kNeedleOffsetY, 0),
                              parameters->getCorrectionOffsetY(), maxY_),
                     maxY_);
}

int32_t CModulePosition::getHoopX() {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return 0;
    return saturated(int64_t{hoop->getStartPointX()} + exchangeX_ +
                     CEbyParameterAccess::getInstance()->getCorrectionOffsetX() - moduleX_.load() -
                     needleOffsetX_.load());
}

int32_t CModulePosition::getHoopY() {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return 0;
    return saturated(int64_t{hoop->getStartPointY()} + exchangeY_ +
                     CEbyParameterAccess::getInstance()->getCorrectionOffsetY() - moduleY_.load() -
                     needleOffsetY_.load());
}

bool CModulePosition::isXInRange(int32_t offset) {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return false;
    const int64_t start = int64_t{exchangeX_} + hoop->getStartPointX();
    return start - 2 * int64_t{hoop->getHoopCentreX()} + offset >= 0 && start + offset <= maxX_;
}

bool CModulePosition::isYInRange(int32_t offset) {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return false;
    const int64_t start = int64_t{exchangeY_} + hoop->getStartPointY();
    return start - 2 * int64_t{hoop->getHoopCentreY()} + offset >= 0 && start + offset <= maxY_;
}

bool CModulePosition::isInHoopExchangePosition() const {
    return std::abs(int64_t{moduleX_.load()} - exchangeX_) <= 1 && std::abs(int64_t{moduleY_.load()} - exchangeY_) <= 1;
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
