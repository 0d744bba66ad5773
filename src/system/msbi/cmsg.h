#pragma once
// Base of every bus message class: an interlocked reference count. A new
// message has count 0; the last release deletes it.
#include <atomic>
#include <cstdint>

#include "msbi/imsg.h"

namespace MSBI {

class CMsg : public IMsg {
public:
    // A count other than 0 is a broken precondition.
    ~CMsg() override;
    void addRef() override;
    void destroy() override;
    void release() override;
    int32_t getReferenceCount() const { return count_.load(); }

protected:
    CMsg() = default;

private:
    std::atomic<int32_t> count_{0};
};

}  // namespace MSBI
