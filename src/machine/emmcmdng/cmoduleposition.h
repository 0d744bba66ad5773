#pragma once
// The module's travel range, its hoop-exchange position, the position the
// module reported last and the conversion between hoop and module
// coordinates (same unit, no scaling). One instance, made on first use from
// any thread; its values are read and written atomically.
#include <atomic>
#include <cstdint>
#include <string>

namespace EMMCmdNG {

class CModulePosition {
public:
    static constexpr int32_t kMaxX = 2600;
    static constexpr int32_t kMaxY = 4060;
    static constexpr int32_t kExchangeX = 1671;
    static constexpr int32_t kExchangeY = 2000;

    static CModulePosition* getInstance();
    static void deleteInstance();

    // 0 without a published hoop. The result is moved one unit toward the
    // range when outside it, not clamped.
    int32_t hoopToModuleX(int32_t x);
    int32_t hoopToModuleY(int32_t y);
    // Why a move to the hoop position cannot be made (the module position it stands for lies
    // beyond the module's travel), naming the field; empty when it can, and without a hoop.
    std::string getRefusalOfHoopPosition(int32_t x, int32_t y);
    // The hoop position of the last reported module position (0 without hoop).
    int32_t getHoopX();
    int32_t getHoopY();
    // Whether a correction offset keeps the hoop inside the module's range.
    bool isXInRange(int32_t offset);
    bool isYInRange(int32_t offset);
    bool isInHoopExchangePosition() const;
    void setModuleX(int32_t x);
    void setModuleY(int32_t y);
    int32_t getModuleX() const { return moduleX_.load(); }
    int32_t getModuleY() const { return moduleY_.load(); }

    // Traces the text of a module error code at level 2 (nothing for 0).
    static void reportModuleError(int32_t code);
    // The text of a module error code ("Error code missing" for unknown ones).
    static std::string getModuleErrorText(int32_t code);

private:
    CModulePosition() = default;

    int32_t maxX_ = kMaxX;
    int32_t maxY_ = kMaxY;
    int32_t exchangeX_ = kExchangeX;
    int32_t exchangeY_ = kExchangeY;
    std::atomic<int32_t> moduleX_{0};
    std::atomic<int32_t> moduleY_{0};
    std::atomic<int32_t> needleOffsetX_{0};
    std::atomic<int32_t> needleOffsetY_{0};
};

}  // namespace EMMCmdNG
