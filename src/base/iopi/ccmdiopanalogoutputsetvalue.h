#pragma once
// Sets the analog output "Name" to "Value".
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class IAnalogOutput;

class CCmdIOPAnalogOutputSetValue : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPAnalogOutputSetValue";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;

private:
    std::string name_;
    int32_t value_ = 0;
    IAnalogOutput* point_ = nullptr;
};

}  // namespace IOPI
