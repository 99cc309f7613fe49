/*
 * Collects form fields and writes them as one URL-encoded body, escaping at the time data() is
 * called.
 */
#include "platform/net/WWWForm.h"

namespace Engine {

void WWWForm::AddField(std::string_view name, std::string_view value) {
    _fields.emplace_back(name, value);
}

std::string WWWForm::data() const {
    std::string body;
    for (const Field& field : _fields) {
        // Even a field with an empty name and value leaves "=" behind, so an empty body does mean
        // the first field.
        if (!body.empty()) body += '&';
        body += Escape(field.first);
        body += '=';
        body += Escape(field.second);
    }
    return body;
}

std::string WWWForm::Escape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so bytes from 0x80 up give a valid table index: 0xC3 becomes "%C3".
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                          byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

} // namespace Engine
