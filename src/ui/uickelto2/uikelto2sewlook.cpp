#include "uickelto2/uikelto2sewlook.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "uif/cuifalignment.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcolor.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uif/iuiffontprovider.h"

namespace UICKelto2 {

namespace {

UIF::CUIFAlignment alignmentOf(const TablePlace& p) {
    return UIF::CUIFAlignment(p.horizontal, p.xOffset, p.vertical, p.yOffset, p.clip);
}

UIF::CUIFColor colourOf(uint32_t packed) {
    return UIF::CUIFColor(static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 8),
                          static_cast<uint8_t>(packed), static_cast<uint8_t>(packed >> 24));
}

// A fill or frame colour: red, green and blue, then the alpha when the item carries one.
void setColour(UIF::CUIFColor& colour, const TableLookItem& item) {
    colour.setRGB(static_cast<uint8_t>(item.colour >> 16), static_cast<uint8_t>(item.colour >> 8),
                  static_cast<uint8_t>(item.colour));
    if (item.hasColour) colour.setAlpha(static_cast<uint8_t>(item.colour >> 24));
}

UIF::CUIFColor textColourOf(const TableLookItem& item) {
    return item.hasColour ? colourOf(item.colour) : UIF::CUIFColor(false);
}

// The providers each family's tables found by name, by index, retained while the tables live (the
// program's tables live as long as it) and the factory's pictures stay, so that a rebuild of a
// screen finds them without a lookup. When the pictures may have changed all are let go, and the
// pictures of those that no tree shows go with them.
struct ResolvedBitmaps {
    const char* const* names;
    std::vector<UIF::CUIFLoadableBitmapProvider*> providers;
};

struct Resolved {
    uint64_t sources = 0;
    std::vector<ResolvedBitmaps> families;
    // The family asked for last, which a build asks for again picture after picture.
    size_t last = 0;

    void letGo() {
        std::unordered_map<UIF::CUIFLoadableBitmapProvider*, int32_t> held;
        for (const ResolvedBitmaps& family : families)
            for (UIF::CUIFLoadableBitmapProvider* provider : family.providers)
                if (provider != nullptr) ++held[provider];
        for (auto [provider, count] : held)
            if (provider->refCount() == count) provider->deleteBitmap();
        for (ResolvedBitmaps& family : families)
            for (UIF::CUIFLoadableBitmapProvider*& provider : family.providers) {
                if (provider != nullptr) provider->release();
                provider = nullptr;
            }
    }
};

UIF::CUIFLoadableBitmapProvider*& resolvedBitmap(const TableSet& tables, int32_t index) {
    static auto* resolved = new Resolved();
    if (resolved->sources != UIF::pictureSources()) {
        resolved->letGo();
        resolved->sources = UIF::pictureSources();
    }
    std::vector<ResolvedBitmaps>& families = resolved->families;
    if (resolved->last >= families.size() || families[resolved->last].names != tables.bitmapNames) {
        auto it = std::find_if(families.begin(), families.end(),
                               [&](const auto& r) { return r.names == tables.bitmapNames; });
        if (it == families.end()) {
            families.push_back({tables.bitmapNames, std::vector<UIF::CUIFLoadableBitmapProvider*>(tables.bitmapCount)});
            it = families.end() - 1;
        }
        resolved->last = static_cast<size_t>(it - families.begin());
    }
    return families[resolved->last].providers[static_cast<size_t>(index)];
}

}  // namespace

UIF::CUIFStreamedBitmapProvider* tableBitmap(const TableSet& tables, int32_t index) {
    if (index < 0 || index >= tables.bitmapCount) return nullptr;
    UIF::CUIFLoadableBitmapProvider*& provider = resolvedBitmap(tables, index);
    if (provider == nullptr) {
        provider = UIF::getStreamedBitmap(tables.bitmapNames[index]);
        provider->retain();
    }
    if (!tables.bitmapOpaque[index]) provider->setTransparentColor(255, 255, 255);
    return provider;
}

UIF::CUIFStreamedBitmapProvider* sewingBitmap(int32_t index) { return tableBitmap(kSewTables, index); }

int32_t tableBitmapIndex(const TableSet& tables, const char* name) {
    for (int32_t i = 0; name != nullptr && i < tables.bitmapCount; ++i)
        if (std::strcmp(tables.bitmapNames[i], name) == 0) return i;
    return -1;
}

int32_t sewingBitmapIndex(const char* name) { return tableBitmapIndex(kSewTables, name); }

UIF::CUIFStreamedBitmapProvider* sewingBitmap(const char* name) { return sewingBitmap(sewingBitmapIndex(name)); }

const TableLookRow* tableLookRow(const TableSet& tables, const char* name) {
    for (uint16_t i = 0; name != nullptr && i < tables.lookCount; ++i)
        if (std::strcmp(tables.lookRows[i].name, name) == 0) return &tables.lookRows[i];
    return nullptr;
}

const TableLookRow* sewLookRow(const char* name) { return tableLookRow(kSewTables, name); }

void applySewLook(UIF::CUIFWidget* widget, const TableLookRow& row) {
    applyLook(widget, kSewLookItems, row, sewingBitmap);
}

void applyLook(UIF::CUIFWidget* widget, const TableLookItem* items, const TableLookRow& row, LookBitmapGetter bitmap) {
    // One text provider per literal of the row, shared by the states that show it.
    UIF::CUIFSimpleTextProvider* provider = nullptr;
    UIF::CUIFVisualAspect* aspect = nullptr;
    for (uint16_t i = row.first; i < row.first + row.count; ++i) {
        const TableLookItem& item = items[i];
        // A derived state's aspect is made here, as a copy of its base filled so far; the items of
        // one state follow each other and share it.
        if (aspect == nullptr || aspect->state() != item.state) aspect = widget->visualAspect(item.state);
        switch (item.op) {
            case TableLookOp::kFrame:
                aspect->frameKind() = item.value;
                break;
            case TableLookOp::kFill:
                setColour(aspect->fillColor(), item);
                break;
            case TableLookOp::kFrameColour:
                setColour(aspect->frameColor(), item);
                break;
            case TableLookOp::kBackground:
                aspect->bitmap()->setBitmap(bitmap(item.value), alignmentOf(item.place));
                break;
            case TableLookOp::kIcon:
                aspect->icon()->setBitmap(bitmap(item.value), alignmentOf(item.place));
                break;
            case TableLookOp::kText:
                // The literal is referenced, not copied; a text without one shows the model's label.
                if (item.text != nullptr && (provider == nullptr || std::strcmp(provider->text(), item.text) != 0))
                    provider = new UIF::CUIFSimpleTextProvider(item.text, false);
                aspect->text()->set(item.text != nullptr ? provider : nullptr, alignmentOf(item.place),
                                    textColourOf(item), UIF::getFont(item.value));
                break;
            case TableLookOp::kCaption:
                aspect->caption()->set(nullptr, alignmentOf(item.place), textColourOf(item), UIF::getFont(item.value));
                break;
        }
    }
}

}  // namespace UICKelto2
