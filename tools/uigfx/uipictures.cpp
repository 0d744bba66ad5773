/*
 * Turns a picture's description into its finished images. drawPicture has drawAtOwnSize draw the
 * picture at its own size, then once more for each further size on a resized copy, and last
 * replaces white by the picture's ground. That replacement has to stay last, because deriveState
 * recognises undrawn pixels by their white.
 */
#include "uipictures.h"

#include "canvas.h"
#include "meantdrawing.h"
#include "motion.h"
#include "owndrawings.h"

namespace uigfx {

namespace {

// Its images, or only the file given.
std::vector<Image> drawAtOwnSize(const Picture& p, const std::string& only = "") {
    // Only the button branches look at the file filter; the other kinds return their full set
    // whatever it says.
    std::vector<Image> images;
    if (const word::Motion* motion = p.drawing.as<word::Motion>(); motion && p.kind == "animation") {
        for (int32_t i = 0; i < frameCount(p); ++i) images.push_back(drawMotion(p, *motion, i));
        return images;
    }
    if (!p.drawing.as<word::Own>()) {
        if (p.kind == "button") {
            for (const char* variant : kButtonVariants) {
                // A button's file is its name followed by the variant, so PLAY with PRESSED is
                // compared as PLAYPRESSED.
                if (!only.empty() && only != p.name + variant) continue;
                // A look with a row of its own is drawn as that row says, else from the normal.
                const auto own = p.variants.find(variant);
                images.push_back(drawMeant(p, own != p.variants.end() ? own->second : p.drawing, p.name + variant));
                // A look drawn from its own row is already in its state, and deriving it again
                // would tint it twice.
                if (own == p.variants.end()) deriveState(images.back(), variant);
            }
        } else {
            images.push_back(drawMeant(p, p.drawing, p.name));
            deriveState(images.back(), p.state);
        }
        return images;
    }
    // A kind without a branch here yields no images.
    if (p.kind == "panel") {
        images.push_back(drawPanel(p));
    } else if (p.kind == "button") {
        for (const char* variant : kButtonVariants)
            if (only.empty() || only == p.name + variant) images.push_back(drawButton(p, variant));
    } else if (p.kind == "icon") {
        images.push_back(drawIcon(p, 0));
    } else if (p.kind == "animation") {
        for (int32_t i = 0; i < frameCount(p); ++i) images.push_back(drawIcon(p, i));
    } else if (p.kind == "wallpaper") {
        images.push_back(drawWallpaper(p));
    } else if (p.kind == "target") {
        images.push_back(drawTarget(p));
    }
    return images;
}

}  // namespace

std::vector<Image> drawPicture(const Picture& p) {
    std::vector<Image> images = drawAtOwnSize(p);
    for (const Sized& s : p.sized) {
        Picture again = p;
        again.sized.clear();
        again.width = s.width;
        again.height = s.height;
        // The file's name picks the one button variant to redraw at this size; a name that fits no
        // variant adds nothing.
        for (Image& image : drawAtOwnSize(again, s.file)) {
            image.name = s.name();
            images.push_back(std::move(image));
        }
    }
    // What is not drawn on is the ground its getter keys out.
    if (p.ground != kWhite)
        for (Image& image : images)
            for (peg::PegColour& pixel : image.pixels)
                if (pixel == kWhite) pixel = p.ground;
    return images;
}

}  // namespace uigfx
