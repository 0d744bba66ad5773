#pragma once
// Does nothing and succeeds at once; "MyArgument" is read and written only.
#include <cstdint>

#include "cmdi/icmd.h"

namespace CMDI {

class CCmdXXXYYY : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdXXXYYY";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    int32_t myArgument_ = 1;
};

}  // namespace CMDI
