#pragma once
// Adds "Value" to the existing variable "Name".
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace CMDI {

class CCmdIncrementVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdIncrementVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string name_;
    double value_ = 0.0;
};

}  // namespace CMDI
