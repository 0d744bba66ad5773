#pragma once
// The package's trace source "EXMI" (threshold 3), built on first use.
namespace TCSI {
class CTraceSource;
}

namespace EXMI {
TCSI::CTraceSource& getTraceSource();
}
