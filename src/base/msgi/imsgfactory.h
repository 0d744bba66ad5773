#pragma once
// Creates typed messages by class name: pooled (IMsgFactory) or on the heap
// (IMsgFactory::IMsgFactoryNotPooled), from one registry of creators filled at start-up.
#include <map>
#include <string>
#include <vector>

#include "seri/icomplextypefactory.h"

namespace MSGI {

class IMessage;

class IMsgFactory : public SERI::IComplexTypeFactory {
public:
    using Creator = IMessage* (*)(bool pooled);

    class IMsgFactoryNotPooled : public SERI::IComplexTypeFactory {
    public:
        static IMsgFactoryNotPooled& instance();
        // A heap message of that class; null (with an error record) for a name
        // that was never registered.
        SERI::IComplexType* create(const std::string& className) override;
    };

    static IMsgFactory& instance();

    // A second registration of a name replaces the first.
    void registerCreator(const std::string& className, Creator creator);
    // A pooled message of that class; null (with an error record) for a name
    // that was never registered.
    SERI::IComplexType* create(const std::string& className) override;
    // The creator, or null; no record.
    Creator findCreator(const std::string& className) const;
    // Every registered class name, in name order.
    std::vector<std::string> getClassNames() const;

private:
    IMsgFactory() = default;
    SERI::IComplexType* createMessage(const std::string& className, bool pooled) const;

    std::map<std::string, Creator> creators_;
};

using IMsgFactoryNotPooled = IMsgFactory::IMsgFactoryNotPooled;

}  // namespace MSGI
