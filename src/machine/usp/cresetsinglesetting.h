#pragma once
// Removes one parameter from every stored "PropertyStream" record of user
// settings, applied by the storage handler to each record in turn.
#include <cstdint>
#include <memory>

#include "plai/iinstanceupdateoperator.h"

namespace USP {

class CPropertyStream;

class CResetSingleSetting : public PLAI::IInstanceUpdateOperator {
public:
    explicit CResetSingleSetting(int32_t parameterId);
    ~CResetSingleSetting() override;

    SERI::IComplexType* getTarget() override;
    SERI::IComplexType* getTargetConst() override;
    bool apply() override;

private:
    int32_t myParameterId;
    std::unique_ptr<CPropertyStream> myTarget;
};

}  // namespace USP
