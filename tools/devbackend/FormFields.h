#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DevBackend {

/// Name and value pairs of a URL-encoded form or query, decoded, in the order sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// Decodes "a=1&b=x+y%21": '+' is a blank, "%XX" a byte; a broken escape is kept as written.
FormFields DecodeForm(std::string_view text);

/// The kinds of value a protocol field holds.
enum class FieldKind { Text, Int, Long, Double };

/// One field a path accepts.
struct FieldRule {
    const char* name;
    FieldKind kind;
    bool required;
};

/// A form checked against the fields its path accepts.
class CheckedForm {
public:
    /// Empty when the form is usable; else one line naming the field and the value at fault.
    static std::string Check(const FormFields& fields, const std::vector<FieldRule>& rules);

    explicit CheckedForm(const FormFields& fields) : _fields(fields) {}

    /// The field's value; absent when it was not sent.
    std::optional<std::string> Text(std::string_view name) const;
    /// A field Check has accepted as a number; 0 when it was not sent.
    std::int64_t Long(std::string_view name) const;

private:
    const FormFields& _fields;
};

} // namespace DevBackend
