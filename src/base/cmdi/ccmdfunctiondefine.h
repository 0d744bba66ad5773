#pragma once
// Defines the function "FunctionName" of the session, whose body is
// "Commands". The definition registers when the script is attached; executing
// it only tells whether the name was free.
#include <string>

#include "cmdi/icmd.h"

namespace CMDI {

class CCmdFunctionDefine : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdFunctionDefine";
    static void registerCreator();

    CCmdFunctionDefine() = default;
    // Leaves the session's table, then deletes the body.
    ~CCmdFunctionDefine() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // Fails with "No Commands!" without a body; otherwise succeeds when the
    // name was free.
    void execute() override;
    void prepare() override;
    // The script's end: cancels the body and removes the function.
    void onCancel() override;
    // Registers the function, then attaches the body.
    void attachChildren() override;

    ICmd* getBody() const;
    const std::string& getFunctionName() const { return name_; }

private:
    void unregister();

    std::string name_;
    SERI::IComplexType* commands_ = nullptr;
    bool registered_ = false;
    // The session the function was entered for; 0 when not entered.
    int32_t sessionId_ = 0;
};

}  // namespace CMDI
