#pragma once
// A lettering: the glyphs of a font file (an EXP stream with one stop layer per
// supported character) laid out along a line or an arc from a text.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "uepexp/cdesign.h"
#include "uepi/iletteringdata.h"

namespace UEPExp {

struct CStitchCoord;

class CLetteringDesign : public CDesign, public UEPI::ILetteringData {
public:
    explicit CLetteringDesign(OMThread* recalculationThread = nullptr) : CDesign(recalculationThread) {}
    ~CLetteringDesign() override;

    // Keeps the thread data in the first glyph, then clears the stitches.
    void clear() override;
    UEPI::ILetteringData* getLetteringData() override { return this; }
    // Composes the transform into the placement, then moves the stitches.
    void applyTransform(const UEPI::CUepTransform& transform) override;
    // Reads the font: its stop layers become the glyphs.
    void read(SERI::IInputStreamer& input) override;

    std::string getText() override { return text_; }
    void setArcLayout(int mode, float curvature) override;
    void setCharacterSpacing(int spacing) override;
    void setText(const std::string& text) override;

    void setSupportedCharacters(const std::string& text);
    int findCharacterIndex(int32_t code) const;
    CStopLayer* findGlyph(int32_t code) const;
    const std::vector<int32_t>& getSupportedCharacters() const { return supportedCharacters_; }
    bool isVerticalFont() const { return verticalFont_; }
    int getLayoutMode() const { return layoutMode_; }
    const UEPI::CUepTransform& getPlacement() const { return placement_; }

    // Character codes of a text: bytes, 0x80 as 0x20AC and "&#N;" entities.
    static std::vector<int32_t> decodeCharacters(const std::string& text);

private:
    void setupGlyphs();
    void pruneGlyphs();
    void relayoutStraight();
    // The straight layout of a text.
    void layoutStraight(const std::string& text);
    // Runs a layout (a text, an arc, a spacing); one that would take the
    // combination above the stitch limit is undone, stitches, text and
    // layout fields, with one Error line. Then prunes the glyphs.
    void boundedLayout(const std::function<void()>& layout);
    // The arc layouts of a horizontal and of a vertical font, and the one of this font.
    void layoutOnArc(float curvature);
    void layoutOnArcVertical(float curvature);
    void layoutOnTheFontsArc(float curvature);
    // A glyph's width along the text.
    using ArcWidth = int32_t (*)(const UEPI::CUepRect& extent);
    // Moves the first node of a glyph after the first (of the sewn extent
    // given) by the arc it turns through, and gives the rotation centre.
    using ArcPlacement = void (*)(CStitchCoord& origin, const UEPI::CUepRect& extent, double radius, double turned,
                                  bool upward, int32_t spacing, int32_t& cx, int32_t& cy);
    void layoutAlongArc(float curvature, ArcWidth widthOf, ArcPlacement place);
    // The glyph of the code, else the space glyph, else null.
    CStopLayer* glyphOrSpace(int32_t code) const;
    // Starts the lettering's stop layer with two jumps at the start position.
    bool createStitchLayer(int32_t x, int32_t y);
    // Replays the glyph's moves from its first node at the pen.
    void replayGlyph(CStopLayer& glyph, int32_t& penX, int32_t& penY, bool traced);

    int32_t layoutMode_ = 0;
    float curvature_ = 0.0f;
    int32_t characterSpacing_ = 0;
    bool verticalFont_ = false;
    std::vector<int32_t> supportedCharacters_;
    std::string text_;
    UEPI::CUepTransform placement_;
    CStopLayer* glyphs_ = nullptr;
    CStitchCoord* lastAppended_ = nullptr;
    // Whether a layout ran whose glyphs are pruned when its bounded run ends.
    bool pruneDue_ = false;
};

}  // namespace UEPExp
