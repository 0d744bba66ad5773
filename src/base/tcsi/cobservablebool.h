#pragma once
// A named boolean value for the monitor. The owner keeps it up to date;
// nothing is sent when it changes. Registered in the registry's value list.
#include <atomic>
#include <cstdint>
#include <string>

#include "tcsi/iobservable.h"

namespace TCSI {

class CTraceSource;

class CObservableBool : public IObservable {
public:
    static constexpr uint8_t kTypeCode = 0;

    // Takes the source's id and a copy of the name.
    CObservableBool(const char* name, const CTraceSource& source, bool value);
    ~CObservableBool() override;
    CObservableBool(const CObservableBool&) = delete;
    CObservableBool& operator=(const CObservableBool&) = delete;

    bool getValue() const { return value_.load(std::memory_order_relaxed); }
    void setValue(bool value) { value_.store(value, std::memory_order_relaxed); }
    uint32_t getId() const { return id_; }
    const std::string& getName() const { return name_; }

    // Id, name, type code (unsigned 8-bit), value.
    void writeTo(BTI::ITypedWriter& writer) override;

private:
    uint32_t id_;
    std::string name_;
    std::atomic<bool> value_;
};

}  // namespace TCSI
