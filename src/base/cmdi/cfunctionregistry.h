#pragma once
// The process-wide registry of session function tables, by session id. One
// lock guards the registry and every table in it: scripts of different
// sessions attach, prepare and cancel on different threads.
#include <cstdint>
#include <string>

namespace CMDI {

class CCmdFunctionDefine;
class ICmd;

class CFunctionRegistry {
public:
    // Enters the function in the session's table, made when absent; true when
    // the name was free in the session.
    static bool registerFunction(int32_t sessionId, const std::string& name, CCmdFunctionDefine* define);
    // The body of the session's function, or null (also without a table).
    static ICmd* findBody(int32_t sessionId, const std::string& name);
    // Removes the function when that command defined it; an emptied table is
    // deleted and leaves the registry.
    static void unregisterFunction(int32_t sessionId, const std::string& name, const CCmdFunctionDefine* define);
    // Whether the session has a table (for tests and diagnostics).
    static bool hasTable(int32_t sessionId);

    CFunctionRegistry() = delete;
};

}  // namespace CMDI
