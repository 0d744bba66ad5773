#pragma once
// An ordered list of stitch commands. Adding shares a command; copying or
// assigning a whole list clones every command, so copies share none.
#include <list>

#include "usp/ccommand.h"

namespace USP {

class CCommandList : public std::list<RcCommandPtr> {
public:
    CCommandList() = default;
    CCommandList(const CCommandList& other) : std::list<RcCommandPtr>() { copyFrom(other); }
    CCommandList& operator=(const CCommandList& other) {
        if (this != &other) {
            clear();
            copyFrom(other);
        }
        return *this;
    }

private:
    void copyFrom(const CCommandList& other) {
        for (const RcCommandPtr& command : other) push_back(command.isNull() ? RcCommandPtr() : command->clone());
    }
};

}  // namespace USP
