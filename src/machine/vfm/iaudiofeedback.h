#pragma once
// Audible feedback for a fired virtual function.
namespace VFM {

class IAudioFeedback {
public:
    virtual ~IAudioFeedback() = default;
    // pressed: the state of the function's first key.
    virtual void playFeedback(bool pressed) = 0;
};

}  // namespace VFM
