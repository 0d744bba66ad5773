#pragma once
// A thing that records the messages it handles, and a kit of queue and presentation manager
// installed for a test.
#include <memory>
#include <vector>

#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegthing.h"

namespace peg_tests {

class RecordingThing : public peg::PegThing {
public:
    explicit RecordingThing(const peg::PegRectangle& rect = {}, uint16_t id = 0, std::vector<int>* log = nullptr)
        : PegThing(rect, id), log_(log) {}
    ~RecordingThing() override {
        if (log_) log_->push_back(-id());
    }
    int32_t message(const peg::PegMessage& m) override {
        received.push_back(m);
        if (log_) log_->push_back(id() * 1000 + m.type);
        if (onMessage && onMessage(*this, m)) return 0;
        return PegThing::message(m);
    }
    std::vector<uint16_t> types() const {
        std::vector<uint16_t> t;
        for (const auto& m : received) t.push_back(m.type);
        return t;
    }
    std::vector<peg::PegMessage> received;
    // Answers true when it handled the message itself.
    std::function<bool(RecordingThing&, const peg::PegMessage&)> onMessage;

private:
    std::vector<int>* log_;
};

// A queue whose idle point runs the steps a test gives, one per idle.
class ScriptedQueue : public peg::PegMessageQueue {
public:
    std::vector<std::function<void()>> steps;

protected:
    bool idle() override {
        if (next_ >= steps.size()) return false;
        steps[next_++]();
        return true;
    }

private:
    size_t next_ = 0;
};

struct Kit {
    explicit Kit(peg::PegRectangle screen = peg::PegRectangle::sized(0, 0, 800, 480))
        : manager(std::make_unique<peg::PegPresentationManager>(screen)) {
        peg::setPegMessageQueue(&queue);
        peg::setPresentationManager(manager.get());
    }
    ~Kit() {
        manager.reset();
        peg::setPegMessageQueue(nullptr);
    }
    void post(uint16_t type, peg::PegThing* target = nullptr, peg::PegPoint point = {}, uint32_t data = 0) {
        peg::PegMessage m;
        m.type = type;
        m.target = target;
        m.point = point;
        m.data = data;
        queue.push(m);
    }
    ScriptedQueue queue;
    std::unique_ptr<peg::PegPresentationManager> manager;
};

}  // namespace peg_tests
