#pragma once
// Stores the whole milliseconds since the script was prepared in "Name".
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace CMDI {

class CCmdTimeToVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdTimeToVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;

private:
    std::string name_;
    int64_t start_ = 0;
};

}  // namespace CMDI
