#pragma once

namespace TovGenerics::Utilities {

/// The common base of serializable dictionaries, so editors and dumps can treat them alike.
class DrawableDictionary {
public:
    virtual ~DrawableDictionary() = default;

protected:
    DrawableDictionary() = default;
    DrawableDictionary(const DrawableDictionary&) = default;
    DrawableDictionary& operator=(const DrawableDictionary&) = default;
};

} // namespace TovGenerics::Utilities
