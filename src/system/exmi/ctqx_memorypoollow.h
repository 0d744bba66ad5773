#pragma once
#include <cstdint>
#include <string>

#include "exmi/iexception.h"

namespace EXMI {

class CTQX_MemoryPoolLow : public IException {
public:
    CTQX_MemoryPoolLow(const char* poolName, int32_t freeCount);
    const char* getPoolName() const { return poolName_.c_str(); }
    int32_t getFreeCount() const { return freeCount_; }
    void accept(IExceptionHandler* handler) override;

private:
    int32_t freeCount_;
    std::string poolName_;
};

}  // namespace EXMI
