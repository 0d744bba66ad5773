#pragma once
// The package's trace source "MSBI" (threshold 3), built on first use.
namespace TCSI {
class CTraceSource;
}

namespace MSBI {
TCSI::CTraceSource& getTraceSource();
}
