#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Reflection {

/// Where a value sits in a file, as a chain of member names and list indices, rendered as
/// "objects[2].components[0].fields.speed". Nodes live on the stack of the walk that reads the file
/// and point at their parent, so building a place costs nothing until an error is reported.
class FieldPlace {
public:
    /// The top of a chain; root may be empty or a prefix such as "objects[0].children[1]".
    explicit FieldPlace(std::string_view root) : _name(root) {}
    /// A member of parent.
    FieldPlace(const FieldPlace& parent, std::string_view member) : _parent(&parent), _name(member) {}
    /// An element of the list at parent.
    FieldPlace(const FieldPlace& parent, std::size_t index)
        : _parent(&parent), _index(index), _isIndex(true) {}

    std::string ToString() const;

private:
    void Append(std::string& out) const;

    const FieldPlace* _parent = nullptr;
    std::string_view _name;
    std::size_t _index = 0;
    bool _isIndex = false;
};

} // namespace Engine::Reflection
