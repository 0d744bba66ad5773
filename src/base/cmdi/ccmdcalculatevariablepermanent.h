#pragma once
// Computes "NameResult" like CCmdCalculateVariable and recomputes it whenever
// a watched operand variable changes, for as long as the variable store lives.
// A result name equal to an operand name does not watch that operand; a
// recomputation that sets a variable this command watches (a cycle of
// permanent calculations) does not start another one.
#include <string>

#include "cmdi/ccalculationfactory.h"
#include "cmdi/cvariableobservercmd.h"

namespace CMDI {

class CCmdCalculateVariablePermanent : public CVariableObserverCmd {
public:
    static constexpr const char* kClassName = "CCmdCalculateVariablePermanent";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void prepare() override;
    void execute() override;
    void onVariableChanged(const std::string& name, double value) override;

private:
    bool compute();

    std::string nameResult_;
    std::string name1_;
    std::string calculation_;
    std::string name2_;
    const CCalculationFactory::ICalculation* operation_ = nullptr;
    bool watchFirst_ = true;
    bool watchSecond_ = true;
    bool recomputing_ = false;
};

}  // namespace CMDI
