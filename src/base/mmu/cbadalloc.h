#pragma once
// The fatal report for an allocation that cannot be served.

namespace MMU {

class CBadAlloc {
public:
    // Ends the program through the fatal reporter; the text is not part of the report.
    [[noreturn]] static void report(const char* text);
};

}  // namespace MMU
