#pragma once
// The runners in life-cycle order, with one cursor; orders the managers by their relations.
#include <cstdint>
#include <vector>

namespace THMI {
class IThreadOwner;
}

namespace SYM {

class CSubSystemRunner;

class CSubSystemList {
public:
    void addRunner(CSubSystemRunner* runner);
    void toFirst() { cursor_ = 0; }
    bool toNext();
    bool toPrevious();
    void toLast() { cursor_ = runners_.empty() ? 0 : runners_.size() - 1; }
    bool toFirstUnresolved();
    void markCurrentResolved();
    CSubSystemRunner* getCurrent() const;
    bool isEmpty() const { return runners_.empty(); }
    void notifySystemInitialized();
    void notifySystemCalibrated();
    // Moves the runner of manager before the current runner when it is later
    // and not yet resolved; fatal for itself, an unknown manager or a cycle.
    void resolveRelation(THMI::IThreadOwner* manager);

private:
    std::vector<CSubSystemRunner*> runners_;
    std::size_t cursor_ = 0;
};

}  // namespace SYM
