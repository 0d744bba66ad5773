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
    uint8_t code : 7;
    // The byte leaves the state as it is, with a code that a run may take.
    uint8_t stays : 1;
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
    // The one byte that ends a run in the state, or -1 when several do.
    int16_t stop[kStates];
};

const StepTable& stepTable() {
    static const StepTable* const table = [] {
        const CXMLENVGrammarNode* start = CXMLENVParser::buildGrammar();
        auto* built = new StepTable;
        for (size_t state = 0; state < kStates; ++state) {
            int stoppers = 0;
            built->stop[state] = -1;
            for (int byte = 0; byte < 256; ++byte) {
                bool whitespaceSeen = (state & 1) != 0;
                int32_t code = CXMLENVGrammarNode::eNoMatch;
                const CXMLENVGrammarNode* next =
                    start[state / 2].match(static_cast<unsigned char>(byte), whitespaceSeen, code);
                const size_t to = stateOf(next != nullptr ? static_cast<size_t>(next - start) : 0, whitespaceSeen);
                const bool stays = to == state && runCode(code);
                built->step[state][byte] = Step{static_cast<uint8_t>(to), static_cast<uint8_t>(code), stays};
                if (!stays) {
                    ++stoppers;
                    built->stop[state] = static_cast<int16_t>(byte);
                }
            }
            if (stoppers != 1) built->stop[state] = -1;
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

bool CXMLENVParser::parseChunk(int32_t length) {
    const StepTable& table = stepTable();
    const auto* bytes = reinterpret_cast<const unsigned char*>(readBuffer_);
    size_t state = stateOf(static_cast<size_t>(current_ - start_), whitespaceSeen_);
    bool going = true;
    for (int32_t pos = 0; pos < length;) {
        const Step step = table.step[state][bytes[pos]];
        if (step.stays) {
            int32_t end = pos + 1;
            if (table.stop[state] >= 0) {
                const void* stop = std::memchr(bytes + end, table.stop[state], static_cast<size_t>(length - end));
                end = stop != nullptr ? static_cast<int32_t>(static_cast<const unsigned char*>(stop) - bytes) : length;
            } else {
                const Step* row = table.step[state];
                while (end < length && row[bytes[end]].stays) ++end;
            }
            takeRun(step.code, pos, end);
            pos = end;
            continue;
        }
        state = step.state;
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

void CXMLENVParser::takeRun(int32_t code, int32_t from, int32_t to) {
    const char* chars = readBuffer_ + from;
    size_t count = static_cast<size_t>(to - from);
    switch (code) {
        case 3:
        case 9:
        case 11:
        case 13:
            token_.refer(chars, count);
            break;
        case 4:
            // Flushing again finds the token empty.
            if (currentElement_ != nullptr) token_.flushTo(currentElement_->getName());
            break;
        case 5:
            if (currentElement_ == nullptr) break;
            if (token_.isEmpty()) {
                while (count > 0 && isSpace(static_cast<unsigned char>(*chars))) {
                    ++chars;
                    --count;
                }
            }
            if (count > 0) token_.refer(chars, count);
            break;
        default:
            break;
    }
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

void CXMLENVParser::failAt(int32_t pos) {
    readBuffer_[pos + 1] = '\0';
    seriTrace(eTraceError, std::string("CXMLENVParser::parseChar(): Error at char: ") + readBuffer_[pos] +
                               " in following traceback:");
    const int32_t from = pos > 200 ? pos - 200 : 0;
    seriTrace(eTraceError, std::string(readBuffer_ + from, static_cast<size_t>(pos - from + 1)));
}

bool CXMLENVParser::parseChar(int32_t code, int32_t pos) {
    const unsigned char byte = static_cast<unsigned char>(readBuffer_[pos]);
    bool failed = false;

    switch (code) {
        case 0:
            break;
        case 1: {
            if (stack_.size() >= MAX_DEPTH) {
                seriTrace(eTraceError, "CXMLENVParser: elements nested too deeply");
                failed = true;
                break;
            }
            CXMLENVElement* element = store_.newElement();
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
            token_.refer(readBuffer_ + pos, 1);
            break;
        }
        case 2: {
            if (currentElement_ == nullptr) {
                seriTrace(eTraceError, "CXMLENVParser: Unbalanced Elements");
                failed = true;
                break;
            }
            if (!token_.isEmpty()) {
                if (token_.equals(currentElement_->getName())) {
                    token_.clear();
                } else {
                    std::string endName;
                    token_.flushTo(endName);
                    seriTrace(eTraceError, "CXMLENVParser: Begin-End-Tag mismatch. Begin: " +
                                               currentElement_->getName() + " End: " + endName);
                    failed = true;
                }
            }
            if (!stopElement_.empty() && stopElement_ == currentElement_->getName()) {
                stack_.clear();
                currentElement_ = nullptr;
                stopped_ = true;
                return false;
            }
            stack_.pop_back();
            currentElement_ = stack_.empty() ? nullptr : stack_.back();
            token_.clear();
            break;
        }
        case 3:
        case 9:
        case 11:
        case 13:
            token_.refer(readBuffer_ + pos, 1);
            break;
        case 4:
            if (currentElement_ != nullptr) token_.flushTo(currentElement_->getName());
            break;
        case 5:
            if (currentElement_ != nullptr && !(isSpace(byte) && token_.isEmpty())) token_.refer(readBuffer_ + pos, 1);
            break;
        case 6:
            if (currentElement_ != nullptr) token_.flushTo(currentElement_->getText());
            break;
        case 7:
            if (pending_ == nullptr) {
                pending_ = store_.newAttribute();
                token_.clear();
                token_.refer(readBuffer_ + pos, 1);
            }
            break;
        case 8:
            if (currentElement_ == nullptr || pending_ == nullptr) {
                failed = true;
                break;
            }
            token_.flushTo(pending_->value);
            currentElement_->addAttribute(pending_);
            pending_ = nullptr;
            break;
        case 10:
            if (pending_ != nullptr) token_.flushTo(pending_->name);
            break;
        case 12:
            token_.clear();
            token_.refer(readBuffer_ + pos, 1);
            break;
        default:
            failed = true;
            break;
    }

    if (failed) {
        failAt(pos);
        return false;
    }
    return true;
}

}  // namespace SERI
