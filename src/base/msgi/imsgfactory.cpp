/*
 * Keeps one map from class name to creator function and builds messages through it. Both factories
 * end in createMessage() on the one IMsgFactory instance and differ only in the pooled flag they
 * pass. The map has no lock here, so registrations have to be finished before other threads look
 * names up.
 */
#include "msgi/imsgfactory.h"

#include "bti/itypedwriter.h"
#include "msgi/imessage.h"
#include "msgi/msgitrace.h"
#include "tcsi/ctracesource.h"

namespace MSGI {

IMsgFactory& IMsgFactory::instance() {
    static IMsgFactory factory;
    return factory;
}

IMsgFactory::IMsgFactoryNotPooled& IMsgFactory::IMsgFactoryNotPooled::instance() {
    static IMsgFactoryNotPooled factory;
    return factory;
}

void IMsgFactory::registerCreator(const std::string& className, Creator creator) { creators_[className] = creator; }

// Looks up with find(), so an unknown name adds no entry to the map.
IMsgFactory::Creator IMsgFactory::findCreator(const std::string& className) const {
    auto it = creators_.find(className);
    return it != creators_.end() ? it->second : nullptr;
}

std::vector<std::string> IMsgFactory::getClassNames() const {
    std::vector<std::string> names;
    names.reserve(creators_.size());
    for (const auto& [name, creator] : creators_) names.push_back(name);
    return names;
}

SERI::IComplexType* IMsgFactory::createMessage(const std::string& className, bool pooled) const {
    // The flag is a request: a creator made by TMessage for a class with pool size 0 builds on the
    // heap even for true.
    if (Creator creator = findCreator(className)) return creator(pooled);
    // Class names reach the factory from the host, scripts and files: an unknown
    // one is refused, never fatal.
    auto writer = trace.writer(TCSI::TL_ERROR);
    if (BTI::ITypedWriter* w = writer.get())
        *w << "MSGI::IMsgFactory: no class creator registered for class: " << className;
    return nullptr;
}

SERI::IComplexType* IMsgFactory::create(const std::string& className) { return createMessage(className, true); }

SERI::IComplexType* IMsgFactory::IMsgFactoryNotPooled::create(const std::string& className) {
    return IMsgFactory::instance().createMessage(className, false);
}

}  // namespace MSGI
