#pragma once
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace TestSupport {

/// Ways a scripted answer can go wrong on the wire.
enum class HttpFault {
    None,
    /// Announces the whole body's Content-Length, sends half of it and closes the connection.
    CloseMidBody,
    /// Announces a chunked body and sends bytes that are not chunk framing.
    MalformedBody,
};

/// One scripted answer.
struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    /// Real seconds the server waits before answering (cut short when the server stops).
    double delay = 0;
    /// Sends the body with chunked transfer encoding instead of a Content-Length.
    bool chunked = false;
    HttpFault fault = HttpFault::None;
};

/// One request as the server received it.
struct ReceivedRequest {
    std::string method;
    /// Decoded path, without the query.
    std::string path;
    /// The request target as sent ("/path?a=1").
    std::string target;
    /// Header names as sent; sorted by name, case-insensitively.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// Fields of a URL-encoded body, decoded, in the order sent.
    std::vector<std::pair<std::string, std::string>> form;

    bool HasHeader(std::string_view name) const;
    /// The first value of the header, compared case-insensitively; empty when absent.
    std::string Header(std::string_view name) const;
};

/// A real HTTP server on 127.0.0.1 and a free port, answering on its own threads with scripted
/// answers per path (any method). Unscripted paths get 404. Every request is recorded before it is
/// answered. Each connection serves one request. Request bodies of any size are accepted.
/// All members are thread-safe.
class TestHttpServer {
public:
    enum class Transport {
        Http,
        /// HTTPS with a freshly made self-signed certificate, which a verifying client must refuse.
        HttpsSelfSigned,
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    /// Binds a free port and starts answering; false when that fails.
    bool Start(Transport transport = Transport::Http);
    /// Stops answering and closes the port. Called by the destructor.
    void Stop();

    int port() const { return _port; }
    /// "http://127.0.0.1:<port>" (https for the TLS transport), without a trailing slash.
    std::string baseUrl() const;

    /// Answers every later request for this path (exact match) with the answer.
    void Script(const std::string& path, HttpAnswer answer);
    /// Every request received so far, in arrival order.
    std::vector<ReceivedRequest> requests() const;
    std::size_t requestCount() const;

private:
    void Handle(const ReceivedRequest& request, HttpAnswer& outAnswer);
    void WaitOrStop(double seconds);

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    std::atomic<bool> _listenEnded = false;
    int _port = -1;
    Transport _transport = Transport::Http;

    mutable std::mutex _mutex;
    std::condition_variable _stopping;
    bool _stopped = false;
    std::map<std::string, HttpAnswer> _scripts;
    std::vector<ReceivedRequest> _requests;
};

} // namespace TestSupport
