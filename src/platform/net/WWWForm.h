#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// The fields of a form POST, kept in the order they were added, and their
/// application/x-www-form-urlencoded body.
class WWWForm {
public:
    using Field = std::pair<std::string, std::string>;

    /// Appends a field; a name may repeat. Numbers are written by the caller (decimal, invariant text).
    void AddField(std::string_view name, std::string_view value);

    const std::vector<Field>& fields() const { return _fields; }
    /// "name=value&name=value" with names and values escaped by Escape.
    std::string data() const;

    /// Percent-encodes every byte except A-Z a-z 0-9 - . _ ~ (a space becomes "%20").
    static std::string Escape(std::string_view text);

private:
    std::vector<Field> _fields;
};

} // namespace Engine
