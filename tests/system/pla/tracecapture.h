#pragma once
// Collects the records of the "PLA" trace source while it lives.
#include <string>
#include <vector>

namespace platest {

class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    static std::vector<std::string>& lines();
    bool contains(const std::string& text) const;
    int count(const std::string& text) const;
};

}  // namespace platest
