#pragma once
// Source of the framework's periodic tick.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class TickSource {
public:
    using Callback = std::function<void()>;
    virtual ~TickSource() = default;
    // Calls callback every periodMs until stop(); a second start replaces the first.
    virtual void start(uint32_t periodMs, Callback callback) = 0;
    virtual void stop() = 0;

    // The manual tick when a test installed one, otherwise a new periodic tick.
    static std::unique_ptr<TickSource> create();
};

}  // namespace platform
