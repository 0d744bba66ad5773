#pragma once
// Sets "NameResult" to the operation "Calculation" of two operands (variables
// or numbers); the operation is chosen when the command is read.
#include <string>

#include "cmdi/ccalculationfactory.h"
#include "cmdi/icmd.h"

namespace CMDI {

class CCmdCalculateVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdCalculateVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void execute() override;

private:
    std::string nameResult_;
    std::string name1_;
    std::string calculation_;
    std::string name2_;
    const CCalculationFactory::ICalculation* operation_ = nullptr;
};

}  // namespace CMDI
