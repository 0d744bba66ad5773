/*
 * Turns page text into a tree of items and supplies the behaviour all items share. createFromText
 * offers the text to a clone of each prototype in turn, and an element's parse can call it again
 * for its content, so the tree grows by recursion. Layout then runs from the root down, each item
 * placing its children in its own coordinates and growing to cover them; hitTest relies on the
 * resulting boxes. The parse state is static, so one page must be parsed to its end before another
 * begins.
 */
#include "uif/cuifhtmlitem.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "uif/cuifcolor.h"

namespace UIF {

namespace {

// Built once and kept for the process.
std::vector<CUIFHTMLItem*>& prototypes() {
    static auto* list = new std::vector<CUIFHTMLItem*>;
    return *list;
}

// Number of createFromText calls in progress; 0 means the next call starts a new page.
int32_t depth = 0;

// Where each closing tag was last searched from and what was found, for the page being parsed:
// a page of many unclosed elements is searched once per tag name, not once per element.
struct ClosingSearch {
    const char* from;
    const char* found;
};
std::map<std::string, ClosingSearch>& closingSearches() {
    static std::map<std::string, ClosingSearch> searches;
    return searches;
}

bool isValueEnd(char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; }

}  // namespace

// Blanks and quotes after the "=" are skipped and the value runs to the next blank or quote, so
// width="50%" yields 50%.
std::string getHtmlAttribute(const std::string& attributes, const char* name) {
    if (attributes.empty()) return {};
    size_t at = attributes.find(name);
    if (at == std::string::npos) return {};
    at = attributes.find('=', at);
    if (at == std::string::npos) return {};
    ++at;
    while (at < attributes.size() && isValueEnd(attributes[at])) ++at;
    if (at >= attributes.size()) return {};
    size_t end = at + 1;
    while (end < attributes.size() && !isValueEnd(attributes[end])) ++end;
    return attributes.substr(at, end - at);
}

bool readHtmlNumber(const std::string& value, long& number) {
    const char* start = value.c_str();
    char* end = nullptr;
    // Base 0 also accepts hexadecimal, so "0x10" reads 16; without digits, number keeps its old
    // value.
    const long long read = std::strtoll(start, &end, 0);
    if (end == start) return false;
    // Saturated to 32 bits, so that products of two numbers fit.
    number = static_cast<long>(std::clamp<long long>(read, INT32_MIN, INT32_MAX));
    return true;
}

CUIFHTMLItem::~CUIFHTMLItem() {
    for (CUIFHTMLItem* child : children_) delete child;
}

// Ownership passes to this item, whose destructor deletes the child.
void CUIFHTMLItem::addChild(CUIFHTMLItem* item) {
    item->parent_ = this;
    children_.push_back(item);
}

CUIFHTMLItem::Point CUIFHTMLItem::absolutePosition() {
    Point sum;
    for (CUIFHTMLItem* item = this; item; item = item->parent_) {
        const Point p = item->position();
        sum.x += p.x;
        sum.y += p.y;
    }
    return sum;
}

std::string CUIFHTMLItem::attribute(const char* name) {
    const std::string* text = attributes();
    return text ? getHtmlAttribute(*text, name) : std::string();
}

CUIFHTMLItem::Point CUIFHTMLItem::layoutChildren(Point cursor, int32_t width) {
    position_ = cursor;
    // Children start to the right of the width the item already has, such as that of a bitmap. The
    // margin is converted to local coordinates: at cursor x 20 with width 200 they get 180.
    Point local{width_, 0};
    for (CUIFHTMLItem* child : children_) {
        local = child->layout(local, width - position_.x);
        const Point at = child->position();
        height_ = std::max(height_, at.y + child->height());
        width_ = std::max(width_, at.x + child->width());
    }
    return {position_.x + local.x, position_.y + local.y};
}

CUIFHTMLItem::Point CUIFHTMLItem::layout(Point cursor, int32_t width) { return layoutChildren(cursor, width); }

void CUIFHTMLItem::draw(Point, CUIFHTMLPanel*) {}

int32_t CUIFHTMLItem::font(CUIFColor& colour, bool bold) {
    if (parent_) return parent_->font(colour, bold);
    colour.setPacked(0x000000);
    return bold ? 4 : 3;
}

CUIFHTMLItem* CUIFHTMLItem::hitTest(Point point) {
    const Point at = position();
    const int32_t dx = point.x - at.x;
    const int32_t dy = point.y - at.y;
    if (dx < 0 || dy < 0 || dx >= width() || dy >= height()) return nullptr;
    for (CUIFHTMLItem* child : children_)
        if (CUIFHTMLItem* hit = child->hitTest({dx, dy})) return hit;
    return this;
}

void CUIFHTMLItem::resolve() {
    for (CUIFHTMLItem* child : children_) child->resolve();
}

void CUIFHTMLItem::registerPrototype(CUIFHTMLItem* item) { prototypes().push_back(item); }
bool CUIFHTMLItem::hasPrototypes() { return !prototypes().empty(); }

const char* CUIFHTMLItem::findClosing(const char* from, const std::string& closing) {
    auto it = closingSearches().find(closing);
    // An earlier answer still holds if this search starts between the old start and the old match.
    // After a search from 10 that found 50, one from 30 reuses it and one from 60 scans anew; "not
    // found" holds for every later start.
    if (it != closingSearches().end() && from >= it->second.from && (!it->second.found || it->second.found >= from))
        return it->second.found;
    // A plain scan that stops at the first match (strstr may measure the whole rest first).
    const char* found = nullptr;
    for (const char* p = from; *p && !found; ++p) {
        size_t i = 0;
        while (i < closing.size() && p[i] == closing[i]) ++i;
        if (i == closing.size()) found = p;
    }
    closingSearches()[closing] = {from, found};
    return found;
}

CUIFHTMLItem* CUIFHTMLItem::createFromText(const char* text, size_t& length) {
    if (depth >= kMaxDepth) return nullptr;
    // The stored pointers point into one page's text and mean nothing for the next.
    if (depth == 0) closingSearches().clear();
    ++depth;
    CUIFHTMLItem* taken = nullptr;
    for (CUIFHTMLItem* prototype : prototypes()) {
        CUIFHTMLItem* item = prototype->clone();
        const size_t used = item->parse(text, length);
        if (used > 0) {
            length = used;
            taken = item;
            break;
        }
        delete item;
    }
    --depth;
    if (depth == 0) closingSearches().clear();
    return taken;
}

}  // namespace UIF
