#pragma once
// "CCmdEMMGetAndSetHoopType": asks the module for the hoop code, sets it on
// the machine-side hoop and writes the hoop type into the variable named by
// "HoopType"; fails on an invalid answer and after "TimeoutMs".
#include <cstdint>
#include <memory>
#include <string>

#include "emmcmd/cmoduleexchangecmd.h"
#include "emmcmd/igetebyhooptype.h"

namespace EMMCmd {

class CCmdEMMGetAndSetHoopType : public CModuleExchangeCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMGetAndSetHoopType";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void prepare() override;
    void execute() override;
    void onCancel() override;

protected:
    void onReply(const std::string& answer) override;

private:
    std::string hoopType_;
    int32_t timeoutMs_ = 0;
    std::unique_ptr<IGetEbyHoopType> query_;
};

}  // namespace EMMCmd
