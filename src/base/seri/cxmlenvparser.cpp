#include "seri/cxmlenvparser.h"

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

// Node 1 is the start node.
const GrammarRow kGrammar[41] = {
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
        built.reserve(41);
        for (const GrammarRow& row : kGrammar) built.emplace_back(row.code, row.match);
        for (size_t i = 0; i < 41; ++i) {
            const GrammarRow& row = kGrammar[i];
            built[i].link(row.next > 0 ? &built[static_cast<size_t>(row.next - 1)] : nullptr,
                          row.alternative > 0 ? &built[static_cast<size_t>(row.alternative - 1)] : nullptr);
        }
        return built;
    }();
    return &nodes[0];
}

CXMLENVParser::CXMLENVParser() : start_(buildGrammar()) {}

CXMLENVParser::~CXMLENVParser() = default;

bool CXMLENVParser::begin() {
    document_.reset();
    orphans_.clear();
    stack_.clear();
    currentElement_ = nullptr;
    pending_.reset();
    token_.clear();
    whitespaceSeen_ = false;
    stopped_ = false;
    current_ = start_;
    return true;
}

CXMLENVElement* CXMLENVParser::finish() {
    if (!stack_.empty()) {
        seriTrace(eTraceError, "CXMLENVParser::parse(). Error");
        stack_.clear();
        currentElement_ = nullptr;
        document_.reset();
    }
    orphans_.clear();
    pending_.reset();
    return document_.get();
}

bool CXMLENVParser::parseChunk(int32_t length) {
    for (int32_t i = 0; i < length; ++i)
        if (!parseChar(i)) return false;
    return true;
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
        for (int32_t i = 0; i < n; ++i) readBuffer_[i] = data[done + i];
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

bool CXMLENVParser::parseChar(int32_t pos) {
    const unsigned char byte = static_cast<unsigned char>(readBuffer_[pos]);
    int32_t code = CXMLENVGrammarNode::eNoMatch;
    const CXMLENVGrammarNode* next = current_->match(byte, whitespaceSeen_, code);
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
            auto* element = new CXMLENVElement;
            if (!document_) {
                document_.reset(element);
            } else if (currentElement_ == nullptr) {
                seriTrace(eTraceError, "CXMLENVParser:: More than one Top-Element");
                orphans_.emplace_back(element);
                failed = true;
            } else {
                currentElement_->addChild(element);
            }
            stack_.push_back(element);
            currentElement_ = element;
            token_.clear();
            token_.put(static_cast<char>(byte));
            break;
        }
        case 2: {
            if (currentElement_ == nullptr) {
                seriTrace(eTraceError, "CXMLENVParser: Unbalanced Elements");
                failed = true;
                break;
            }
            if (!token_.isEmpty()) {
                std::string endName;
                token_.flushTo(endName);
                if (endName != currentElement_->getName()) {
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
            token_.put(static_cast<char>(byte));
            break;
        case 4:
            if (currentElement_ != nullptr) token_.flushTo(currentElement_->getName());
            break;
        case 5:
            if (currentElement_ != nullptr && !(isSpace(byte) && token_.isEmpty())) token_.put(static_cast<char>(byte));
            break;
        case 6:
            if (currentElement_ != nullptr) token_.flushTo(currentElement_->getText());
            break;
        case 7:
            if (!pending_) {
                pending_ = std::make_unique<CXMLENVAttribute>();
                token_.clear();
                token_.put(static_cast<char>(byte));
            }
            break;
        case 8:
            if (currentElement_ == nullptr || !pending_) {
                failed = true;
                break;
            }
            token_.flushTo(pending_->value);
            currentElement_->addAttribute(pending_.release());
            break;
        case 10:
            if (pending_) token_.flushTo(pending_->name);
            break;
        case 12:
            token_.clear();
            token_.put(static_cast<char>(byte));
            break;
        default:
            failed = true;
            break;
    }

    current_ = next != nullptr ? next : start_;
    if (failed) {
        failAt(pos);
        return false;
    }
    return true;
}

}  // namespace SERI
