#pragma once
// The stitch node: a plain record taken from one process-wide paged pool.
#include <cstdint>
#include <new>

namespace UEPExp {

struct CStitchCoord {
    static constexpr uint8_t kVisible = 0x80;  // flag bit 7: a sewn, visible node

    CStitchCoord* next = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    uint8_t flags = kVisible;
    uint8_t function = 0;

    bool isVisible() const { return (flags & kVisible) != 0; }

    // A coordinate truncated toward zero, saturated to 32 bits (not-a-number gives 0):
    // coordinates read from a file may lie anywhere.
    static int32_t whole(float value) {
        if (!(value == value)) return 0;
        if (value >= 2147483648.0f) return INT32_MAX;
        if (value <= -2147483648.0f) return INT32_MIN;
        return static_cast<int32_t>(value);
    }

    // Creates the nodes of one reader as create() would, one after the other,
    // at most budget of them. A look at the free memory that finds far more
    // room than the nodes up to the next look can take out takes their blocks
    // from the pool at once and counts them as allocated; the blocks not used
    // go back when the run ends. The budget is checked once per such block.
    class CRun {
    public:
        explicit CRun(uint32_t budget = UINT32_MAX) : budget_(budget) {}
        ~CRun();
        CRun(const CRun&) = delete;
        CRun& operator=(const CRun&) = delete;
        CStitchCoord* create() { return next_ != held_ ? new (blocks_[next_++]) CStitchCoord() : createLooking(); }
        // Takes the budget of count nodes to come (not created here); false,
        // and the run spent, when the budget holds less.
        bool reserve(uint32_t count);
        // Gives the budget of count nodes back (nodes created and freed again).
        void refund(uint32_t count) { budget_ += count; }
        // The budget not yet taken.
        uint32_t left() const { return budget_ + (held_ - next_); }
        // Whether a create or reserve was refused for the budget.
        bool spent() const { return spent_; }

    private:
        static constexpr uint32_t kBlocks = 512;  // the nodes created on one look
        CStitchCoord* createLooking();
        void giveBack();
        uint32_t budget_;  // without the blocks held
        uint32_t next_ = 0;
        uint32_t held_ = 0;
        bool spent_ = false;
        void* blocks_[kBlocks];
    };

    // A new node, or null when the pool refuses (memory latched or no free
    // stitch left).
    static CStitchCoord* create();
    // A new node with x, y, flags and function of the other; next is null.
    static CStitchCoord* clone(const CStitchCoord& other);
    static void destroy(CStitchCoord* node);
    // Frees a chain linked by next.
    static void destroyChain(CStitchCoord* first);
    // How many more nodes the pool can hand out.
    static uint32_t getFreeCapacity();
};

}  // namespace UEPExp
