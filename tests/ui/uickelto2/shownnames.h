#pragma once
// What a person reads on a screen's shown widgets, and the headings of the help pages their names
// are taken from.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "peg/pegthing.h"
#include "uif/cuifpanel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uif/iuiftextprovider.h"

namespace uickelto2_tests {

// The heading of a help page of data/ui/pages: its first bold run.
inline std::string helpHeading(const std::string& id) {
    std::ifstream in(TQX_SOURCE_DIR "/data/ui/pages/" + id + ".htm");
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t from = page.find("<b>");
    const size_t to = page.find("</b>", from);
    return from == std::string::npos || to == std::string::npos ? std::string() : page.substr(from + 3, to - from - 3);
}

// Whether a help page of data/ui/pages says the text word for word (its tags left out).
inline bool helpPageSays(const std::string& id, const std::string& text) {
    std::ifstream in(TQX_SOURCE_DIR "/data/ui/pages/" + id + ".htm");
    std::string plain;
    bool inTag = false;
    for (char c; in.get(c);) {
        if (c == '<') inTag = true;
        if (!inTag) plain += c;
        if (c == '>') inTag = false;
    }
    return !text.empty() && plain.find(text) != std::string::npos;
}

// The fixed texts the looks of the shown widgets draw, from the root down.
inline void collectShownTexts(peg::PegThing* thing, std::vector<std::string>& texts) {
    if (thing == nullptr || !thing->isVisible()) return;
    if (auto* w = dynamic_cast<UIF::CUIFWidget*>(thing)) {
        UIF::CUIFVisualAspect* look = w->currentAspect();
        UIF::CUIFTextDescriptor* text = look != nullptr ? look->textIfAny() : nullptr;
        UIF::IUIFTextProvider* p = text != nullptr ? text->textProvider() : nullptr;
        if (p != nullptr && p->text() != nullptr) texts.emplace_back(p->text());
    }
    for (peg::PegThing* c = thing->firstChild(); c != nullptr; c = c->nextSibling()) collectShownTexts(c, texts);
}

// The help page asked for under a touch: the help id of the deepest widget there that has one.
inline std::string helpIdUnder(peg::PegThing* thing) {
    for (; thing != nullptr; thing = thing->parent())
        if (auto* w = dynamic_cast<UIF::CUIFWidget*>(thing); w != nullptr && w->helpId() != nullptr) return w->helpId();
    return std::string();
}

}  // namespace uickelto2_tests
