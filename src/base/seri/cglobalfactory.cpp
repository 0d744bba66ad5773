/*
 * Keeps a process-wide map from class names to creator functions. Creators are registered by name
 * first; create() then looks one up and calls it.
 */
#include "seri/cglobalfactory.h"

#include "seri/seritrace.h"
#include "fatal/assertionfailed.h"

namespace SERI {

IComplexTypeFactory* CGlobalFactory::getInstance() {
    // Built on first use (also from static initialisation), destroyed at exit.
    static CGlobalFactory instance;
    return &instance;
}

void CGlobalFactory::registerCreator(IComplexTypeFactory* factory, const std::string& className, Creator creator) {
    auto* global = dynamic_cast<CGlobalFactory*>(factory);
    // getInstance() hands out the interface, so the cast recovers the map's owner. A null pointer
    // or another factory type ends up as null here.
    TQX_CHECK(global != nullptr);
    global->registerCreator(className, creator);
}

void CGlobalFactory::registerCreator(const std::string& className, Creator creator) {
    // Without this test, emplace() would keep the old entry and silently drop the new creator.
    TQX_CHECK(creators_.find(className) == creators_.end());
    creators_.emplace(className, creator);
}

IComplexType* CGlobalFactory::create(const std::string& className) {
    auto it = creators_.find(className);
    if (it == creators_.end()) {
        trace(TCSI::TL_ERROR, "SERI::CGlobalFactory: no class creator registered for class: " + className);
        return nullptr;
    }
    return it->second();
}

}  // namespace SERI
