#pragma once
// Pages behind a row of tabs: a press on a tab shows that tab's page in the page area and sends
// the page-select signal. Each page is a thing of its own that the notebook holds while another
// page is shown and deletes with itself. The signals of the shown page go on to the notebook's
// parent.
#include <cstdint>
#include <string>
#include <vector>

#include "peg/pegthing.h"

namespace peg {

struct PegFont;

// A page: a filled area whose children's signals go on to its parent.
class PegNotebookPage : public PegThing {
public:
    explicit PegNotebookPage(PegColour fill = 0xC0C0C0);
    int32_t message(const PegMessage& message) override;
    void draw() override;
};

class PegNotebook : public PegThing {
public:
    static constexpr int32_t kTabHeight = 21;

    PegNotebook(const PegRectangle& rect, uint16_t style, int32_t pageCount, uint16_t id = 0);
    ~PegNotebook() override;

    int32_t message(const PegMessage& message) override;
    void draw() override;

    void setTabText(int32_t page, const char* text);
    const char* tabText(int32_t page) const;
    // The page's thing, fitted to the page area; the notebook owns it.
    void setPageClient(int32_t page, PegThing* client);
    PegThing* pageClient(int32_t page) const;
    void selectPage(int32_t page);
    int32_t currentPage() const { return current_; }
    int32_t pageCount() const { return static_cast<int32_t>(pages_.size()); }
    // Where the pages are shown.
    PegRectangle pageArea() const;
    PegRectangle tabRect(int32_t page) const;

private:
    struct Page {
        std::string text;
        PegThing* client = nullptr;
    };

    std::vector<Page> pages_;
    int32_t current_ = 0;
    const PegFont* font_;
};

}  // namespace peg
