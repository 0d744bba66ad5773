#pragma once
// A value with a null flag: constructed null or from a value.
#include "fatal/assertionfailed.h"

namespace PARI {

template <typename T>
class CNullableValue {
public:
    CNullableValue() = default;
    CNullableValue(const T& value) : value_(value), null_(false) {}

    bool isNull() const { return null_; }
    // A broken precondition while null.
    const T& getValue() const {
        TQX_CHECK(!null_);
        return value_;
    }
    // Value and null flag from other.
    void assign(const CNullableValue& other) {
        value_ = other.value_;
        null_ = other.null_;
    }
    void setNull() { null_ = true; }

private:
    T value_{};
    bool null_ = true;
};

}  // namespace PARI
