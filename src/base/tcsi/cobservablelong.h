#pragma once
// A named signed 32-bit value for the monitor. The owner keeps it up to date;
// nothing is sent when it changes. Registered in the registry's value list.
#include <atomic>
#include <cstdint>
#include <string>

#include "tcsi/iobservable.h"

namespace TCSI {

class CTraceSource;

class CObservableLong : public IObservable {
public:
    static constexpr uint8_t kTypeCode = 7;

    // Takes the source's id and a copy of the name.
    CObservableLong(const char* name, const CTraceSource& source, int32_t value);
    ~CObservableLong() override;
    CObservableLong(const CObservableLong&) = delete;
    CObservableLong& operator=(const CObservableLong&) = delete;

    int32_t getValue() const { return value_.load(std::memory_order_relaxed); }
    void setValue(int32_t value) { value_.store(value, std::memory_order_relaxed); }
    uint32_t getId() const { return id_; }
    const std::string& getName() const { return name_; }

    // Id, name, type code (unsigned 8-bit), value.
    void writeTo(BTI::ITypedWriter& writer) override;

private:
    uint32_t id_;
    std::string name_;
    std::atomic<int32_t> value_;
};

}  // namespace TCSI
