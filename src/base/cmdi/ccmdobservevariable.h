#pragma once
// Publishes the variable "Variable" as an observable float for the monitor,
// from prepare until the command is cancelled at the script's end.
#include <memory>
#include <string>

#include "cmdi/cvariableobservercmd.h"
#include "tcsi/cobservablefloat.h"

namespace CMDI {

class CCmdObserveVariable : public CVariableObserverCmd {
public:
    static constexpr const char* kClassName = "CCmdObserveVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void prepare() override;
    void execute() override;
    void onCancel() override;
    void onVariableChanged(const std::string& name, double value) override;

private:
    std::string variable_;
    std::unique_ptr<TCSI::CObservableFloat> observable_;
};

}  // namespace CMDI
