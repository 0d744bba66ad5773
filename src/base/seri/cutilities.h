#pragma once
// Static helpers shared by the stream formats and the object files: base64,
// case handling, splitting, file copy, quoted strings and XML tokens.
#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace BTI {
class ITypedReader;
class ITypedWriter;
}  // namespace BTI

namespace SERI {

class CUtilities {
public:
    // Names in upper case, values as they stood between the quotes.
    using AttributeList = std::vector<std::pair<std::string, std::string>>;

    static void encodeBase64(const char* data, int32_t length, std::string& out);
    // A new buffer (std::malloc, owned by the caller) in out; returns its length.
    static int32_t decodeBase64(const std::string& text, char** out);
    static int16_t decodeBase64Char(char c);

    static void toLower(std::string& text);
    static void toUpper(std::string& text);
    static bool endsWithNoCase(const char* text, const char* suffix);
    static bool split(const std::string& text, const std::string& separator, std::list<std::string>& pieces);
    static bool copyFile(const std::string& source, const std::string& destination);

    static bool writeQuotedString(const std::string& text, BTI::ITypedWriter& writer);
    static bool readQuotedString(std::string& out, BTI::ITypedReader& reader);

    static char skipWhitespace(BTI::ITypedReader& reader);
    static bool expectChar(char c, BTI::ITypedReader& reader);
    static bool expectString(const std::string& text, BTI::ITypedReader& reader);
    static bool readToken(std::string& out, BTI::ITypedReader& reader);
    static bool readName(std::string& out, BTI::ITypedReader& reader);
    static bool readAttributeValue(std::string& out, BTI::ITypedReader& reader);
    static bool skipComment(BTI::ITypedReader& reader);
    static bool readAttributes(AttributeList& attributes, BTI::ITypedReader& reader, bool* emptyElement);
    static bool readStartTag(const std::string& expectedName, AttributeList& attributes, BTI::ITypedReader& reader,
                             bool* emptyElement);
    static bool readObjectEndTag(BTI::ITypedReader& reader);

    static void writeText(const char* text, BTI::ITypedWriter& writer);
    static void writeNumberAttribute(const std::string& name, int32_t value, BTI::ITypedWriter& writer);
    static void writeStringAttribute(const std::string& name, const std::string& value, BTI::ITypedWriter& writer);
    static void writeEndTag(const std::string& name, BTI::ITypedWriter& writer);
};

}  // namespace SERI
