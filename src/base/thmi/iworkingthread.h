#pragma once
// A working thread of the thread manager, as lookups see it.
#include <cstdint>
#include <string>

class OMThread;

namespace THMI {

class IWorkingThread {
public:
    virtual ~IWorkingThread() = default;
    virtual std::string getName() const = 0;
    virtual uint32_t getThreadId() const = 0;
    virtual int32_t getPriority() const = 0;  // Win32 level
    virtual OMThread* getThread() const = 0;
};

}  // namespace THMI
