#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/net/WWWForm.h"

namespace Engine {

class HttpClient;
class WebRequestAsyncOperation;

/// One HTTP GET or form POST. Create it with Get or Post, set timeout and maxResponseBytes, then
/// SendWebRequest; the transfer runs inside the frame loop (Loop::PreUpdate) and never blocks a frame.
/// Redirects are followed (http and https only); TLS certificates and host names are verified.
/// Main thread only.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result {
        InProgress,
        Success,
        /// No answer: refused, unresolved, TLS failure, time-out, aborted, or the answer broke off.
        ConnectionError,
        /// The server answered with a status of 400 or more; the body is kept.
        ProtocolError,
        /// The answer could not be kept: its body was larger than maxResponseBytes.
        DataProcessingError,
    };
    using Header = std::pair<std::string, std::string>;

    static constexpr std::size_t DefaultMaxResponseBytes = 4 * 1024 * 1024;
    /// A request nobody gave a time-out still ends: a silent server or a trickling answer cannot
    /// keep it in progress for ever.
    static constexpr double DefaultTimeoutSeconds = 30;

    static std::shared_ptr<WebRequest> Get(std::string url);
    /// A POST of the form's URL-encoded fields, sent with a Content-Length (never chunked) and
    /// without asking for a 100-continue handshake.
    static std::shared_ptr<WebRequest> Post(std::string url, const WWWForm& form);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    /// Real seconds the whole transfer may take (at most a day); 0 means no limit. Read when the
    /// request is sent.
    double timeout = DefaultTimeoutSeconds;
    /// A body larger than this ends the transfer with DataProcessingError. Read when the request is sent.
    std::size_t maxResponseBytes = DefaultMaxResponseBytes;

    /// Starts the transfer. The operation's completed event is raised once, inside a later frame,
    /// unless the engine shuts down first. Sending again, or after Abort or Dispose, logs a warning,
    /// starts nothing and returns an operation on the same request.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
    /// Stops a running transfer: the request is done at once with ConnectionError "Request aborted";
    /// completed follows in the next frame. Does nothing once done.
    void Abort();
    /// Aborts a running transfer and frees the answer; the request cannot be sent afterwards.
    void Dispose();

    const std::string& url() const { return _url; }
    const std::string& method() const { return _method; }
    bool isDone() const { return _result != Result::InProgress; }
    Result result() const { return _result; }
    /// The last HTTP status received; 0 when no answer came.
    long responseCode() const { return _responseCode; }
    /// Empty on success; the status line ("HTTP/1.1 503 Service Unavailable") on ProtocolError;
    /// the transfer's own text otherwise.
    const std::string& error() const { return _error; }
    /// The body received so far (all of it once done), as text and as bytes.
    const std::string& text() const { return _body; }
    std::span<const std::uint8_t> data() const {
        return {reinterpret_cast<const std::uint8_t*>(_body.data()), _body.size()};
    }
    /// The first value of the final answer's header with this name, compared case-insensitively;
    /// empty when absent.
    std::string GetResponseHeader(std::string_view name) const;
    /// The final answer's headers in the order received.
    const std::vector<Header>& GetResponseHeaders() const { return _responseHeaders; }
    std::size_t downloadedBytes() const { return _body.size(); }
    /// 0 to 1: received over announced body size; 0 while the size is unknown; 1 once done.
    float downloadProgress() const;

private:
    friend class HttpClient;

    WebRequest(std::string method, std::string url, std::string body);
    void Finish(Result result, std::string error);

    std::string _method;
    std::string _url;
    std::string _requestBody;
    bool _sent = false;
    std::weak_ptr<WebRequestAsyncOperation> _operation;

    Result _result = Result::InProgress;
    long _responseCode = 0;
    std::string _error;
    std::string _body;
    std::vector<Header> _responseHeaders;
    std::int64_t _announcedBytes = -1;
};

/// What SendWebRequest returns: a routine can co_yield it; other callers subscribe to completed.
class WebRequestAsyncOperation final : public AsyncOperation {
public:
    explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request) : _request(std::move(request)) {}

    bool isDone() const override { return _request->isDone(); }
    float progress() const override { return _request->downloadProgress(); }
    WebRequest& webRequest() const { return *_request; }

    /// Raised once on the main thread, in Loop::PreUpdate of the frame that saw the request finish.
    Event<WebRequestAsyncOperation&> completed;

private:
    std::shared_ptr<WebRequest> _request;
};

} // namespace Engine
