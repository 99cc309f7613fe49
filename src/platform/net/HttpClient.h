#pragma once
#include <cstddef>
#include <memory>

namespace Engine {

class WebRequest;
class WebRequestAsyncOperation;

/// The process-wide transfer engine behind WebRequest: one curl multi handle, stepped without waiting
/// once per frame on Loop::PreUpdate, which then raises the completed events of finished requests.
/// It attaches itself to the engine on the first request. On Loop::ShuttingDown every running request
/// ends as aborted (no completed event) and everything is dropped; requests sent while the engine
/// shuts down are refused. Main thread only.
class HttpClient {
public:
    /// Starts the operation's request; one that cannot start is done at once with ConnectionError.
    static void Start(std::shared_ptr<WebRequestAsyncOperation> operation);
    /// Stops the request's transfer if it runs; its completed event follows in the next frame.
    static void Cancel(const WebRequest& request);
    /// Requests sent whose completed event has not been raised yet.
    static std::size_t activeCount();

private:
    struct Transfer;
    struct State;

    static State& state();
    static void Attach(State& s);
    static void Reset(State& s);
    static bool Configure(State& s, Transfer& t);
    static void Detach(State& s, Transfer& t);
    static void Poll();
    static void Complete(State& s, Transfer& t, int curlCode);
    static void Deliver(State& s);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* transfer);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* transfer);
};

} // namespace Engine
