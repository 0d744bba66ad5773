#pragma once
// The notification "ParameterData": one "Parameter" field per changed
// parameter, in ascending id, with "Id" (4 bytes) and the texts "Min", "Max"
// and "Value" (each left out when empty).
#include <cstdint>
#include <string>
#include <vector>

#include "adx/cproxycommand.h"

namespace PARI {
class CRwParamSet;
}

namespace ADX {

class CParameterData : public CProxyCommand {
public:
    struct CEntry {
        int32_t id = 0;
        std::string max;
        std::string min;
        std::string value;
    };

    explicit CParameterData(const PARI::CRwParamSet& parameters);
    void buildRecord(std::string& out) override;
    const std::vector<CEntry>& getEntries() const { return entries_; }

private:
    std::vector<CEntry> entries_;
};

}  // namespace ADX
