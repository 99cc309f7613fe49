#pragma once
#include <cstddef>
#include <memory>

#include "platform/core/EngineSystem.h"

namespace Engine {

class WebRequest;
class WebRequestAsyncOperation;

/// The running engine's transfer engine behind WebRequest (a system of the frame loop): one curl
/// multi handle, stepped without waiting once per frame in the loop's PreUpdate, which then raises
/// the completed events of finished requests. When the engine's shutdown begins every running
/// request ends as aborted (no completed event) and everything is dropped; requests sent without a
/// running engine, or while it shuts down, are refused. Main thread only.
class HttpClient final : public EngineSystem {
public:
    /// Starts the operation's request; one that cannot start is done at once with ConnectionError.
    static void Start(std::shared_ptr<WebRequestAsyncOperation> operation);
    /// Stops the request's transfer if it runs; its completed event follows in the next frame.
    static void Cancel(const WebRequest& request);
    /// Requests sent whose completed event has not been raised yet.
    static std::size_t activeCount();

    HttpClient();
    ~HttpClient() override;
    const char* name() const override { return "the HTTP client"; }
    /// Steps the transfers without waiting, then raises the completed events of finished requests.
    void Poll();

private:
    struct Transfer;
    struct State;
    static HttpClient* Running();
    static bool Configure(State& s, Transfer& t);
    static void Detach(State& s, Transfer& t);
    static void Complete(State& s, Transfer& t, int curlCode);
    static void Deliver(State& s);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* transfer);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* transfer);

    std::unique_ptr<State> _state;
};

} // namespace Engine
