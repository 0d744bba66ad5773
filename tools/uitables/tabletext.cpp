/*
 * Cuts a text table into lines, words and typed values, and turns values back into C++ literals
 * for the generated source. A source first goes through linesOf, a line's text then through
 * wordsOf, and single words through the converters, which build on each other: colours and
 * placements go through tuple, which uses splitTop and integer. Nothing is shared between calls,
 * and input that is refused leaves as a thrown Fault, so no converter returns an error value.
 */
#include "tabletext.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace uitables::text {

// Because this never returns, callers can test and carry on without an else branch.
[[noreturn]] void fail(const Source& source, int32_t line, const std::string& reason) {
    throw Fault{source.name + ":" + std::to_string(line) + ": " + reason};
}

std::string trim(const std::string& s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// Numbers count every raw line, including the blank and comment lines that are dropped, so a fault
// points at the line as an editor shows it.
std::vector<Line> linesOf(const Source& source) {
    std::vector<Line> lines;
    std::istringstream in(source.text);
    std::string raw;
    for (int32_t number = 1; std::getline(in, raw); ++number) {
        // Quote state starts afresh on each line. A # between quotes is text, not the start of a
        // comment.
        bool quoted = false;
        size_t end = raw.size();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '"') quoted = !quoted;
            if (raw[i] == '#' && !quoted) {
                end = i;
                break;
            }
        }
        std::string text = raw.substr(0, end);
        const size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        // Checked after the end is trimmed, so trailing tabs pass, while one in the indent or
        // between words is a fault. The indent is thus a plain count of columns.
        if (text.find('\t') != std::string::npos) fail(source, number, "tabs are not allowed");
        lines.push_back({number, static_cast<int32_t>(first), text.substr(first)});
    }
    return lines;
}

// Splits at the separator outside quotes, parentheses and brackets.
std::vector<std::string> splitTop(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::string current;
    int32_t depth = 0;
    bool quoted = false;
    for (char c : s) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == '(' || c == '[')) ++depth;
        if (!quoted && (c == ')' || c == ']')) --depth;
        if (c == separator && depth == 0 && !quoted) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

// Words separated by blanks; a quoted text, a parenthesised group and a bracketed list each stay
// one word, also when glued to what precedes them ("click=[...]").
std::vector<std::string> wordsOf(const std::string& s) {
    std::vector<std::string> words;
    // Runs of blanks give empty parts, which are dropped here.
    for (std::string w : splitTop(s, ' '))
        if (!(w = trim(w)).empty()) words.push_back(w);
    return words;
}

static bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return *end == '\0';
}

int32_t integer(const Source& source, int32_t line, const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The empty test is needed because strtol leaves end on the terminator there, just as after a
    // full parse. "12px" stops at "p" and fails.
    if (s.empty() || *end != '\0') fail(source, line, "a whole number expected, not \"" + s + "\"");
    return static_cast<int32_t>(v);
}

// "(a, b, c ...)" → its numbers.
std::vector<int32_t> tuple(const Source& source, int32_t line, const std::string& s) {
    if (s.size() < 2 || s.front() != '(' || s.back() != ')') fail(source, line, "a tuple expected: " + s);
    std::vector<int32_t> values;
    // "()" is a fault too: its one empty part reaches integer.
    for (const std::string& part : splitTop(s.substr(1, s.size() - 2), ','))
        values.push_back(integer(source, line, trim(part)));
    return values;
}

std::string unquote(const Source& source, int32_t line, const std::string& s) {
    // The length test keeps a lone quote from counting as both the opening and closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') fail(source, line, "a quoted text expected: " + s);
    return s.substr(1, s.size() - 2);
}

// A colour tuple (r, g, b) or (r, g, b, transparency) as 0xAARRGGBB.
uint32_t colourOf(const Source& source, int32_t line, const std::string& s) {
    const std::vector<int32_t> v = tuple(source, line, s);
    if (v.size() != 3 && v.size() != 4) fail(source, line, "a colour is (red, green, blue[, transparency])");
    for (int32_t c : v)
        if (c < 0 || c > 255) fail(source, line, "a colour value lies in 0..255");
    // Without a fourth value the top byte is 0: (255, 128, 0) gives 0x00FF8000, and (255, 128, 0,
    // 64) gives 0x40FF8000.
    const uint32_t alpha = v.size() == 4 ? static_cast<uint32_t>(v[3]) : 0;
    return alpha << 24 | static_cast<uint32_t>(v[0]) << 16 | static_cast<uint32_t>(v[1]) << 8 |
           static_cast<uint32_t>(v[2]);
}

UICKelto2::SewPlace placeOf(const Source& source, int32_t line, const std::string& s) {
    const std::vector<int32_t> v = tuple(source, line, s);
    if (v.size() != 5) fail(source, line, "a placement is (horizontal, x, vertical, y, clip)");
    return {static_cast<int8_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int8_t>(v[2]),
            static_cast<int16_t>(v[3]), static_cast<int8_t>(v[4])};
}

// A C++ literal; bytes outside printable ASCII as octal escapes.
std::string cString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // Plain char may be signed, so the ranges are compared on the unsigned value.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) {
            char escape[8];
            // Always three digits, the most an octal escape takes, so a digit that follows in the
            // text is not drawn into it. Byte 0xE9 becomes \351.
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string hex(uint32_t v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08Xu", v);
    return buffer;
}

float decimal(const Source& source, int32_t line, const std::string& s) {
    if (!isNumber(s)) fail(source, line, "a number expected, not \"" + s + "\"");
    return std::strtof(s.c_str(), nullptr);
}

std::string floatLiteral(float v) {
    std::ostringstream out;
    out << v;
    std::string s = out.str();
    // An f suffix needs a point or an exponent before it: 2 becomes "2.0f", while "1e+06" only
    // gains the f.
    if (s.find('.') == std::string::npos && s.find('e') == std::string::npos) s += ".0";
    return s + "f";
}

}  // namespace uitables::text
