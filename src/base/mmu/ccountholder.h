#pragma once
// The separate count block of CGenericRcPtr, taken from the "CCountHolder" pool.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace MMU {

class CUntypedMemPool;

class CCountHolder {
public:
    CCountHolder() = default;
    explicit CCountHolder(void* object) : object_(object) {}
    CCountHolder(const CCountHolder&) = delete;
    CCountHolder& operator=(const CCountHolder&) = delete;

    void addRef();
    // With an object: counts down and answers whether the count reached 0.
    // Without one: the count must be 0; answers true.
    bool release();

    void* getObject() const { return object_; }
    uint32_t getCount() const { return count_.load(std::memory_order_relaxed); }

    static void* operator new(std::size_t size);
    static void operator delete(void* address);

    // The holder pool (5000 blocks), built on the first call.
    static CUntypedMemPool& getPool();

private:
    void* object_ = nullptr;
    std::atomic<uint32_t> count_{0};
};

}  // namespace MMU
