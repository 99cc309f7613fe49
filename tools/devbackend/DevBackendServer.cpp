/*
 * Routes local HTTP requests to the protocol, the promotion videos or the fault control, and logs
 * each one. The constructor registers the handlers; Bind must come before Listen, and Stop is
 * called from another thread. Serve looks up the path's fault first, then decodes the fields, asks
 * the protocol for an answer and sends it through FaultedBody. Handlers run on several worker
 * threads, and the stop flag with its condition variable lets Stop wake those that are waiting out
 * a delay.
 */
#include "DevBackendServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ConnectionCloser.h"
#include "DevSettings.h"

namespace DevBackend {

/// A protocol path: where it is, its name, and whether its fields come in the query or the body.
struct Route {
    const char* path;
    // The key under which the protocol and the fault table know the path; requests to /_fault use
    // it too, not the full path.
    const char* name;
    bool fieldsInQuery;
};

namespace {

constexpr Route PostRoutes[] = {
    {"/tracker/initialize", "initialize", false},
    {"/tracker/performance", "performance", false},
    {"/tracker/sessionEnd", "sessionEnd", false},
    {"/tracker/watchAd", "watchAd", false},
    {"/tracker/updatePlayerAdjustAttributes", "updatePlayerAdjustAttributes", false},
    {"/crossPromotion/getPromotion", "getPromotion", false},
};
constexpr Route GetRoutes[] = {
    {"/crossPromotion/click", "click", true},
    {"/crossPromotion/impression", "impression", true},
    {"/crossPromotion/attributionClick", "attributionClick", true},
};

constexpr const char* JsonType = "application/json";

// Paths outside that list, such as impression and attributionClick, are answered without looking
// at the fault table.
bool IsFaultable(const std::string& name) {
    const auto& paths = FaultablePaths();
    return std::find(paths.begin(), paths.end(), name) != paths.end();
}

// Gives the raw text after the first question mark, so DecodeForm can treat it just like a body:
// "/crossPromotion/click?a=1" gives "a=1", and a target without a query gives an empty string.
std::string QueryOf(const std::string& target) {
    const std::size_t question = target.find('?');
    return question == std::string::npos ? std::string() : target.substr(question + 1);
}

std::string BaseUrl(const httplib::Request& req) {
    const std::string host = req.get_header_value("Host");
    return "http://" + (host.empty() ? "127.0.0.1:" + std::to_string(req.local_port) : host);
}

std::string Message(const std::string& text) {
    return Engine::Json{{"message", text}}.dump();
}

// Reading the body here rather than by the library keeps forms over its 8192-byte limit whole.
std::string ReadBody(const httplib::ContentReader& reader) {
    std::string body;
    // The body arrives in pieces; returning true asks for the next one.
    reader([&body](const char* data, std::size_t length) {
        body.append(data, length);
        return true;
    });
    return body;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Thrown as a SettingsError so that ServeVideo's handler turns it into a 500 answer.
    if (!in) throw SettingsError(path + ": cannot be read");
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

DevBackendServer::DevBackendServer(BackendProtocol& protocol, std::string settingsFile, FaultTable& faults,
                                   double delaySeconds, RequestLog& log)
    : _protocol(protocol), _settingsFile(std::move(settingsFile)), _faults(faults),
      _delaySeconds(delaySeconds), _log(log), _server(std::make_unique<httplib::Server>()) {
    // A delayed request holds its worker for the whole wait, so the pool needs room for others to
    // be answered meanwhile. The server takes ownership of the pool.
    _server->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // One request per connection: an idle kept-alive connection would hold a worker until it times out.
    _server->set_keep_alive_max_count(1);
    // The library's default also sets SO_REUSEPORT, which lets a second server share a port in use.
    _server->set_socket_options([](socket_t sock) {
        // SO_REUSEADDR lets a restarted server bind its port again while old connections are still
        // in TIME_WAIT.
        const int on = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // The handlers keep a reference to their table entry, which works because both route tables
    // live as long as the program.
    for (const Route& route : PostRoutes)
        _server->Post(route.path, [this, &route](const httplib::Request& req, httplib::Response& res,
                                                 const httplib::ContentReader& reader) {
            Serve(route, req, res, ReadBody(reader));
        });
    for (const Route& route : GetRoutes)
        _server->Get(route.path, [this, &route](const httplib::Request& req, httplib::Response& res) {
            Serve(route, req, res, {});
        });
    // The group captures exactly one path segment, which ServeVideo reads as matches[1]; a name
    // with a slash falls through to the 404 handler.
    _server->Get("/crossPromotion/videos/([^/]+)",
                 [this](const httplib::Request& req, httplib::Response& res) { ServeVideo(req, res); });
    _server->Get("/_fault", [this](const httplib::Request& req, httplib::Response& res) {
        ServeFaultControl(req, res, {});
    });
    _server->Post("/_fault", [this](const httplib::Request& req, httplib::Response& res,
                                    const httplib::ContentReader& reader) {
        ServeFaultControl(req, res, ReadBody(reader));
    });
    auto unknown = [this](const httplib::Request& req, httplib::Response& res) {
        const auto startedAt = std::chrono::steady_clock::now();
        res.status = 404;
        res.set_content(Message("no such path: " + req.path), JsonType);
        LogLine(req, "404", startedAt);
    };
    // Handlers are tried in the order they were registered, so these catch-alls must stay last or
    // they would hide the routes above.
    _server->Get(".*", unknown);
    _server->Post(".*", unknown);
}

DevBackendServer::~DevBackendServer() = default;

int DevBackendServer::Bind(int port) {
    // Port 0 lets the system choose, and the chosen port is returned so the caller can learn it.
    if (port == 0) return _server->bind_to_any_port("127.0.0.1");
    return _server->bind_to_port("127.0.0.1", port) ? port : -1;
}

void DevBackendServer::Listen() {
    _server->listen_after_bind();
    // Set however listening ended, so a Stop that waits for the listener to run does not spin
    // forever when it has already finished or failed.
    _listenEnded = true;
}

// Returns only once Listen has been entered or has ended, so it must not be called when Listen
// will never run.
void DevBackendServer::Stop() {
    {
        std::lock_guard lock(_mutex);
        // Changed under the mutex so that a worker between its check and its sleep cannot miss the
        // wake-up. Delays are woken before the listener is stopped, because Listen returns only
        // after its workers finish. The flag is never cleared: later delays end at once.
        _stopped = true;
    }
    _stopping.notify_all();
    // stop() is ignored until the listener runs.
    while (!_server->is_running() && !_listenEnded)
        std::this_thread::yield();
    _server->stop();
}

bool DevBackendServer::Wait(double seconds) {
    std::unique_lock lock(_mutex);
    // wait_for returns the predicate's value, true when stopped, so it is negated: a wait that ran
    // its full time gives true.
    return !_stopping.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _stopped; });
}

void DevBackendServer::Serve(const Route& route, const httplib::Request& req, httplib::Response& res,
                             const std::string& body) {
    const auto startedAt = std::chrono::steady_clock::now();
    // Read once, so a change through /_fault during this request affects only later ones.
    const FaultMode fault = IsFaultable(route.name) ? _faults.Get(route.name) : FaultMode::None;
    // Refuse and Http500 return before the protocol is asked, so such a request has no effect
    // there and only shows in the log.
    if (fault == FaultMode::Refuse) {
        ShutDownConnection(req.local_port, req.remote_port);
        LogLine(req, "closed", startedAt, fault);
        return;
    }
    if (fault == FaultMode::Http500) {
        res.status = 500;
        res.set_content("Internal Server Error", "text/plain");
        LogLine(req, "500", startedAt, fault);
        return;
    }
    // After a full wait the request goes on as usual, and FaultedBody leaves a delayed answer
    // unchanged. When the server stops meanwhile, the connection is ended without an answer.
    if (fault == FaultMode::Delay && !Wait(_delaySeconds)) {
        ShutDownConnection(req.local_port, req.remote_port);
        LogLine(req, "closed", startedAt, fault);
        return;
    }
    const FormFields fields = DecodeForm(route.fieldsInQuery ? QueryOf(req.target) : body);
    const Answer answer = _protocol.Handle(route.name, req.path, fields, BaseUrl(req));
    res.status = answer.status;
    // The protocol has already handled the request when its body is spoiled, and the status stays
    // the real one. The client can thus fail to read an answer to a request that took effect.
    res.set_content(FaultedBody(fault, answer.body), JsonType);
    LogLine(req, std::to_string(answer.status), startedAt, fault);
}

void DevBackendServer::ServeVideo(const httplib::Request& req, httplib::Response& res) {
    const auto startedAt = std::chrono::steady_clock::now();
    try {
        // Only a video the settings name is served: the requested name never becomes a path by itself.
        const DevSettings settings = LoadSettings(_settingsFile);
        // The settings are loaded anew for each video request, so edits to the file count without
        // a restart. The pointer leads into that local copy and is valid only inside this block.
        const Promotion* promotion = settings.FindByVideo(req.matches[1].str());
        if (!promotion) {
            res.status = 404;
            res.set_content(Message("no promotion has the video " + req.matches[1].str()), JsonType);
        } else {
            res.status = 200;
            res.set_content(ReadFile(promotion->videoPath), "video/mp4");
        }
    } catch (const SettingsError& error) {
        res.status = 500;
        res.set_content(Message(error.what()), JsonType);
    }
    LogLine(req, std::to_string(res.status), startedAt);
}

// A GET only lists the active faults. A POST sets one first and then gives the same list, so
// posting path=click&mode=delay to an empty table answers {"click":"delay"}; mode none clears the
// path again.
void DevBackendServer::ServeFaultControl(const httplib::Request& req, httplib::Response& res,
                                         const std::string& body) {
    const auto startedAt = std::chrono::steady_clock::now();
    if (req.method == "POST") {
        const FormFields fields = DecodeForm(body);
        std::string problem =
            CheckedForm::Check(fields, {{"path", FieldKind::Text, true}, {"mode", FieldKind::Text, true}});
        const CheckedForm checked(fields);
        // The values are read only when the form check found no problem, since dereferencing an
        // absent field would be undefined.
        if (problem.empty()) problem = CheckFault(*checked.Text("path"), *checked.Text("mode"));
        if (!problem.empty()) {
            res.status = 400;
            res.set_content(Message(problem), JsonType);
            LogLine(req, "400", startedAt);
            return;
        }
        // CheckFault has accepted the mode by now, so parsing it again is sure to give a value.
        _faults.Set(*checked.Text("path"), *ParseFaultMode(*checked.Text("mode")));
    }
    res.status = 200;
    res.set_content(Engine::Json(_faults.Active()).dump(), JsonType);
    LogLine(req, "200", startedAt);
}

void DevBackendServer::LogLine(const httplib::Request& req, const std::string& status,
                               std::chrono::steady_clock::time_point startedAt, FaultMode fault) {
    // The steady clock keeps the duration right when the system time is changed.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startedAt).count();
    char time[32];
    std::snprintf(time, sizeof time, "%.1f ms", ms);
    // A line reads like "POST /tracker/watchAd 500 0.3 ms (fault http500)". The path is logged
    // without its query.
    std::string line = req.method + " " + req.path + " " + status + " " + time;
    if (fault != FaultMode::None) line += std::string(" (fault ") + FaultModeName(fault) + ")";
    _log.Write(line);
}

} // namespace DevBackend
