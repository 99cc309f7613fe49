/*
 * Turns URL-encoded text into name and value pairs and tests them against a path's field rules.
 * DecodeForm splits the text first and decodes each piece afterwards; CheckedForm::Check then
 * returns the first problem as one line, or an empty string. Text and Long read fields from a form
 * that is expected to have passed Check. A CheckedForm keeps only a reference, so the FormFields
 * must outlive it.
 */
#include "FormFields.h"

#include <algorithm>
#include <cctype>

#include "platform/json/Json.h"

namespace DevBackend {
namespace {

// The caller must have tested c with isxdigit; 'F' and 'f' both give 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

std::string DecodeText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so "100%" and "%2" stay as they are.
        const bool escape = text[i] == '%' && i + 2 < text.size() &&
                            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                            std::isxdigit(static_cast<unsigned char>(text[i + 2]));
        if (escape) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            // Output is not scanned again: "%2B" gives a plus sign, not a blank, and "%2541" gives
            // "%41".
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

const char* KindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Int:
        return "a 32-bit integer";
    case FieldKind::Long:
        return "a 64-bit integer";
    case FieldKind::Double:
        return "a number";
    case FieldKind::Text:
        break;
    }
    return "text";
}

bool Fits(FieldKind kind, const std::string& value) {
    int asInt = 0;
    std::int64_t asLong = 0;
    double asDouble = 0;
    switch (kind) {
    case FieldKind::Int:
        return Engine::TryParseInt(value, asInt);
    case FieldKind::Long:
        return Engine::TryParseLong(value, asLong);
    case FieldKind::Double:
        return Engine::TryParseDouble(value, asDouble);
    case FieldKind::Text:
        break;
    }
    return true;
}

// Sent names and values are bytes: a message shows what is not UTF-8 as U+FFFD, as JSON must.
std::string Quoted(const std::string& text) {
    // The JSON dump also escapes line breaks, which keeps the message on one line.
    return Engine::Json(text).dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

} // namespace

FormFields DecodeForm(std::string_view text) {
    FormFields fields;
    while (!text.empty()) {
        const std::string_view pair = text.substr(0, text.find('&'));
        // The min covers the last pair, which has no '&' after it to remove.
        text.remove_prefix(std::min(text.size(), pair.size() + 1));
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        // Only the first '=' separates, so "a=b=c" gives the value "b=c"; a bare "a" gets an empty
        // value. Splitting before decoding lets "%26" and "%3D" stand inside a value.
        const std::string_view value = equals == std::string_view::npos ? "" : pair.substr(equals + 1);
        fields.emplace_back(DecodeText(pair.substr(0, equals)), DecodeText(value));
    }
    return fields;
}

std::string CheckedForm::Check(const FormFields& fields, const std::vector<FieldRule>& rules) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& name = fields[i].first;
        const std::string& value = fields[i].second;
        const auto rule =
            std::find_if(rules.begin(), rules.end(), [&](const FieldRule& s) { return name == s.name; });
        if (rule == rules.end()) return "unknown field " + Quoted(name);
        // Looks only at earlier fields, so the second of two equal names is the one reported.
        for (std::size_t j = 0; j < i; ++j)
            if (fields[j].first == name) return "field " + name + " is sent more than once";
        if (!Fits(rule->kind, value)) return name + ": " + Quoted(value) + " is not " + KindName(rule->kind);
    }
    for (const FieldRule& rule : rules) {
        const bool sent =
            std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == rule.name; });
        if (rule.required && !sent) return "field " + std::string(rule.name) + " is missing";
    }
    return {};
}

std::optional<std::string> CheckedForm::Text(std::string_view name) const {
    for (const auto& [key, value] : _fields)
        if (key == name) return value;
    return std::nullopt;
}

std::int64_t CheckedForm::Long(std::string_view name) const {
    std::int64_t value = 0;
    // The parse result can be dropped because Check has already accepted the text.
    if (const auto text = Text(name)) (void)Engine::TryParseLong(*text, value);
    return value;
}

} // namespace DevBackend
