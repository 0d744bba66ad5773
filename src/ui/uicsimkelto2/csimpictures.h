#pragma once
// The frame's pictures, compiled into the program as "png"-tagged blocks, each handed out by one
// provider made on first use; white is transparent in all but the background.
#include <cstddef>
#include <cstdint>

namespace UIF {
class CUIFStreamedBitmapProvider;
}

namespace UICSimKelto2 {

class CSimPictures {
public:
    enum EPicture : int32_t {
        kBackground,
        kFootControlReleased,
        kFootControlPressed,
        kLed2Lit,
        kKnobPlusNormal,
        kKnobPlusActive,
        kKnobMinusNormal,
        kKnobMinusActive,
        kLed3Lit,
        kLed4Lit,
        kSwitchOn,
        kEmbroideryCard,
        kSmallSwitchOn,
        kSaveActive,
        kTerminateNormal,
        kTerminateActive,
        kPresserFoot,
        kNeedleBar,
        kMarker,
        kFrame,
        kCount
    };

    CSimPictures() = default;
    CSimPictures(const CSimPictures&) = delete;
    CSimPictures& operator=(const CSimPictures&) = delete;
    // Releases the providers (widgets still showing one hold their own reference).
    ~CSimPictures();

    // No reference for the caller.
    UIF::CUIFStreamedBitmapProvider* provider(EPicture picture);
    // The tagged block.
    static const uint8_t* block(EPicture picture, size_t& length);

private:
    UIF::CUIFStreamedBitmapProvider* providers_[kCount] = {};
};

}  // namespace UICSimKelto2
