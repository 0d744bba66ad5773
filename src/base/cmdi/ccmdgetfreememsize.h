#pragma once
// Stores the free memory, in bytes or in whole blocks of "BlockSize" bytes, in "Result".
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace CMDI {

class CCmdGetFreeMemSize : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdGetFreeMemSize";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    int32_t blockSize_ = 0;
    std::string result_;
};

}  // namespace CMDI
