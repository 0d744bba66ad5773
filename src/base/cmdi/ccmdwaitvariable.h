#pragma once
// Waits as many milliseconds as the variable "Variable" holds at execution
// (above 0 and below 1 waits 1 ms; waits beyond the 32-bit range run in
// pieces); a change of the variable to 0 or less ends the wait at once.
#include <cstdint>
#include <string>

#include "cmdi/cvariableobservercmd.h"

namespace CMDI {

class CCmdWaitVariable : public CVariableObserverCmd {
public:
    static constexpr const char* kClassName = "CCmdWaitVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onCancel() override { stopObserving(); }
    void onVariableChanged(const std::string& name, double value) override;

private:
    void armNextPiece();

    std::string variable_;
    int64_t remainingMs_ = 0;
};

}  // namespace CMDI
