#pragma once
// A named value for the monitor, of one of the trace record's value types. The
// owner keeps it up to date; nothing is sent when it changes. Registered in the
// registry's value list from construction to destruction.
#include <atomic>
#include <cstdint>
#include <string>

#include "tcsi/iobservable.h"

namespace TCSI {

class CTraceSource;

template <typename T, uint8_t TypeCode>
class CObservableValue : public IObservable {
public:
    static constexpr uint8_t kTypeCode = TypeCode;

    // Takes the source's id and a copy of the name.
    CObservableValue(const char* name, const CTraceSource& source, T value);
    ~CObservableValue() override;
    CObservableValue(const CObservableValue&) = delete;
    CObservableValue& operator=(const CObservableValue&) = delete;

    T getValue() const { return value_.load(std::memory_order_relaxed); }
    void setValue(T value) { value_.store(value, std::memory_order_relaxed); }
    uint32_t getId() const { return id_; }
    const std::string& getName() const { return name_; }

    // Id, name, type code (unsigned 8-bit), value.
    void writeTo(BTI::ITypedWriter& writer) override;

private:
    uint32_t id_;
    std::string name_;
    std::atomic<T> value_;
};

// Made for bool, float and signed 32-bit values only.
extern template class CObservableValue<bool, 0>;
extern template class CObservableValue<float, 6>;
extern template class CObservableValue<int32_t, 7>;

}  // namespace TCSI
