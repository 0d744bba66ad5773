#pragma once
// The package's trace source "MSB" (threshold 3), built on first use.
namespace TCSI {
class CTraceSource;
}

namespace MSB {
TCSI::CTraceSource& getTraceSource();
}
