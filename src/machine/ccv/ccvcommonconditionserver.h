#pragma once
// Creates and owns the package's seventeen condition item servers.
#include <memory>
#include <vector>

#include "ccv/cconditionserver.h"

namespace CCV {

class CCVCommonConditionServer {
public:
    CCVCommonConditionServer();
    ~CCVCommonConditionServer();
    CCVCommonConditionServer(const CCVCommonConditionServer&) = delete;
    CCVCommonConditionServer& operator=(const CCVCommonConditionServer&) = delete;

    size_t getServerCount() const { return servers_.size(); }
    CConditionServer* getServer(size_t index) const { return servers_[index].get(); }

private:
    std::vector<std::unique_ptr<CConditionServer>> servers_;
};

}  // namespace CCV
