/*
 * Converts a preference map to JSON text and back, with each value wrapped in a one-entry object
 * whose key names its kind. Encoding picks that name by the variant's index, and decoding searches
 * the same table to find which alternative to build. Both directions must therefore change
 * together. Encoding appends straight to the output text, while decoding goes through a parsed
 * tree and hands over its map only when every entry was accepted.
 */
#include "platform/prefs/PrefsFormat.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/json/Json.h"

namespace Engine {
namespace {

// The order must follow PrefValue's alternatives, as the position is the variant index; the
// assertion checks only the count. The names are stored in files, so renaming one makes existing
// entries of that kind undecodable.
constexpr const char* KindNames[] = {"int", "float", "string", "bool", "long"};
static_assert(std::size(KindNames) == std::variant_size_v<PrefValue>);

// Accepts a number, or one of the three texts AppendFloat writes for values JSON numbers cannot
// express.
bool Read(const Json& stored, float& outValue) {
    if (TryGetFloat(stored, outValue)) return true;
    const float infinity = std::numeric_limits<float>::infinity();
    if (stored == "NaN")
        outValue = std::numeric_limits<float>::quiet_NaN();
    else if (stored == "Infinity")
        outValue = infinity;
    else if (stored == "-Infinity")
        outValue = -infinity;
    else
        return false;
    return true;
}
bool Read(const Json& stored, int& outValue) {
    return TryGetInt(stored, outValue);
}
bool Read(const Json& stored, std::string& outValue) {
    return TryGetString(stored, outValue);
}
bool Read(const Json& stored, bool& outValue) {
    return TryGetBool(stored, outValue);
}
bool Read(const Json& stored, std::int64_t& outValue) {
    return TryGetLong(stored, outValue);
}

// Tries the kinds in table order by recursion: "string" fails at 0 and 1 and matches at 2. An
// unknown kind runs past the last index and gives false.
template <std::size_t Index = 0>
bool DecodeValue(std::string_view kind, const Json& stored, PrefValue& outValue) {
    if constexpr (Index == std::variant_size_v<PrefValue>) {
        return false;
    } else {
        if (kind != KindNames[Index]) return DecodeValue<Index + 1>(kind, stored, outValue);
        std::variant_alternative_t<Index, PrefValue> value{};
        // A known kind with unsuitable content fails here without trying other kinds, and outValue
        // is left unchanged.
        if (!Read(stored, value)) return false;
        outValue.emplace<Index>(std::move(value));
        return true;
    }
}

// The length of the well-formed UTF-8 sequence that starts text, 0 when it starts with a bad byte.
std::size_t Utf8SequenceLength(std::string_view text) {
    // The cast matters because char may be signed, which would make bytes from 0x80 up compare as
    // negative. text must not be empty, since the lead byte is read unchecked.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // Leads 0x80 to 0xC1 and 0xF5 upwards match no branch and keep length 0. C0 and C1 could only
    // start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    }
    // The size test must precede byte(1): a lone C3 at the end of the text gives 0 without reading
    // past it.
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Texts stay UTF-8 as they are; a bad byte becomes U+FFFD, so the file always parses.
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                // Only the bad byte is replaced, and scanning resumes at the next one: C3 followed
                // by "A" becomes U+FFFD and "A".
                out += "\xEF\xBF\xBD";
            } else {
                out.append(text.substr(i, length));
                // The loop's own increment steps over the last byte of the sequence.
                i += length - 1;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// to_chars ignores the locale, so the decimal separator is always a point. It adds no terminator,
// hence the append up to written.ptr.
template <class T> void AppendNumber(std::string& out, T value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr);
}

void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        AppendQuoted(out, std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    // The search for a point or exponent starts here, so that earlier text in out cannot satisfy
    // it. A value printed as "1" becomes "1.0", while "0.5" stays.
    const std::size_t start = out.size();
    AppendNumber(out, ShortestDouble(value));
    // A number without a point or exponent reads back as an integer, which loses -0.
    if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

void AppendValue(std::string& out, const PrefValue& value) {
    out += "{\n\t\t";
    AppendQuoted(out, KindNames[value.index()]);
    out += ": ";
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Bool needs its own branch, as to_chars has no usable overload for it.
            if constexpr (std::is_same_v<T, float>)
                AppendFloat(out, v);
            else if constexpr (std::is_same_v<T, std::string>)
                AppendQuoted(out, v);
            else if constexpr (std::is_same_v<T, bool>)
                out += v ? "true" : "false";
            else
                AppendNumber(out, v);
        },
        value);
    out += "\n\t}";
}

} // namespace

void EncodePrefs(const PrefMap& values, std::string& out) {
    out.clear();
    // Written directly, in the JSON library's layout: saves come in play, and a tree of values would
    // be built and dropped for each.
    if (values.empty()) {
        out = "{}\n";
        return;
    }
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : values) {
        // The comma goes before every entry but the first, because JSON allows none after the
        // last.
        out += first ? "\t" : ",\n\t";
        first = false;
        AppendQuoted(out, key);
        out += ": ";
        AppendValue(out, value);
    }
    out += "\n}\n";
}

bool DecodePrefs(std::string_view text, PrefMap& outValues, std::string& outError) {
    Json root;
    if (!TryParseJson(text, root)) {
        outError = "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        outError = "not a JSON map";
        return false;
    }
    PrefMap values;
    for (const auto& [key, entry] : root.items()) {
        PrefValue value;
        // The size test comes before the first entry is taken, so an empty object is rejected
        // without being dereferenced. One bad entry fails the whole text.
        if (!entry.is_object() || entry.size() != 1 ||
            !DecodeValue(entry.begin().key(), entry.front(), value)) {
            outError = "the entry \"" + key + "\" is not one value of a known kind";
            return false;
        }
        values.insert_or_assign(key, std::move(value));
    }
    // Reached only when all entries decoded; on failure the caller's map keeps its contents.
    outValues = std::move(values);
    return true;
}

} // namespace Engine
