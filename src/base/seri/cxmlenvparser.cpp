#include "seri/cxmlenvparser.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bti/itypedreader.h"
#include "fsai/ireader.h"
#include "seri/cxmlenvattribute.h"
#include "seri/cxmlenvelement.h"
#include "seri/cxmlenvgrammarnode.h"
#include "seri/seritrace.h"

namespace SERI {

namespace {

using Node = CXMLENVGrammarNode;

constexpr size_t kNodes = 41;

// Node 1 is the start node. A node without a next node returns the parse to
// the start node, as a next node 1 does.
constexpr Node kGrammar[kNodes] = {
    Node(5, '_', nullptr, &kGrammar[1]),         // 1
    Node(5, '"', &kGrammar[2], &kGrammar[4]),    // 2
    Node(5, '*', &kGrammar[3], nullptr),         // 3
    Node(5, '"', &kGrammar[0], nullptr),         // 4
    Node(5, '*', &kGrammar[5], nullptr),         // 5
    Node(6, '<', &kGrammar[6], nullptr),         // 6
    Node(1, 'T', &kGrammar[7], &kGrammar[28]),   // 7
    Node(3, '*', &kGrammar[8], nullptr),         // 8
    Node(4, '_', &kGrammar[12], &kGrammar[9]),   // 9
    Node(4, '/', &kGrammar[10], &kGrammar[11]),  // 10
    Node(2, '>', &kGrammar[0], nullptr),         // 11
    Node(4, '>', &kGrammar[0], nullptr),         // 12
    Node(7, 'T', &kGrammar[13], nullptr),        // 13
    Node(9, '*', &kGrammar[14], nullptr),        // 14
    Node(0, '_', nullptr, &kGrammar[15]),        // 15
    Node(10, '=', &kGrammar[16], nullptr),       // 16
    Node(0, '_', nullptr, &kGrammar[17]),        // 17
    Node(0, '"', &kGrammar[18], &kGrammar[21]),  // 18
    Node(11, '*', &kGrammar[19], nullptr),       // 19
    Node(8, '"', &kGrammar[20], nullptr),        // 20
    Node(0, '_', &kGrammar[12], &kGrammar[25]),  // 21
    Node(0, '\'', &kGrammar[22], nullptr),       // 22
    Node(11, '*', &kGrammar[23], nullptr),       // 23
    Node(8, '\'', &kGrammar[24], nullptr),       // 24
    Node(0, '_', &kGrammar[12], &kGrammar[25]),  // 25
    Node(0, '/', &kGrammar[26], &kGrammar[27]),  // 26
    Node(2, '>', &kGrammar[0], nullptr),         // 27
    Node(0, '>', &kGrammar[0], nullptr),         // 28
    Node(0, '/', &kGrammar[29], &kGrammar[33]),  // 29
    Node(12, 'T', &kGrammar[30], nullptr),       // 30
    Node(13, '*', &kGrammar[31], nullptr),       // 31
    Node(0, '_', nullptr, &kGrammar[32]),        // 32
    Node(2, '>', &kGrammar[0], nullptr),         // 33
    Node(0, '?', &kGrammar[34], &kGrammar[36]),  // 34
    Node(0, '*', &kGrammar[35], nullptr),        // 35
    Node(0, '>', &kGrammar[0], nullptr),         // 36
    Node(0, '!', &kGrammar[37], nullptr),        // 37
    Node(0, '*', &kGrammar[38], nullptr),        // 38
    Node(0, '-', &kGrammar[39], nullptr),        // 39
    Node(0, '-', &kGrammar[40], &kGrammar[37]),  // 40
    Node(0, '>', &kGrammar[0], &kGrammar[37]),   // 41
};

}  // namespace

const CXMLENVGrammarNode* CXMLENVParser::buildGrammar() {
    // A constant of the program, shared read-only by every parser.
    return &kGrammar[0];
}

namespace {

// The grammar walked once for every node, whitespace-seen flag and byte: a
// parse state is a node and the flag, and each byte leads to a state and an
// action code exactly as matching it against the node would.
struct Step {
    uint8_t state;
    uint8_t code : 6;
    // The code is one that a run of bytes may take at once.
    uint8_t run : 1;
    // The byte leaves the state as it is, with such a code.
    uint8_t loops : 1;
};

constexpr size_t kStates = kNodes * 2;

constexpr size_t stateOf(size_t node, bool whitespaceSeen) { return node * 2 + (whitespaceSeen ? 1 : 0); }

// Codes that may be taken for a whole run of bytes at once: nothing, a
// character of a token, the end of an element name (only the first of a run
// flushes anything) and text.
constexpr bool runCode(int32_t code) {
    return code == 0 || code == 3 || code == 4 || code == 5 || code == 9 || code == 11 || code == 13;
}

struct StepTable {
    Step step[kStates][256];
    // When all bytes but one loop in the state, all with one code: that byte
    // and that code; else -1.
    int16_t stop[kStates];
    int16_t stopCode[kStates];
};

// A byte of each class matches as every other byte of its class: letters, whitespace, each
// character the grammar names and all other bytes. The class's first byte stands for it.
constexpr unsigned char classByte(unsigned char byte) {
    if (Node::isLetter(byte)) return 'A';
    if (Node::isSpace(byte)) return '\t';
    for (const Node& node : kGrammar) {
        const char match = node.getMatch();
        if (match != '*' && match != 'T' && match != '_' && byte == static_cast<unsigned char>(match)) return byte;
    }
    return 0;
}

// Every state and byte through the grammar, at compile time; each state matches one byte of
// each class.
constexpr StepTable makeStepTable() {
    StepTable built{};
    unsigned char classOf[256] = {};
    for (int byte = 0; byte < 256; ++byte) classOf[byte] = classByte(static_cast<unsigned char>(byte));
    for (size_t state = 0; state < kStates; ++state) {
        int stoppers = 0;
        int loopCode = -1;
        bool oneCode = true;
        built.stop[state] = -1;
        for (int byte = 0; byte < 256; ++byte) {
            if (classOf[byte] != byte) {
                Step step = built.step[state][classOf[byte]];
                built.step[state][byte] = step;
                if (!step.loops) {
                    ++stoppers;
                    built.stop[state] = static_cast<int16_t>(byte);
                } else if (loopCode != step.code) {
                    oneCode = false;
                }
                continue;
            }
            bool whitespaceSeen = (state & 1) != 0;
            int32_t code = Node::eNoMatch;
            const Node* next = kGrammar[state / 2].match(static_cast<unsigned char>(byte), whitespaceSeen, code);
            const size_t to = stateOf(next != nullptr ? static_cast<size_t>(next - kGrammar) : 0, whitespaceSeen);
            const bool run = runCode(code);
            const bool loops = run && to == state;
            built.step[state][byte] = Step{static_cast<uint8_t>(to), static_cast<uint8_t>(code), run, loops};
            if (!loops) {
                ++stoppers;
                built.stop[state] = static_cast<int16_t>(byte);
            } else if (loopCode < 0) {
                loopCode = code;
            } else if (loopCode != code) {
                oneCode = false;
            }
        }
        if (stoppers != 1 || !oneCode) built.stop[state] = -1;
        built.stopCode[state] = static_cast<int16_t>(built.stop[state] < 0 ? -1 : loopCode);
    }
    return built;
}

constexpr StepTable kStepTable = makeStepTable();

}  // namespace

CXMLENVParser::CXMLENVParser() : current_(buildGrammar()), start_(current_) {}

CXMLENVParser::~CXMLENVParser() = default;

bool CXMLENVParser::begin() {
    document_ = nullptr;
    depth_ = 0;
    currentElement_ = nullptr;
    pending_ = nullptr;
    store_.clear();
    token_.clear();
    whitespaceSeen_ = false;
    stopped_ = false;
    current_ = start_;
    return true;
}

CXMLENVElement* CXMLENVParser::finish() {
    pending_ = nullptr;
    if (depth_ > 0) {
        trace(TCSI::TL_ERROR, "CXMLENVParser::parse(). Error");
        depth_ = 0;
        currentElement_ = nullptr;
        document_ = nullptr;
        store_.clear();
    }
    return document_;
}

CXMLENVElement* CXMLENVParser::parse(BTI::ITypedReader& reader) {
    begin();
    while (true) {
        const int32_t n = reader.readRaw(readBuffer_, 512);
        if (n <= 0 || !parseChunk(readBuffer_, n)) break;
    }
    return finish();
}

CXMLENVElement* CXMLENVParser::parse(const MMU::CGenericRcPtr<FSAI::IReader>& file) {
    begin();
    if (file.isNull()) return nullptr;
    while (true) {
        const uint32_t n = file->read(readBuffer_, 512);
        if (n == 0 || n > 512 || !parseChunk(readBuffer_, static_cast<int32_t>(n))) break;
    }
    return finish();
}

CXMLENVElement* CXMLENVParser::parse(const char* data, int32_t length) {
    begin();
    if (data == nullptr || length < 1) return nullptr;
    // Parsed where it stands, in one piece: the parse does not depend on
    // where chunks end.
    parseChunk(data, length);
    return finish();
}

bool CXMLENVParser::parseChunk(const char* chunk, int32_t length) {
    chunk_ = chunk;
    const StepTable& table = kStepTable;
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunk_);
    size_t state = stateOf(static_cast<size_t>(current_ - start_), whitespaceSeen_);
    bool going = true;
    for (int32_t pos = 0; pos < length;) {
        pos = scan(pos, length, state, going);
        if (!going || pos >= length) break;
        // What the scan leaves: one step through the table, or a run.
        const Step step = table.step[state][bytes[pos]];
        state = step.state;
        if (step.run) {
            // The byte and the bytes after it that loop in the new state with the same code.
            int32_t end = pos + 1;
            if (table.stopCode[state] == step.code) {
                const void* stop = std::memchr(bytes + end, table.stop[state], static_cast<size_t>(length - end));
                end = stop != nullptr ? static_cast<int32_t>(static_cast<const unsigned char*>(stop) - bytes) : length;
            } else {
                const Step* row = table.step[state];
                while (end < length && row[bytes[end]].loops && row[bytes[end]].code == step.code) ++end;
            }
            takeRun(step.code, pos, end);
            pos = end;
            continue;
        }
        if (!parseChar(step.code, pos)) {
            going = false;
            break;
        }
        ++pos;
    }
    // A token that goes on in the next chunk is copied: the read buffer is
    // filled anew.
    token_.keep();
    current_ = start_ + state / 2;
    whitespaceSeen_ = (state & 1) != 0;
    return going;
}

namespace {

// Byte classes of the scan.
enum : uint8_t {
    kSpace = 1,
    kLetter = 2,
    kEndsName = 4,           // whitespace, "/" or ">"
    kEndsAttributeName = 8,  // whitespace or "="
    kEndsEndTagName = 16,    // whitespace or ">"
    kNotSpace = 32,
};

struct ByteClasses {
    uint8_t of[256] = {};
    constexpr ByteClasses() {
        for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'})
            of[c] = kSpace | kEndsName | kEndsAttributeName | kEndsEndTagName;
        for (int c = 'A'; c <= 'Z'; ++c) of[c] = kLetter;
        for (int c = 'a'; c <= 'z'; ++c) of[c] = kLetter;
        of[static_cast<unsigned char>('/')] = kEndsName;
        of[static_cast<unsigned char>('>')] = kEndsName | kEndsEndTagName;
        of[static_cast<unsigned char>('=')] = kEndsAttributeName;
        for (uint8_t& cls : of)
            if ((cls & kSpace) == 0) cls = static_cast<uint8_t>(cls | kNotSpace);
    }
};

constexpr ByteClasses kClasses;

constexpr size_t at(size_t node, bool whitespaceSeen) { return (node - 1) * 2 + (whitespaceSeen ? 1 : 0); }

// Where a run of bytes ends: at the first byte from "from" on that has one
// of the classes (that is the given byte, for find), or at length. Sixteen
// bytes are looked at together where the processor offers it: a run then
// ends without a branch per byte.
#if defined(__SSE2__)
__m128i whitespaceIn(__m128i v) {
    // Tab to carriage return: the byte less '\t' is at most 4 (smaller bytes wrap around).
    const __m128i tabToReturn = _mm_cmpeq_epi8(
        _mm_subs_epu8(_mm_sub_epi8(v, _mm_set1_epi8('\t')), _mm_set1_epi8('\r' - '\t')), _mm_setzero_si128());
    return _mm_or_si128(tabToReturn, _mm_cmpeq_epi8(v, _mm_set1_epi8(' ')));
}

// The bytes of v that have one of the classes.
__m128i classesIn(__m128i v, uint8_t classes) {
    __m128i hit = _mm_setzero_si128();
    if ((classes & kSpace) != 0) hit = whitespaceIn(v);
    if ((classes & kNotSpace) != 0) hit = _mm_xor_si128(whitespaceIn(v), _mm_set1_epi8(-1));
    if ((classes & kEndsName) != 0)
        hit = _mm_or_si128(_mm_or_si128(whitespaceIn(v), _mm_cmpeq_epi8(v, _mm_set1_epi8('/'))),
                           _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
    if ((classes & kEndsAttributeName) != 0) hit = _mm_or_si128(whitespaceIn(v), _mm_cmpeq_epi8(v, _mm_set1_epi8('=')));
    if ((classes & kEndsEndTagName) != 0) hit = _mm_or_si128(whitespaceIn(v), _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
    return hit;
}
#endif

template <uint8_t kStopClasses>
int32_t skip(const unsigned char* bytes, int32_t from, int32_t length) {
#if defined(__SSE2__)
    for (; length - from >= 16; from += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
        const auto stops = static_cast<unsigned>(_mm_movemask_epi8(classesIn(v, kStopClasses)));
        if (stops != 0) return from + __builtin_ctz(stops);
    }
#endif
    while (from < length && (kClasses.of[bytes[from]] & kStopClasses) == 0) ++from;
    return from;
}

int32_t find(const unsigned char* bytes, int32_t from, int32_t length, char c) {
#if defined(__SSE2__)
    for (; length - from >= 16; from += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
        const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
        if (hits != 0) return from + __builtin_ctz(hits);
    }
#endif
    while (from < length && bytes[from] != static_cast<unsigned char>(c)) ++from;
    return from;
}

// Whether the n bytes at a and at b are the same; compared a word at a time.
inline bool sameBytes(const unsigned char* a, const char* b, size_t n) {
    auto word = [](const void* at) {
        uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    auto half = [](const void* at) {
        uint32_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (word(a + i) != word(b + i)) return false;
        return word(a + n - 8) == word(b + n - 8);
    }
    if (n >= 4) return half(a) == half(b) && half(a + n - 4) == half(b + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != static_cast<unsigned char>(b[i])) return false;
    return true;
}

}  // namespace

// The common cases of opening and closing an element; the others, which
// fail or end the parse, take the whole procedure.
inline bool CXMLENVParser::openElement(int32_t pos) {
    if (depth_ >= MAX_DEPTH || (document_ != nullptr && currentElement_ == nullptr)) return openElementInFull(pos);
    CXMLENVElement* element = store_.newElement();
    if (document_ == nullptr)
        document_ = element;
    else
        currentElement_->addChild(element);
    stack_[depth_++] = element;
    currentElement_ = element;
    token_.clear();
    takeToken(pos, pos + 1);
    return true;
}

inline bool CXMLENVParser::closeElement(int32_t pos, bool named) {
    if (currentElement_ == nullptr) return closeElementInFull(pos, named);
    if (!token_.isEmpty()) {
        // The end-tag name.
        if (!named && !token_.equals(currentElement_->getName())) return closeElementInFull(pos, named);
        token_.clear();
    }
    if (!stopElement_.empty()) return closeElementInFull(pos, named);
    --depth_;
    currentElement_ = depth_ == 0 ? nullptr : stack_[depth_ - 1];
    return true;
}

inline void CXMLENVParser::endName() {
    if (currentElement_ != nullptr) token_.flushTo(currentElement_->getName());
}

inline void CXMLENVParser::takeText(int32_t from, int32_t to) {
    // Whitespace at the start of a text run is dropped.
    if (currentElement_ == nullptr) return;
    if (token_.isEmpty())
        while (from < to && Node::isSpace(static_cast<unsigned char>(chunk_[from]))) ++from;
    if (from < to) takeToken(from, to);
}

inline void CXMLENVParser::endText() {
    if (currentElement_ != nullptr) token_.flushTo(currentElement_->getText());
}

inline void CXMLENVParser::openAttribute(int32_t pos) {
    if (pending_ != nullptr) return;
    pending_ = store_.newAttribute();
    token_.clear();
    takeToken(pos, pos + 1);
}

inline bool CXMLENVParser::closeAttribute(int32_t pos) {
    if (currentElement_ == nullptr || pending_ == nullptr) {
        failAt(pos);
        return false;
    }
    token_.flushTo(pending_->value);
    currentElement_->addAttribute(pending_);
    pending_ = nullptr;
    return true;
}

inline void CXMLENVParser::endAttributeName() {
    if (pending_ != nullptr) token_.flushTo(pending_->name);
}

// The length of the open element's name when the bytes at pos are that name
// and a byte follows that ends an end-tag name; else 0.
inline int32_t CXMLENVParser::openNameLength(const unsigned char* bytes, int32_t pos, int32_t length) const {
    if (currentElement_ == nullptr) return 0;
    const std::string& name = currentElement_->getName();
    const auto size = static_cast<int32_t>(name.size());
    if (length - pos <= size || (kClasses.of[bytes[pos + size]] & kEndsEndTagName) == 0) return 0;
    return sameBytes(bytes + pos, name.data(), static_cast<size_t>(size)) ? size : 0;
}

inline void CXMLENVParser::openEndTag(int32_t pos) {
    token_.clear();
    takeToken(pos, pos + 1);
}

// The grammar's common paths written out: text, start tags with attributes,
// empty-element tags, end tags, comments and declarations. Each label stands
// for a state (node and whitespace flag; where a label serves two states,
// state tells which), and each step takes the node and action that the table
// gives for the same byte. A byte the scan does not expect is left to the
// table at pos, as is the end of the chunk, with the state before that byte.
int32_t CXMLENVParser::scan(int32_t pos, int32_t length, size_t& where, bool& going) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunk_);
    size_t state = where;
    char quote = '"';
    // The end tag so far is the open element's name.
    bool named = false;
    auto leave = [&](size_t at) {
        where = at;
        return pos;
    };
    auto isSpace = [](unsigned char c) { return (kClasses.of[c] & kSpace) != 0; };
    auto isLetter = [](unsigned char c) { return (kClasses.of[c] & kLetter) != 0; };

    switch (state) {
        case at(1, false):
        case at(1, true):
            goto text;
        case at(3, false):
            goto quoted;
        case at(5, false):
            goto textRun;
        case at(7, false):
            goto tagOpen;
        case at(8, false):
            goto name;
        case at(9, true):
            goto afterName;
        case at(11, false):
        case at(27, false):
            goto emptyClose;
        case at(14, false):
            goto attributeName;
        case at(15, true):
            goto beforeEquals;
        case at(17, false):
        case at(17, true):
            goto beforeValue;
        case at(19, false):
            goto value;
        case at(23, false):
            quote = '\'';
            goto value;
        case at(21, false):
        case at(25, false):
            goto afterValue;
        case at(21, true):
        case at(25, true):
            goto afterValueSpace;
        case at(30, false):
            goto endTagOpen;
        case at(31, false):
            goto endTagName;
        case at(32, true):
            goto endTagSpace;
        case at(35, false):
            goto declaration;
        case at(38, false):
            goto comment;
        case at(40, false):
            goto oneDash;
        case at(41, false):
            goto twoDashes;
        default:
            return pos;
    }

text:  // node 1, at the start of text or after whitespace
    if (pos == length) return leave(state);
    if (isSpace(bytes[pos])) {
        const int32_t end = skip<kNotSpace>(bytes, pos + 1, length);
        // Taken only after other text: leading whitespace is dropped.
        if (currentElement_ != nullptr && !token_.isEmpty()) takeToken(pos, end);
        pos = end;
        state = at(1, true);
        if (pos == length) return leave(state);
    }
    if (bytes[pos] == '<') {
        endText();
        ++pos;
        goto tagOpen;
    }
    if (bytes[pos] == '"') {
        takeText(pos, pos + 1);
        ++pos;
        goto quoted;
    }
    {
        // To node 5, where text runs up to "<".
        const int32_t end = find(bytes, pos + 1, length, '<');
        if (currentElement_ != nullptr) takeToken(pos, end);
        pos = end;
        goto textRun;
    }

quoted :  // node 3: text from a double quote up to the next, "<" included
{
    const int32_t end = find(bytes, pos, length, '"');
    takeText(pos, end < length ? end + 1 : end);
    if (end == length) {
        pos = length;
        return leave(at(3, false));
    }
    pos = end + 1;
    state = at(1, false);
    goto text;
}

textRun:  // node 5
    if (pos < length && bytes[pos] != '<') {
        const int32_t end = find(bytes, pos, length, '<');
        takeText(pos, end);
        pos = end;
    }
    if (pos == length) return leave(at(5, false));
    endText();
    ++pos;

tagOpen:  // node 7, after "<"
    if (pos == length) return leave(at(7, false));
    if (isLetter(bytes[pos])) {
        if (!openElement(pos)) {
            going = false;
            return leave(at(7, false));
        }
        ++pos;
        goto name;
    }
    switch (bytes[pos]) {
        case '/':
            ++pos;
            goto endTagOpen;
        case '!':
            ++pos;
            goto comment;
        case '?':
            ++pos;
            goto declaration;
        default:
            return leave(at(7, false));
    }

name :  // node 8, the element name
{
    const int32_t end = skip<kEndsName>(bytes, pos, length);
    if (end > pos) takeToken(pos, end);
    pos = end;
    if (pos == length) return leave(at(8, false));
    const unsigned char c = bytes[pos++];
    endName();
    if (c == '>') {
        state = at(1, false);
        goto text;
    }
    if (c == '/') {
        state = at(11, false);
        goto emptyClose;
    }
}

afterName:  // node 9 after whitespace
    while (pos < length && isSpace(bytes[pos])) {
        endName();
        ++pos;
    }
    if (pos == length) return leave(at(9, true));
    if (isLetter(bytes[pos])) {
        openAttribute(pos++);
        goto attributeName;
    }
    if (bytes[pos] == '>') {
        endName();
        ++pos;
        state = at(1, false);
        goto text;
    }
    if (bytes[pos] == '/') {
        endName();
        ++pos;
        state = at(11, false);
        goto emptyClose;
    }
    return leave(at(9, true));

emptyClose:  // node 11 or 27, after the "/" of an empty-element tag
    if (pos == length || bytes[pos] != '>') return leave(state);
    if (!closeElement(pos)) {
        going = false;
        return leave(state);
    }
    ++pos;
    state = at(1, false);
    goto text;

attributeName :  // node 14
{
    const int32_t end = skip<kEndsAttributeName>(bytes, pos, length);
    if (end > pos) takeToken(pos, end);
    pos = end;
    if (pos == length) return leave(at(14, false));
    if (bytes[pos++] == '=') {
        endAttributeName();
        state = at(17, false);
        goto beforeValue;
    }
}

beforeEquals:  // node 15 after whitespace
    while (pos < length && isSpace(bytes[pos])) ++pos;
    if (pos == length || bytes[pos] != '=') return leave(at(15, true));
    endAttributeName();
    ++pos;
    state = at(17, false);

beforeValue:  // node 17, either flag
    if (pos < length && isSpace(bytes[pos])) {
        while (pos < length && isSpace(bytes[pos])) ++pos;
        state = at(17, true);
    }
    if (pos == length) return leave(state);
    if (bytes[pos] == '"') {
        quote = '"';
    } else if (bytes[pos] == '\'') {
        quote = '\'';
    } else {
        return leave(state);
    }
    ++pos;

value :  // node 19 or 23, the value up to its quote
{
    const int32_t end = find(bytes, pos, length, quote);
    if (end > pos) takeToken(pos, end);
    pos = end;
    state = quote == '"' ? at(19, false) : at(23, false);
    if (pos == length) return leave(state);
    if (!closeAttribute(pos)) {
        going = false;
        return leave(state);
    }
    ++pos;
    state = quote == '"' ? at(21, false) : at(25, false);
}

afterValue:  // node 21 or 25, right after the closing quote
    if (pos == length) return leave(state);
    if (bytes[pos] == '>') {
        ++pos;
        state = at(1, false);
        goto text;
    }
    if (bytes[pos] == '/') {
        ++pos;
        state = at(27, false);
        goto emptyClose;
    }
    if (!isSpace(bytes[pos])) return leave(state);
    ++pos;
    state = state | 1;

afterValueSpace:  // node 21 or 25 after whitespace
    while (pos < length && isSpace(bytes[pos])) ++pos;
    if (pos == length) return leave(state);
    if (isLetter(bytes[pos])) {
        openAttribute(pos++);
        goto attributeName;
    }
    if (bytes[pos] == '>') {
        ++pos;
        state = at(1, false);
        goto text;
    }
    if (bytes[pos] == '/') {
        ++pos;
        state = at(27, false);
        goto emptyClose;
    }
    return leave(state);

endTagOpen:  // node 30, after "</"
    if (pos == length || !isLetter(bytes[pos])) return leave(at(30, false));
    openEndTag(pos);
    {
        // Mostly the end tag names the open element: then the name is taken
        // at once (element names hold no byte that ends an end-tag name).
        const int32_t size = openNameLength(bytes, pos, length);
        named = size > 0;
        if (named) takeToken(pos + 1, pos + size);
        pos += named ? size : 1;
    }

endTagName :  // node 31
{
    const int32_t end = skip<kEndsEndTagName>(bytes, pos, length);
    if (end > pos) {
        takeToken(pos, end);
        named = false;
    }
    pos = end;
    if (pos == length) return leave(at(31, false));
    if (bytes[pos] != '>') {
        ++pos;
        goto endTagSpace;
    }
}
    if (!closeElement(pos, named)) {
        going = false;
        return leave(at(31, false));
    }
    ++pos;
    state = at(1, false);
    goto text;

endTagSpace:  // node 32 after whitespace
    while (pos < length && isSpace(bytes[pos])) ++pos;
    if (pos == length || bytes[pos] != '>') return leave(at(32, true));
    if (!closeElement(pos, named)) {
        going = false;
        return leave(at(32, true));
    }
    ++pos;
    state = at(1, false);
    goto text;

declaration:  // node 35, up to ">"
    pos = find(bytes, pos, length, '>');
    if (pos == length) return leave(at(35, false));
    ++pos;
    state = at(1, false);
    goto text;

comment:  // node 38, up to a dash
    pos = find(bytes, pos, length, '-');
    if (pos == length) return leave(at(38, false));
    ++pos;

oneDash:  // node 40
    if (pos == length) return leave(at(40, false));
    if (bytes[pos++] != '-') goto comment;

twoDashes:  // node 41
    if (pos == length) return leave(at(41, false));
    switch (bytes[pos++]) {
        case '>':
            state = at(1, false);
            goto text;
        case '-':
            goto oneDash;
        default:
            goto comment;
    }
}

void CXMLENVParser::takeRun(int32_t code, int32_t from, int32_t to) {
    switch (code) {
        case 3:
        case 9:
        case 11:
        case 13:
            takeToken(from, to);
            break;
        case 4:
            // Flushing again finds the token empty.
            endName();
            break;
        case 5:
            takeText(from, to);
            break;
        default:
            break;
    }
}

void CXMLENVParser::failAt(int32_t pos) {
    trace(TCSI::TL_ERROR,
          std::string("CXMLENVParser::parseChar(): Error at char: ") + chunk_[pos] + " in following traceback:");
    // The traceback stays within the 512 bytes read with the byte, as it
    // would when the bytes come from a reader.
    const int32_t blockStart = pos - pos % 512;
    const int32_t from = pos - blockStart > 200 ? pos - 200 : blockStart;
    trace(TCSI::TL_ERROR, std::string(chunk_ + from, static_cast<size_t>(pos - from + 1)));
}

bool CXMLENVParser::parseChar(int32_t code, int32_t pos) {
    switch (code) {
        case 0:
            return true;
        case 1:
            return openElement(pos);
        case 2:
            return closeElement(pos);
        case 3:
        case 9:
        case 11:
        case 13:
            takeToken(pos, pos + 1);
            return true;
        case 4:
            endName();
            return true;
        case 5:
            takeText(pos, pos + 1);
            return true;
        case 6:
            endText();
            return true;
        case 7:
            openAttribute(pos);
            return true;
        case 8:
            return closeAttribute(pos);
        case 10:
            endAttributeName();
            return true;
        case 12:
            openEndTag(pos);
            return true;
        default:
            failAt(pos);
            return false;
    }
}

bool CXMLENVParser::openElementInFull(int32_t pos) {
    if (depth_ >= MAX_DEPTH) {
        trace(TCSI::TL_ERROR, "CXMLENVParser: elements nested too deeply");
        failAt(pos);
        return false;
    }
    CXMLENVElement* element = store_.newElement();
    bool failed = false;
    if (document_ == nullptr) {
        document_ = element;
    } else if (currentElement_ == nullptr) {
        // Belongs to no parent; the store releases it with the rest.
        trace(TCSI::TL_ERROR, "CXMLENVParser:: More than one Top-Element");
        failed = true;
    } else {
        currentElement_->addChild(element);
    }
    stack_[depth_++] = element;
    currentElement_ = element;
    token_.clear();
    takeToken(pos, pos + 1);
    if (failed) failAt(pos);
    return !failed;
}

bool CXMLENVParser::closeElementInFull(int32_t pos, bool named) {
    if (currentElement_ == nullptr) {
        trace(TCSI::TL_ERROR, "CXMLENVParser: Unbalanced Elements");
        failAt(pos);
        return false;
    }
    bool failed = false;
    if (!token_.isEmpty()) {
        // The end-tag name.
        if (named || token_.equals(currentElement_->getName())) {
            token_.clear();
        } else {
            std::string endName;
            token_.flushTo(endName);
            trace(TCSI::TL_ERROR,
                  "CXMLENVParser: Begin-End-Tag mismatch. Begin: " + currentElement_->getName() + " End: " + endName);
            failed = true;
        }
    }
    if (!stopElement_.empty() && stopElement_ == currentElement_->getName()) {
        // The parse ends here, successfully.
        depth_ = 0;
        currentElement_ = nullptr;
        stopped_ = true;
        return false;
    }
    --depth_;
    currentElement_ = depth_ == 0 ? nullptr : stack_[depth_ - 1];
    token_.clear();
    if (failed) failAt(pos);
    return !failed;
}

}  // namespace SERI
