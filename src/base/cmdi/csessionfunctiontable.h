#pragma once
// The functions one session's scripts defined: function name to the defining
// command. Not locked itself: CFunctionRegistry guards every access.
#include <cstdint>
#include <map>
#include <string>

namespace CMDI {

class CCmdFunctionDefine;
class ICmd;

class CSessionFunctionTable {
public:
    explicit CSessionFunctionTable(int32_t sessionId) : sessionId_(sessionId) {}

    int32_t getSessionId() const { return sessionId_; }
    // True when the name was free (or is held by that same command); an
    // existing entry is kept.
    bool add(const std::string& name, CCmdFunctionDefine* define);
    // The body of the function, or null.
    ICmd* find(const std::string& name) const;
    // Removes the entry of the name when that command holds it.
    void remove(const std::string& name, const CCmdFunctionDefine* define);
    bool isEmpty() const { return functions_.empty(); }

private:
    int32_t sessionId_;
    std::map<std::string, CCmdFunctionDefine*> functions_;
};

}  // namespace CMDI
