#pragma once
#include <cstdint>
#include <string>

#include "exmi/iexception.h"

namespace EXMI {

class CTQX_MemoryPoolEmpty : public IException {
public:
    // Severity 1: the allocation fell back to the heap and succeeded.
    explicit CTQX_MemoryPoolEmpty(const char* poolName);
    const char* getPoolName() const { return poolName_.c_str(); }
    void accept(IExceptionHandler* handler) override;

private:
    std::string poolName_;
};

}  // namespace EXMI
