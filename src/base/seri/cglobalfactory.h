#pragma once
// The process-wide factory of the classes that have no other.
#include <map>
#include <string>

#include "seri/icomplextypefactory.h"

namespace SERI {

class CGlobalFactory : public IComplexTypeFactory {
public:
    using Creator = IComplexType* (*)();

    static IComplexTypeFactory* getInstance();
    // A name registered twice is a broken precondition.
    static void registerCreator(IComplexTypeFactory* factory, const std::string& className, Creator creator);
    void registerCreator(const std::string& className, Creator creator);
    // Exact, case-sensitive lookup; an unknown name gives null and an Error record.
    IComplexType* create(const std::string& className) override;

private:
    std::map<std::string, Creator> creators_;
};

}  // namespace SERI
