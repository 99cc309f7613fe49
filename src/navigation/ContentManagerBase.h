#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "navigation/ContentDefinitionDictionary.h"
#include "navigation/ContentParams.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Navigation {

/// The base of the panel, popup and overlay managers: the registry of views by content type and the
/// one active content. Main thread only; every event carries the content type.
class ContentManagerBase : public Engine::Behaviour {
public:
    using ContentTypeEvent = Engine::Event<const std::string&>;

    /// Content type to view, from the scene and AddDefinition.
    ContentDefinitionDictionary Definitions;
    /// The parameters of the current content; null when idle.
    std::shared_ptr<ContentParams> ActiveParams;
    /// The current view; null when idle.
    Engine::Ref<ContentBase> ActiveView;

    ContentTypeEvent Opening;
    ContentTypeEvent Opened;
    ContentTypeEvent Closing;
    ContentTypeEvent Closed;
    ContentTypeEvent ActiveViewChanged;

    /// Throws std::invalid_argument for a content type that is registered already.
    void AddDefinition(const std::string& contentType, ContentBase* view);
    /// The view registered for the content type of class T; null when T has none.
    template <class T> T* GetDefinition() const;

    /// Makes the view of params the active one without opening it; null (logged) when params is
    /// null or its content type has no view, and then nothing changes.
    virtual ContentBase* Initialize(std::shared_ptr<ContentParams> params);
    /// Raises Closing for the active content; the managers close the view.
    virtual void Close();
    /// Closes the active content and runs onClosed one fixed step (real time) after its Closed; with
    /// nothing active, runs onClosed at once. A later call during the same close replaces the action.
    void CloseAndDo(std::function<void()> onClosed);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) { v("Definitions", Definitions); }

protected:
    /// The active view's Opened.
    virtual void ContentOpened();
    /// The active view's Closed: the manager becomes idle and raises Closed.
    virtual void ContentClosed(bool isSuccess);
    /// The content type of ActiveParams; empty when idle.
    const std::string& ActiveContentType() const;

    Logging::TovLog Log{"ContentManagerBase", Logging::DebugLevels::Info};

private:
    void OnPreviousContentClosed(const std::string& contentType);
    void Unsubscribe(ContentBase* view);

    std::unordered_map<std::type_index, std::string> _typeMap;
    std::function<void()> _afterCloseAction;
    /// Counts the requests that stored or superseded an after-close action.
    int _afterCloseRequest = 0;
};

template <class T> T* ContentManagerBase::GetDefinition() const {
    auto at = _typeMap.find(typeid(T));
    return at == _typeMap.end() ? nullptr : dynamic_cast<T*>(Definitions.Find(at->second));
}

} // namespace Tovane::Navigation
