#pragma once
#include <functional>
#include <string>
#include <utility>

namespace Tovane::Navigation {

/// The parameters of one opening of a view.
class ContentParams {
public:
    ContentParams() = default;
    explicit ContentParams(std::string contentType) : ContentType(std::move(contentType)) {}
    virtual ~ContentParams() = default;

    /// The key of the view to open.
    std::string ContentType;
    /// Called after the view has closed, with its result; may be empty.
    std::function<void(bool)> CloseCallback;
    /// Called after the view has opened; may be empty.
    std::function<void()> OpenCallback;
};

} // namespace Tovane::Navigation
