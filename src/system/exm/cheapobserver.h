#pragma once
// The heap usage for the monitor: the observable "HeapUsageKB", a text.
#include <cstdint>
#include <string>

#include "tcsi/iobservable.h"

namespace EXM {

class CHeapObserver : public TCSI::IObservable {
public:
    static constexpr uint8_t kTextKind = 4;

    // Registers with the observables for its lifetime.
    explicit CHeapObserver(uint32_t id);
    ~CHeapObserver() override;
    CHeapObserver(const CHeapObserver&) = delete;
    CHeapObserver& operator=(const CHeapObserver&) = delete;

    // "<used KB> / <total KB> (<percent> %)", or "Error Heapsize = 0" for a
    // total below 100 bytes.
    static std::string formatUsage(uint32_t total, uint32_t used);

    // Id, "HeapUsageKB", the kind 4 and the text of the heap status now.
    void writeTo(BTI::ITypedWriter& writer) override;
    uint32_t getId() const { return id_; }

private:
    uint32_t id_;
};

}  // namespace EXM
