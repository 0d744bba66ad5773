#pragma once
// Reads the last published value of a parameter (effective at the temporary
// layer) and its limits, each with a default for an id nothing published yet.
#include <cstdint>

namespace EMMCmd {

class CEbyParameterValue {
public:
    static bool hasValue(int32_t id);
    static int32_t readLong(int32_t id, int32_t defaultValue);
    static double readDouble(int32_t id, double defaultValue);
    static bool readBool(int32_t id, bool defaultValue);
    // The limits count only once a value was published.
    static int32_t readMin(int32_t id, int32_t defaultValue);
    static int32_t readMax(int32_t id, int32_t defaultValue);

    // Speed limits of the embroidery (EBY_SPEED_LIMIT): 1000 and 100 by default.
    static int32_t getMaxSpeed() { return readMax(kSpeedLimit, 1000); }
    static int32_t getMinSpeed() { return readMin(kSpeedLimit, 100); }

    static constexpr int32_t kSpeedLimit = 308;

private:
    CEbyParameterValue() = delete;
};

}  // namespace EMMCmd
