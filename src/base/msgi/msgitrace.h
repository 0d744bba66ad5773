#pragma once
// The package's trace source "MSGI" (threshold 3), built on first use.
namespace TCSI {
class CTraceSource;
}

namespace MSGI {
TCSI::CTraceSource& getTraceSource();
}
