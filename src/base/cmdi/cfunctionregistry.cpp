#include "cmdi/cfunctionregistry.h"

#include <map>
#include <memory>
#include <mutex>

#include "cmdi/csessionfunctiontable.h"

namespace CMDI {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<int32_t, std::unique_ptr<CSessionFunctionTable>> tables;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

bool CFunctionRegistry::registerFunction(int32_t sessionId, const std::string& name, CCmdFunctionDefine* define) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    std::unique_ptr<CSessionFunctionTable>& table = r.tables[sessionId];
    if (!table) table = std::make_unique<CSessionFunctionTable>(sessionId);
    return table->add(name, define);
}

ICmd* CFunctionRegistry::findBody(int32_t sessionId, const std::string& name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    auto it = r.tables.find(sessionId);
    return it != r.tables.end() ? it->second->find(name) : nullptr;
}

void CFunctionRegistry::unregisterFunction(int32_t sessionId, const std::string& name,
                                           const CCmdFunctionDefine* define) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    auto it = r.tables.find(sessionId);
    if (it == r.tables.end()) return;
    it->second->remove(name, define);
    if (it->second->isEmpty()) r.tables.erase(it);
}

bool CFunctionRegistry::hasTable(int32_t sessionId) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    return r.tables.count(sessionId) != 0;
}

}  // namespace CMDI
