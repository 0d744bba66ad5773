#pragma once
// Base of every engine iterator: a plain reference count, used on one thread.
#include <cstdint>

namespace UEPI {

class IRCIterator {
public:
    virtual ~IRCIterator() = default;
    virtual void destroySelf() = 0;
    // The number of elements, whatever the position.
    virtual int getCount() = 0;

    void retain() { ++refCount_; }
    // Destroys the iterator when the count goes from 1 to 0; fatal at 0.
    void release();
    int32_t getRefCount() const { return refCount_; }

private:
    int32_t refCount_ = 0;
};

}  // namespace UEPI
