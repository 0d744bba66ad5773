#pragma once
// The named constants a script may write where it writes a number ("StopReason.OutOfHoop"): an
// operand of the variable commands and a field bound with alias="...". The packages register them
// with their creators, before any script runs; a variable of the same name comes first.
#include <map>
#include <string>

namespace CMDI {

class CScriptConstants {
public:
    static CScriptConstants& getInstance();

    // A name registered again takes the new value.
    void add(const std::string& name, double value);
    bool find(const std::string& name, double& value) const;

private:
    CScriptConstants() = default;

    std::map<std::string, double> constants_;
};

}  // namespace CMDI
