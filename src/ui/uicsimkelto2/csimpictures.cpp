/*
 * Pairs each compiled-in picture with its length in a constant table and builds the bitmap
 * providers from it on demand. The picture's enum value indexes both the table and the provider
 * slots, so the two must keep the same order. Providers read from the table's bytes, and each
 * filled slot owns one reference until the destructor.
 */
#include "uicsimkelto2/csimpictures.h"

#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuifstripedbitmapprovider.h"

namespace UICSimKelto2 {

namespace {
#include "simpictures.inc"

struct Block {
    const uint8_t* bytes;
    size_t length;
};

// sizeof gives the byte count only for a true array; for a pointer it would give the pointer's
// size.
#define TQX_SIM_BLOCK(name) \
    { name, sizeof(name) }
// Rows follow EPicture: row 9, k_sim_led4_lit, answers kLed4Lit. A missing row would still
// compile, shifting the later pictures and leaving the last entry null with length 0.
const Block kBlocks[CSimPictures::kCount] = {
    TQX_SIM_BLOCK(k_sim_background),
    TQX_SIM_BLOCK(k_sim_foot_control_released),
    TQX_SIM_BLOCK(k_sim_foot_control_pressed),
    TQX_SIM_BLOCK(k_sim_led2_lit),
    TQX_SIM_BLOCK(k_sim_knob_plus_normal),
    TQX_SIM_BLOCK(k_sim_knob_plus_active),
    TQX_SIM_BLOCK(k_sim_knob_minus_normal),
    TQX_SIM_BLOCK(k_sim_knob_minus_active),
    TQX_SIM_BLOCK(k_sim_led3_lit),
    TQX_SIM_BLOCK(k_sim_led4_lit),
    TQX_SIM_BLOCK(k_sim_switch_on),
    TQX_SIM_BLOCK(k_sim_embroidery_card),
    TQX_SIM_BLOCK(k_sim_small_switch_on),
    TQX_SIM_BLOCK(k_sim_save_active),
    TQX_SIM_BLOCK(k_sim_terminate_normal),
    TQX_SIM_BLOCK(k_sim_terminate_active),
    TQX_SIM_BLOCK(k_sim_presser_foot),
    TQX_SIM_BLOCK(k_sim_needle_bar),
    TQX_SIM_BLOCK(k_sim_marker),
    TQX_SIM_BLOCK(k_sim_frame),
};
#undef TQX_SIM_BLOCK
}  // namespace

const uint8_t* CSimPictures::block(EPicture picture, size_t& length) {
    // The index is used as it comes, so picture has to be below kCount.
    length = kBlocks[picture].length;
    return kBlocks[picture].bytes;
}

CSimPictures::~CSimPictures() {
    // Slots of pictures that were never asked for are still null.
    for (UIF::CUIFStreamedBitmapProvider* provider : providers_)
        if (provider != nullptr) provider->release();
}

UIF::CUIFStreamedBitmapProvider* CSimPictures::provider(EPicture picture) {
    // A reference to the slot, so that the assignment below fills the array and later calls return
    // the same provider.
    UIF::CUIFStreamedBitmapProvider*& slot = providers_[picture];
    if (slot == nullptr) {
        // The background fills the window and is drawn from again behind every control whose look
        // changes: held in strips, it keeps a fraction of its whole rows' bytes.
        slot = picture == kBackground ? new UIF::CUIFStripedBitmapProvider() : new UIF::CUIFStreamedBitmapProvider();
        slot->retain();
        slot->setStream(kBlocks[picture].bytes, kBlocks[picture].length);
        if (picture != kBackground) slot->setTransparentColor(255, 255, 255);
    }
    return slot;
}

}  // namespace UICSimKelto2
