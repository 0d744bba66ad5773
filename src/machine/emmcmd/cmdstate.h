#pragma once
// The states of a module operation as the script commands keep them.
#include <cstdint>

namespace EMMCmd {

enum ECmdState : int32_t {
    eSucceeded = 0,     // finished and succeeded, or nothing to do
    eFailed = 1,        // failed or not started
    ePending = 2,       // request sent; the first answer is awaited
    eAcknowledged = 3,  // the module accepted the request; its final answer is awaited
};

}  // namespace EMMCmd
