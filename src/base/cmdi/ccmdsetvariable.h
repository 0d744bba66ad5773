#pragma once
// Sets "Name" to "Value" (the store is created when missing).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace CMDI {

class CCmdSetVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdSetVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string name_;
    double value_ = 0.0;
};

}  // namespace CMDI
