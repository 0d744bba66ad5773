#pragma once
// Sets "Name" to "Value" (the store is created when missing). A script that sets "$abort" keeps an
// abort asked before this command ran: the variable then holds 1, not its start value.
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
    void prepare() override;
    void execute() override;

private:
    static constexpr const char* kAbort = "$abort";

    std::string name_;
    double value_ = 0.0;
};

}  // namespace CMDI
