#pragma once
// A node of a parsed HTML page: position relative to its parent item, size grown by layout to
// cover its children, and the children it owns. The item kinds are the nested classes of the
// HTML panel; a prototype of each kind, tried in order, decides which one takes a piece of text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace peg {
struct PegFont;
}

namespace UIF {

class CUIFColor;
class CUIFHTMLPanel;

class CUIFHTMLItem {
public:
    struct Point {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const Point&) const = default;
    };

    CUIFHTMLItem() = default;
    explicit CUIFHTMLItem(CUIFHTMLItem* parent) { parent->addChild(this); }
    virtual ~CUIFHTMLItem();
    CUIFHTMLItem(const CUIFHTMLItem&) = delete;
    CUIFHTMLItem& operator=(const CUIFHTMLItem&) = delete;

    // Places the item and its subtree at the cursor (parent's coordinates); width reaches from
    // the parent's left edge to the right margin. Answers the cursor for the next sibling.
    virtual Point layout(Point cursor, int32_t width);
    // Draws the subtree; origin is the screen position of the parent's top-left.
    virtual void draw(Point origin, CUIFHTMLPanel* panel);
    // The font number and text colour that apply inside the item.
    virtual int32_t font(CUIFColor& colour, bool bold);
    virtual int32_t height() { return height_; }
    virtual const std::string* attributes() { return nullptr; }
    virtual Point position() { return position_; }
    virtual int32_t width() { return width_; }
    // The deepest item under the point (relative to the parent's top-left), or none.
    virtual CUIFHTMLItem* hitTest(Point point);
    virtual bool click(Point /*point*/) { return false; }
    virtual bool drag(bool /*pressed*/, Point /*point*/, int32_t /*dx*/, int32_t /*dy*/) { return false; }
    // Binds image maps after layout.
    virtual void resolve();
    virtual CUIFHTMLItem* clone() = 0;
    // Characters consumed from the text (bounded by length); 0 when it is not this kind.
    virtual size_t parse(const char* text, size_t length) = 0;

    void setHeight(int32_t height) { height_ = height; }
    void setWidth(int32_t width) { width_ = width; }
    void setPosition(Point position) { position_ = position; }
    CUIFHTMLItem* parent() const { return parent_; }
    const std::vector<CUIFHTMLItem*>& children() const { return children_; }
    void addChild(CUIFHTMLItem* item);
    Point absolutePosition();
    // The value of the named attribute, or empty.
    std::string attribute(const char* name);

    static void registerPrototype(CUIFHTMLItem* item);
    static bool hasPrototypes();
    // The first prototype's clone that takes the text; length receives the characters used.
    static CUIFHTMLItem* createFromText(const char* text, size_t& length);

    // Elements nest at most this deep; deeper text matches no item.
    static constexpr int32_t kMaxDepth = 64;

protected:
    // The first occurrence of the closing tag from the position on, in the page being parsed.
    static const char* findClosing(const char* from, const std::string& closing);
    // The base layout: the children follow one another from the local cursor.
    Point layoutChildren(Point cursor, int32_t width);

private:
    int32_t height_ = 0;
    Point position_;
    int32_t width_ = 0;
    std::vector<CUIFHTMLItem*> children_;
    CUIFHTMLItem* parent_ = nullptr;
};

// The attribute's value in an attribute text (first occurrence of the name, after its "=").
std::string getHtmlAttribute(const std::string& attributes, const char* name);
// A leading number of an attribute value ("50%" reads 50), saturated to 32 bits; false when
// there is none.
bool readHtmlNumber(const std::string& value, long& number);

}  // namespace UIF
