#include "seri/cutilities.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bti/itypedreader.h"
#include "bti/itypedwriter.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "fsai/iwriter.h"
#include "seri/seritrace.h"
#include "fatal/assertionfailed.h"

namespace SERI {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kDelimiters[] = "<-/=>!?\"";

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDelimiter(char c) { return c != '\0' && std::strchr(kDelimiters, c) != nullptr; }

char readChar(BTI::ITypedReader& reader) {
    uint8_t c = 0;
    reader >> c;
    return static_cast<char>(c);
}

void stepBack(BTI::ITypedReader& reader, int32_t count) { reader.setCurrentPos(reader.getCurrentPos() - count); }

bool equalNames(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

void CUtilities::encodeBase64(const char* data, int32_t length, std::string& out) {
    TQX_CHECK(data != nullptr);
    out.clear();
    if (length <= 0) return;
    out.reserve(static_cast<size_t>(length) * 4 / 3 + length / 38 + 8);
    int32_t line = 0;
    auto put = [&](char c) {
        if (line == 76) {
            out += "\r\n";
            line = 0;
        }
        out += c;
        ++line;
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    int32_t i = 0;
    for (; i + 2 < length; i += 3) {
        const uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        put(kAlphabet[(group >> 18) & 63]);
        put(kAlphabet[(group >> 12) & 63]);
        put(kAlphabet[(group >> 6) & 63]);
        put(kAlphabet[group & 63]);
    }
    const int32_t left = length - i;
    if (left == 1) {
        const uint32_t group = bytes[i] << 16;
        put(kAlphabet[(group >> 18) & 63]);
        put(kAlphabet[(group >> 12) & 63]);
        out += "==";
    } else if (left == 2) {
        const uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8);
        put(kAlphabet[(group >> 18) & 63]);
        put(kAlphabet[(group >> 12) & 63]);
        put(kAlphabet[(group >> 6) & 63]);
        out += "=";
    }
}

int16_t CUtilities::decodeBase64Char(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<int16_t>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<int16_t>(c - 'a' + 26);
    if (c >= '0' && c <= '9') return static_cast<int16_t>(c - '0' + 52);
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

namespace {
// The value of every byte in base64: decodeBase64Char's, and kPadding for '='.
constexpr int8_t kPadding = -2;
const std::array<int8_t, 256> kBase64Values = [] {
    std::array<int8_t, 256> values{};
    for (int c = 0; c < 256; ++c) values[c] = static_cast<int8_t>(CUtilities::decodeBase64Char(static_cast<char>(c)));
    values['='] = kPadding;
    return values;
}();
}  // namespace

int32_t CUtilities::decodeBase64(const std::string& text, char** out) {
    // Every group of four values gives three bytes, written straight into the buffer.
    *out = static_cast<char*>(std::malloc(text.size() / 4 * 3 + 3));
    TQX_CHECK(*out != nullptr);
    char* bytes = *out;
    size_t size = 0;
    uint32_t group = 0;
    int32_t count = 0;
    int32_t padding = 0;
    for (const char c : text) {
        int32_t value = kBase64Values[static_cast<unsigned char>(c)];  // bytes above 127 have no value
        if (value < 0) {
            if (value != kPadding) continue;
            value = 0;
            ++padding;
        }
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            bytes[size++] = static_cast<char>((group >> 16) & 0xFF);
            bytes[size++] = static_cast<char>((group >> 8) & 0xFF);
            bytes[size++] = static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // An incomplete last group is dropped.
    const int32_t length = static_cast<int32_t>(size) - padding;
    return length > 0 ? length : 0;
}

void CUtilities::toLower(std::string& text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void CUtilities::toUpper(std::string& text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool CUtilities::endsWithNoCase(const char* text, const char* suffix) {
    std::string t(text != nullptr ? text : "");
    std::string s(suffix != nullptr ? suffix : "");
    toLower(t);
    toLower(s);
    return t.size() >= s.size() && t.compare(t.size() - s.size(), s.size(), s) == 0;
}

bool CUtilities::split(const std::string& text, const std::string& separator, std::list<std::string>& pieces) {
    if (separator.empty() || text.find(separator) == std::string::npos) return false;
    size_t count = 0;
    size_t start = 0;
    size_t at;
    while ((at = text.find(separator, start)) != std::string::npos) {
        pieces.push_back(text.substr(start, at - start));
        ++count;
        start = at + separator.size();
    }
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
        ++count;
    }
    return count > 1;
}

bool CUtilities::copyFile(const std::string& source, const std::string& destination) {
    FSAI::IAbstractFactory* factory = FSAI::IAbstractFactory::getInstance();
    if (factory == nullptr) return false;
    auto isFull = [](const std::string& p) { return p.find_first_of("/\\") != std::string::npos; };
    std::unique_ptr<FSAI::IReader> reader(factory->openReader(isFull(source), source));
    if (!reader || !reader->isGood()) return false;
    std::unique_ptr<FSAI::IWriter> writer(factory->openWriter(isFull(destination), destination, true));
    if (!writer || !writer->isGood()) return false;
    reader->seek(0, 2);
    const int32_t size = reader->tell();
    reader->seek(0, 0);
    if (size < 0) return false;
    std::unique_ptr<char[]> buffer(new char[4096]);
    int32_t remaining = size;
    while (remaining > 0) {
        const uint32_t n = static_cast<uint32_t>(remaining < 4096 ? remaining : 4096);
        if (reader->read(buffer.get(), n) < n) return false;
        // A short write means a truncated copy.
        if (writer->write(buffer.get(), n) != n || !writer->isGood()) return false;
        remaining -= static_cast<int32_t>(n);
    }
    return writer->close();
}

bool CUtilities::writeQuotedString(const std::string& text, BTI::ITypedWriter& writer) {
    if (!writer.isValid()) return false;
    writer << static_cast<uint8_t>('"');
    for (size_t i = 0; i < text.size() && writer.isValid(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\\') writer << static_cast<uint8_t>('\\');
        writer << static_cast<uint8_t>(c);
    }
    if (writer.isValid()) writer << static_cast<uint8_t>('"');
    return writer.isValid();
}

bool CUtilities::readQuotedString(std::string& out, BTI::ITypedReader& reader) {
    while (reader.isValid()) {
        if (readChar(reader) == '"') break;
    }
    while (reader.isValid()) {
        char c = readChar(reader);
        if (c == '\\') {
            if (!reader.isValid()) return false;
            out += readChar(reader);
        } else if (c == '"') {
            break;
        } else {
            out += c;
        }
    }
    return reader.isValid();
}

char CUtilities::skipWhitespace(BTI::ITypedReader& reader) {
    char c = readChar(reader);
    while (reader.isValid() && isSpace(c)) c = readChar(reader);
    return c;
}

bool CUtilities::expectChar(char c, BTI::ITypedReader& reader) {
    if (!reader.isValid()) return false;
    return readChar(reader) == c;
}

bool CUtilities::expectString(const std::string& text, BTI::ITypedReader& reader) {
    for (char c : text) {
        if (!reader.isValid()) return false;
        if (readChar(reader) != c) return false;
    }
    return true;
}

bool CUtilities::readToken(std::string& out, BTI::ITypedReader& reader) {
    const char first = skipWhitespace(reader);
    out.assign(1, first);
    if (isDelimiter(first)) return true;  // read, even as the text's last character
    while (reader.isValid()) {
        const char c = readChar(reader);
        if (isDelimiter(c) || isSpace(c)) {
            stepBack(reader, 1);
            break;
        }
        out += c;
    }
    return reader.isValid();
}

bool CUtilities::readName(std::string& out, BTI::ITypedReader& reader) {
    out.assign(1, skipWhitespace(reader));
    if (!reader.isValid()) return false;
    while (true) {
        if (!reader.isValid()) return false;
        const char c = readChar(reader);
        if (isSpace(c) || c == '>' || c == '/') {
            stepBack(reader, 1);
            break;
        }
        out += c;
    }
    return reader.isValid();
}

bool CUtilities::readAttributeValue(std::string& out, BTI::ITypedReader& reader) {
    char quote = 0;
    while (reader.isValid()) {
        const char c = readChar(reader);
        if (c == '"' || c == '\'') {
            quote = c;
            break;
        }
    }
    if (quote == 0) return false;
    while (reader.isValid()) {
        const char c = readChar(reader);
        if (c == quote) return reader.isValid();
        out += c;
    }
    return false;
}

bool CUtilities::skipComment(BTI::ITypedReader& reader) {
    if (!reader.isValid()) return false;
    if (skipWhitespace(reader) != '<') return false;
    if (!reader.isValid()) return false;
    if (readChar(reader) != '!') {
        stepBack(reader, 2);
        return false;
    }
    if (!expectString("--", reader)) return false;
    if (!reader.isValid()) return false;
    readChar(reader);
    while (reader.isValid()) {
        if (readChar(reader) != '-') continue;
        if (!reader.isValid()) return false;
        if (readChar(reader) != '-') continue;
        if (!reader.isValid()) return false;
        if (readChar(reader) == '>') return true;
        trace(TCSI::TL_WARNING, "-- not followed by >");
        trace(TCSI::TL_WARNING, "not a valid xml comment!!");
        return false;
    }
    return false;
}

bool CUtilities::readAttributes(AttributeList& attributes, BTI::ITypedReader& reader, bool* emptyElement) {
    if (!reader.isValid()) return false;
    std::string token;
    while (true) {
        if (!readToken(token, reader)) return false;
        if (token == "/") {
            if (!readToken(token, reader)) return false;
            if (token == ">") {
                if (emptyElement != nullptr) *emptyElement = true;
                return true;
            }
            continue;
        }
        if (token == ">") return true;
        std::string name = token;
        toUpper(name);
        if (!readToken(token, reader) || token != "=") return false;
        std::string value;
        const bool valueRead = readAttributeValue(value, reader);
        for (const auto& attribute : attributes)
            if (attribute.first == name) return false;
        attributes.emplace_back(name, value);
        if (!valueRead || !reader.isValid()) return true;
    }
}

bool CUtilities::readStartTag(const std::string& expectedName, AttributeList& attributes, BTI::ITypedReader& reader,
                              bool* emptyElement) {
    while (skipComment(reader)) {
    }
    if (!expectChar('<', reader)) return false;
    std::string name;
    if (!readName(name, reader)) return false;
    if (!equalNames(name, expectedName)) return false;
    return readAttributes(attributes, reader, emptyElement);
}

bool CUtilities::readObjectEndTag(BTI::ITypedReader& reader) {
    if (!reader.isValid() || skipWhitespace(reader) != '<') return false;
    if (!expectChar('/', reader)) return false;
    std::string name;
    if (!readName(name, reader) || name != "OBJECT") return false;
    if (!reader.isValid()) return false;
    return skipWhitespace(reader) == '>';
}

void CUtilities::writeText(const char* text, BTI::ITypedWriter& writer) {
    writer.writeRaw(text, static_cast<int32_t>(std::strlen(text)));
}

void CUtilities::writeNumberAttribute(const std::string& name, int32_t value, BTI::ITypedWriter& writer) {
    writer << static_cast<uint8_t>(' ');
    writer.writeRaw(name.data(), static_cast<int32_t>(name.size()));
    writer.writeRaw("=\"", 2);
    writer << value;
    writer << static_cast<uint8_t>('"');
}

void CUtilities::writeStringAttribute(const std::string& name, const std::string& value, BTI::ITypedWriter& writer) {
    writer << static_cast<uint8_t>(' ');
    writer.writeRaw(name.data(), static_cast<int32_t>(name.size()));
    writer << static_cast<uint8_t>('=');
    writer << value;
}

void CUtilities::writeEndTag(const std::string& name, BTI::ITypedWriter& writer) {
    writer.writeRaw("</", 2);
    writer.writeRaw(name.data(), static_cast<int32_t>(name.size()));
    writer.writeRaw(">\r\n", 3);
}

}  // namespace SERI
