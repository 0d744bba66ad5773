#pragma once
// Sets the digital output "Name" to "Value".
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class IDigitalOutput;

class CCmdIOPDigitalOutputSetValue : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPDigitalOutputSetValue";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;

private:
    std::string name_;
    int32_t value_ = 0;
    IDigitalOutput* point_ = nullptr;
};

}  // namespace IOPI
