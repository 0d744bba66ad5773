#pragma once
// Sets "Variable2" to the value that the mapping "MappingName" gives for
// "Variable1"; the mapping is looked up once, at the first execution that finds it.
#include <string>

#include "cmdi/icmd.h"

namespace CMDI {

class CCmdValueMapping;

class CCmdMapVariableValues : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdMapVariableValues";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string mappingName_;
    std::string variable1_;
    std::string variable2_;
    CCmdValueMapping* mapping_ = nullptr;
};

}  // namespace CMDI
