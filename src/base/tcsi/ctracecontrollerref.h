#pragma once
// The process-wide trace controller held for the lifetime of the object: the
// controller is not replaced, and so not destroyed, while one refers to it.
#include "tcsi/itracecontroller.h"

namespace TCSI {

class CTraceControllerRef {
public:
    CTraceControllerRef();
    ~CTraceControllerRef();
    CTraceControllerRef(const CTraceControllerRef&) = delete;
    CTraceControllerRef& operator=(const CTraceControllerRef&) = delete;

    // The controller, or none.
    ITraceController* get() const { return controller_; }

private:
    ITraceController* controller_;
};

}  // namespace TCSI
