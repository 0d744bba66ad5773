#pragma once
// A value that may be absent, streamed as "NullableValue" with "IsNull" and,
// only when present, "Value". Writing it only reads its members, so one
// message may be written on several threads at once.
#include <cstdint>
#include <optional>

#include "seri/attributes.h"
#include "seri/icomplextype.h"

namespace SERI {

template <class T>
class CNullable : public IComplexType {
public:
    CNullable() = default;
    CNullable(std::optional<T> value) : isNull_(!value.has_value()), raw_(value.value_or(T{})) {}

    const char* getClassName() override { return "NullableValue"; }
    void describeAttributes(ISerContext& context) override {
        addAttribute(context, "IsNull", isNull_);
        if (!isNull_) addAttribute(context, "Value", raw_);
    }
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    std::optional<T> get() const { return isNull_ ? std::nullopt : std::optional<T>(raw_); }

private:
    bool isNull_ = true;
    T raw_{};
};

}  // namespace SERI
