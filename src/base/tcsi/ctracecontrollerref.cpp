/*
 * Pairs one acquireTraceController with one releaseTraceController over the object's lifetime.
 */
#include "tcsi/ctracecontrollerref.h"

namespace TCSI {

CTraceControllerRef::CTraceControllerRef() : controller_(acquireTraceController()) {}

CTraceControllerRef::~CTraceControllerRef() { releaseTraceController(); }

}  // namespace TCSI
