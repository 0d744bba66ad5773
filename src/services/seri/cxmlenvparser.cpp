#include "seri/cxmlenvparser.h"

#include <cstring>

#include "bti/itypedreader.h"
#include "fsai/ireader.h"
#include "seri/cxmlenvattribute.h"
#include "seri/cxmlenvelement.h"
#include "seri/cxmlenvgrammarnode.h"
#include "seri/seritrace.h"

namespace SERI {

namespace {
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

struct GrammarRow {
    char match;
    int32_t code;
    int next;  // 0 for none
    int alternative;
};

constexpr size_t kNodes = 41;

// Node 1 is the start node.
const GrammarRow kGrammar[kNodes] = {
    {'_', 5, 0, 2},   {'"', 5, 3, 5},   {'*', 5, 4, 0},   {'"', 5, 1, 0},   {'*', 5, 6, 0},   {'<', 6, 7, 0},
    {'T', 1, 8, 29},  {'*', 3, 9, 0},   {'_', 4, 13, 10}, {'/', 4, 11, 12}, {'>', 2, 1, 0},   {'>', 4, 1, 0},
    {'T', 7, 14, 0},  {'*', 9, 15, 0},  {'_', 0, 0, 16},  {'=', 10, 17, 0}, {'_', 0, 0, 18},  {'"', 0, 19, 22},
    {'*', 11, 20, 0}, {'"', 8, 21, 0},  {'_', 0, 13, 26}, {'\'', 0, 23, 0}, {'*', 11, 24, 0}, {'\'', 8, 25, 0},
    {'_', 0, 13, 26}, {'/', 0, 27, 28}, {'>', 2, 1, 0},   {'>', 0, 1, 0},   {'/', 0, 30, 34}, {'T', 12, 31, 0},
    {'*', 13, 32, 0}, {'_', 0, 0, 33},  {'>', 2, 1, 0},   {'?', 0, 35, 37}, {'*', 0, 36, 0},  {'>', 0, 1, 0},
    {'!', 0, 38, 0},  {'*', 0, 39, 0},  {'-', 0, 40, 0},  {'-', 0, 41, 38}, {'>', 0, 1, 38},
};
}  // namespace

const CXMLENVGrammarNode* CXMLENVParser::buildGrammar() {
    // Built once, thread-safely, and shared read-only by every parser.
    static const std::vector<CXMLENVGrammarNode> nodes = [] {
        std::vector<CXMLENVGrammarNode> built;
        built.reserve(kNodes);
        for (const GrammarRow& row : kGrammar) built.emplace_back(row.code, row.match);
        for (size_t i = 0; i < kNodes; ++i) {
            const GrammarRow& row = kGrammar[i];
            built[i].link(row.next > 0 ? &built[static_cast<size_t>(row.next - 1)] : nullptr,
                          row.alternative > 0 ? &built[static_cast<size_t>(row.alternative - 1)] : nullptr);
        }
        return built;
    }();
    return &nodes[0];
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

size_t stateOf(size_t node, bool whitespaceSeen) { return node * 2 + (whitespaceSeen ? 1 : 0); }

// Codes that may be taken for a whole run of bytes at once: nothing, a
// character of a token, the end of an element name (only the first of a run
// flushes anything) and text.
bool runCode(int32_t code) {
    return code == 0 || code == 3 || code == 4 || code == 5 || code == 9 || code == 11 || code == 13;
}

struct StepTable {
    Step step[kStates][256];
    // When all bytes but one loop in the state, all with one code: that byte
    // and that code; else -1.
    int16_t stop[kStates];
    int16_t stopCode[kStates];
};

const StepTable& stepTable() {
    static const StepTable* const table = [] {
        const CXMLENVGrammarNode* start = CXMLENVParser::buildGrammar();
        auto* built = new StepTable;
        for (size_t state = 0; state < kStates; ++state) {
            int stoppers = 0;
            int loopCode = -1;
            bool oneCode = true;
            built->stop[state] = -1;
            for (int byte = 0; byte < 256; ++byte) {
                bool whitespaceSeen = (state & 1) != 0;
                int32_t code = CXMLENVGrammarNode::eNoMatch;
                const CXMLENVGrammarNode* next =
                    start[state / 2].match(static_cast<unsigned char>(byte), whitespaceSeen, code);
                const size_t to = stateOf(next != nullptr ? static_cast<size_t>(next - start) : 0, whitespaceSeen);
                const bool run = runCode(code);
                const bool loops = run && to == state;
                built->step[state][byte] = Step{static_cast<uint8_t>(to), static_cast<uint8_t>(code), run, loops};
                if (!loops) {
                    ++stoppers;
                    built->stop[state] = static_cast<int16_t>(byte);
                } else if (loopCode < 0) {
                    loopCode = code;
                } else if (loopCode != code) {
                    oneCode = false;
                }
            }
            if (stoppers != 1 || !oneCode) built->stop[state] = -1;
            built->stopCode[state] = static_cast<int16_t>(built->stop[state] < 0 ? -1 : loopCode);
        }
        return built;
    }();
    return *table;
}

}  // namespace

CXMLENVParser::CXMLENVParser() : start_(buildGrammar()) { stepTable(); }

CXMLENVParser::~CXMLENVParser() = default;

bool CXMLENVParser::begin() {
    document_ = nullptr;
    stack_.clear();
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
    if (!stack_.empty()) {
        seriTrace(eTraceError, "CXMLENVParser::parse(). Error");
        stack_.clear();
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
        if (n <= 0 || !parseChunk(n)) break;
    }
    return finish();
}

CXMLENVElement* CXMLENVParser::parse(const MMU::CGenericRcPtr<FSAI::IReader>& file) {
    begin();
    if (file.isNull()) return nullptr;
    while (true) {
        const uint32_t n = file->read(readBuffer_, 512);
        if (n == 0 || n > 512 || !parseChunk(static_cast<int32_t>(n))) break;
    }
    return finish();
}

CXMLENVElement* CXMLENVParser::parse(const char* data, int32_t length) {
    begin();
    if (data == nullptr || length < 1) return nullptr;
    for (int32_t done = 0; done < length;) {
        const int32_t n = length - done < 512 ? length - done : 512;
        std::memcpy(readBuffer_, data + done, static_cast<size_t>(n));
        done += n;
        if (!parseChunk(n)) break;
    }
    return finish();
}

bool CXMLENVParser::parseChunk(int32_t length) {
    const StepTable& table = stepTable();
    const auto* bytes = reinterpret_cast<const unsigned char*>(readBuffer_);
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
    // The next chunk overwrites the read buffer.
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

int32_t find(const unsigned char* bytes, int32_t from, int32_t length, char c) {
    // Most runs are short: a look at the first bytes saves the call.
    const int32_t near = length - from < 16 ? length : from + 16;
    for (; from < near; ++from)
        if (bytes[from] == static_cast<unsigned char>(c)) return from;
    if (from == length) return length;
    const void* hit = std::memchr(bytes + from, c, static_cast<size_t>(length - from));
    return hit != nullptr ? static_cast<int32_t>(static_cast<const unsigned char*>(hit) - bytes) : length;
}

int32_t skip(const unsigned char* bytes, int32_t from, int32_t length, uint8_t classes) {
    while (from < length && (kClasses.of[bytes[from]] & classes) == 0) ++from;
    return from;
}

}  // namespace

inline void CXMLENVParser::endName() {
    if (currentElement_ != nullptr) token_.flushTo(currentElement_->getName());
}

inline void CXMLENVParser::takeText(int32_t from, int32_t to) {
    // Whitespace at the start of a text run is dropped.
    if (currentElement_ == nullptr) return;
    if (token_.isEmpty())
        while (from < to && isSpace(static_cast<unsigned char>(readBuffer_[from]))) ++from;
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

inline void CXMLENVParser::openEndTag(int32_t pos) {
    token_.clear();
    takeToken(pos, pos + 1);
}

// The grammar's common paths written out: text, start tags with attributes,
// empty-element tags, end tags, comments and declarations. Each state and
// action here is the one the table gives for the same byte (states are
// named by node and whitespace flag); any byte the scan does not expect is
// left to the table at pos, with state as it stands before that byte.
int32_t CXMLENVParser::scan(int32_t pos, int32_t length, size_t& where, bool& going) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(readBuffer_);
    // A local copy, so that it lives in a register across the actions.
    size_t state = where;
    auto leave = [&] {
        where = state;
        return pos;
    };
    while (pos < length) {
        const unsigned char c = bytes[pos];
        const uint8_t cls = kClasses.of[c];
        switch (state) {
            case at(1, false):
            case at(1, true):  // text, at its start or after whitespace
                if ((cls & kSpace) != 0) {
                    const int32_t end = skip(bytes, pos + 1, length, kNotSpace);
                    // Taken only after other text (leading whitespace is dropped).
                    if (currentElement_ != nullptr && !token_.isEmpty()) takeToken(pos, end);
                    pos = end;
                    state = at(1, true);
                } else if (c == '<') {
                    endText();
                    ++pos;
                    state = at(7, false);
                } else if (c == '"') {
                    return leave();
                } else {
                    // This byte goes to node 5, where text runs up to "<".
                    const int32_t end = find(bytes, pos + 1, length, '<');
                    if (currentElement_ != nullptr) takeToken(pos, end);
                    pos = end;
                    state = at(5, false);
                }
                break;
            case at(5, false):  // text
                if (c == '<') {
                    endText();
                    ++pos;
                    state = at(7, false);
                } else {
                    const int32_t end = find(bytes, pos, length, '<');
                    takeText(pos, end);
                    pos = end;
                }
                break;
            case at(7, false):  // after "<"
                if ((cls & kLetter) != 0) {
                    if (!openElement(pos)) {
                        going = false;
                        return leave();
                    }
                    state = at(8, false);
                } else if (c == '/') {
                    state = at(30, false);
                } else if (c == '!') {
                    state = at(38, false);
                } else if (c == '?') {
                    state = at(35, false);
                } else {
                    return leave();
                }
                ++pos;
                break;
            case at(8, false):  // element name
                if ((cls & kEndsName) == 0) {
                    const int32_t end = skip(bytes, pos + 1, length, kEndsName);
                    takeToken(pos, end);
                    pos = end;
                } else {
                    endName();
                    ++pos;
                    state = c == '>' ? at(1, false) : c == '/' ? at(11, false) : at(9, true);
                }
                break;
            case at(9, true):  // whitespace after the element name
                if ((cls & kSpace) != 0) {
                    endName();
                    state = at(9, true);
                } else if ((cls & kLetter) != 0) {
                    openAttribute(pos);
                    state = at(14, false);
                } else if (c == '>') {
                    endName();
                    state = at(1, false);
                } else if (c == '/') {
                    endName();
                    state = at(11, false);
                } else {
                    return leave();
                }
                ++pos;
                break;
            case at(11, false):  // "/" of an empty-element tag
            case at(27, false):
                if (c != '>') return leave();
                if (!closeElement(pos)) {
                    going = false;
                    return leave();
                }
                ++pos;
                state = at(1, false);
                break;
            case at(14, false):  // attribute name
                if ((cls & kEndsAttributeName) == 0) {
                    const int32_t end = skip(bytes, pos + 1, length, kEndsAttributeName);
                    takeToken(pos, end);
                    pos = end;
                } else if (c == '=') {
                    endAttributeName();
                    ++pos;
                    state = at(17, false);
                } else {
                    ++pos;
                    state = at(15, true);
                }
                break;
            case at(15, true):  // whitespace before "="
                if ((cls & kSpace) != 0) {
                    state = at(15, true);
                } else if (c == '=') {
                    endAttributeName();
                    state = at(17, false);
                } else {
                    return leave();
                }
                ++pos;
                break;
            case at(17, false):
            case at(17, true):  // after "=", before the quote
                if ((cls & kSpace) != 0) {
                    state = at(17, true);
                } else if (c == '"') {
                    state = at(19, false);
                } else if (c == '\'') {
                    state = at(23, false);
                } else {
                    return leave();
                }
                ++pos;
                break;
            case at(19, false):
            case at(23, false): {  // attribute value
                const char quote = state == at(19, false) ? '"' : '\'';
                if (c == static_cast<unsigned char>(quote)) {
                    if (!closeAttribute(pos)) {
                        going = false;
                        return leave();
                    }
                    ++pos;
                    state = quote == '"' ? at(21, false) : at(25, false);
                } else {
                    const int32_t end = find(bytes, pos, length, quote);
                    takeToken(pos, end);
                    pos = end;
                }
                break;
            }
            case at(21, false):
            case at(25, false):  // right after the closing quote
                if (c == '>') {
                    state = at(1, false);
                } else if (c == '/') {
                    state = at(27, false);
                } else if ((cls & kSpace) != 0) {
                    state = state + 1;
                } else {
                    return leave();
                }
                ++pos;
                break;
            case at(21, true):
            case at(25, true):  // whitespace after a value
                if ((cls & kSpace) != 0) {
                    // stays
                } else if ((cls & kLetter) != 0) {
                    openAttribute(pos);
                    state = at(14, false);
                } else if (c == '>') {
                    state = at(1, false);
                } else if (c == '/') {
                    state = at(27, false);
                } else {
                    return leave();
                }
                ++pos;
                break;
            case at(30, false):  // after "</"
                if ((cls & kLetter) == 0) return leave();
                openEndTag(pos);
                ++pos;
                state = at(31, false);
                break;
            case at(31, false):  // end-tag name
                if ((cls & kEndsEndTagName) == 0) {
                    const int32_t end = skip(bytes, pos + 1, length, kEndsEndTagName);
                    takeToken(pos, end);
                    pos = end;
                } else if (c == '>') {
                    if (!closeElement(pos)) {
                        going = false;
                        return leave();
                    }
                    ++pos;
                    state = at(1, false);
                } else {
                    ++pos;
                    state = at(32, true);
                }
                break;
            case at(32, true):  // whitespace after the end-tag name
                if ((cls & kSpace) != 0) {
                    ++pos;
                } else if (c == '>') {
                    if (!closeElement(pos)) {
                        going = false;
                        return leave();
                    }
                    ++pos;
                    state = at(1, false);
                } else {
                    return leave();
                }
                break;
            case at(35, false): {  // declaration, up to ">"
                const int32_t end = find(bytes, pos, length, '>');
                if (end < length) state = at(1, false);
                pos = end < length ? end + 1 : end;
                break;
            }
            case at(38, false): {  // comment, up to a dash
                const int32_t end = find(bytes, pos, length, '-');
                if (end < length) state = at(40, false);
                pos = end < length ? end + 1 : end;
                break;
            }
            case at(40, false):  // one dash
                state = c == '-' ? at(41, false) : at(38, false);
                ++pos;
                break;
            case at(41, false):  // two dashes
                state = c == '>' ? at(1, false) : c == '-' ? at(40, false) : at(38, false);
                ++pos;
                break;
            default:
                return leave();
        }
    }
    return leave();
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
    readBuffer_[pos + 1] = '\0';
    seriTrace(eTraceError, std::string("CXMLENVParser::parseChar(): Error at char: ") + readBuffer_[pos] +
                               " in following traceback:");
    const int32_t from = pos > 200 ? pos - 200 : 0;
    seriTrace(eTraceError, std::string(readBuffer_ + from, static_cast<size_t>(pos - from + 1)));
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

bool CXMLENVParser::openElement(int32_t pos) {
    if (stack_.size() >= MAX_DEPTH) {
        seriTrace(eTraceError, "CXMLENVParser: elements nested too deeply");
        failAt(pos);
        return false;
    }
    CXMLENVElement* element = store_.newElement();
    bool failed = false;
    if (document_ == nullptr) {
        document_ = element;
    } else if (currentElement_ == nullptr) {
        // Belongs to no parent; the store releases it with the rest.
        seriTrace(eTraceError, "CXMLENVParser:: More than one Top-Element");
        failed = true;
    } else {
        currentElement_->addChild(element);
    }
    stack_.push_back(element);
    currentElement_ = element;
    token_.clear();
    takeToken(pos, pos + 1);
    if (failed) failAt(pos);
    return !failed;
}

bool CXMLENVParser::closeElement(int32_t pos) {
    if (currentElement_ == nullptr) {
        seriTrace(eTraceError, "CXMLENVParser: Unbalanced Elements");
        failAt(pos);
        return false;
    }
    bool failed = false;
    if (!token_.isEmpty()) {
        // The end-tag name.
        if (token_.equals(currentElement_->getName())) {
            token_.clear();
        } else {
            std::string endName;
            token_.flushTo(endName);
            seriTrace(eTraceError, "CXMLENVParser: Begin-End-Tag mismatch. Begin: " + currentElement_->getName() +
                                       " End: " + endName);
            failed = true;
        }
    }
    if (!stopElement_.empty() && stopElement_ == currentElement_->getName()) {
        // The parse ends here, successfully.
        stack_.clear();
        currentElement_ = nullptr;
        stopped_ = true;
        return false;
    }
    stack_.pop_back();
    currentElement_ = stack_.empty() ? nullptr : stack_.back();
    token_.clear();
    if (failed) failAt(pos);
    return !failed;
}

}  // namespace SERI
