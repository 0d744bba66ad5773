#pragma once
// An in-memory parameter-group store installed for the whole test program.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "pari/iparamsetstore.h"

namespace mactest {

class GroupStore : public PARI::IParamSetStore {
public:
    bool loadObject(SERI::IComplexType& object) override;
    bool storeObject(SERI::IComplexType& object) override;

    // Forgets what was loaded, stored and refused.
    void reset();
    // Loads of this group fail from now on.
    void refuse(const std::string& group);
    // "MAC" also holds parameter 248, the stitch-regulator foot (false).
    void addFootToMac();
    // Group names in the order of the requests.
    std::vector<std::string> loaded() const;
    std::vector<std::string> stored() const;

    static GroupStore& instance();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> loaded_;
    std::vector<std::string> stored_;
    std::set<std::string> refused_;
    bool footInGroup_ = false;
};

}  // namespace mactest
