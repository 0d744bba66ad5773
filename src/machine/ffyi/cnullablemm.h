#pragma once
// A position in mm that may be unknown, streamed as "NullableValue" with
// "IsNull" and, only when known, "Value" (double).
#include <cstdint>
#include <optional>

#include "seri/icomplextype.h"

namespace FFYI {

class CNullableMm : public SERI::IComplexType {
public:
    CNullableMm() = default;
    explicit CNullableMm(std::optional<double> value)
        : value_(value), isNull_(!value.has_value()), raw_(value.value_or(0.0)) {}

    const char* getClassName() override { return "NullableValue"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    const std::optional<double>& get() const { return value_; }

private:
    std::optional<double> value_;
    bool isNull_ = true;
    double raw_ = 0.0;
};

}  // namespace FFYI
