#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "BackendProtocol.h"
#include "Faults.h"
#include "RequestLog.h"

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace DevBackend {

struct Route;

/// The HTTP server on 127.0.0.1: the protocol paths under /tracker and /crossPromotion, the promotion
/// videos, and the fault control /_fault. Logs one line per request: method, path, status, time.
class DevBackendServer {
public:
    DevBackendServer(BackendProtocol& protocol, std::string settingsFile, FaultTable& faults,
                     double delaySeconds, RequestLog& log);
    ~DevBackendServer();
    DevBackendServer(const DevBackendServer&) = delete;
    DevBackendServer& operator=(const DevBackendServer&) = delete;

    /// Binds 127.0.0.1 on the port, or on a free one for 0; the bound port, or -1 when it cannot bind.
    int Bind(int port);
    /// Answers requests until Stop; blocks, so run it on its own thread.
    void Listen();
    /// Ends Listen and cuts short any delay in progress. Thread-safe.
    void Stop();

private:
    void Serve(const Route& route, const httplib::Request& req, httplib::Response& res,
               const std::string& body);
    void ServeVideo(const httplib::Request& req, httplib::Response& res);
    void ServeFaultControl(const httplib::Request& req, httplib::Response& res, const std::string& body);
    /// False when the server stopped during the wait.
    bool Wait(double seconds);
    void LogLine(const httplib::Request& req, const std::string& status,
                 std::chrono::steady_clock::time_point startedAt, FaultMode fault = FaultMode::None);

    BackendProtocol& _protocol;
    std::string _settingsFile;
    FaultTable& _faults;
    double _delaySeconds;
    RequestLog& _log;
    std::unique_ptr<httplib::Server> _server;
    std::atomic<bool> _listenEnded = false;

    std::mutex _mutex;
    std::condition_variable _stopping;
    bool _stopped = false;
};

} // namespace DevBackend
