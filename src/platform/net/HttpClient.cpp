/*
 * Runs HTTP requests on one curl multi handle that is stepped from the main loop, so no call here
 * waits for the network. Start wraps an operation in a Transfer and hands it to curl. Poll steps
 * curl, whose callbacks write headers and body straight into the request, then settles what has
 * finished and raises the completed events. A transfer that was cancelled or could not be
 * configured stays in the state's list too, so its event goes out by the same path as a success.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/net/WebRequest.h"

namespace Engine {
namespace {
// Longer time-outs are taken as this (a day), which keeps the millisecond count in range.
constexpr double MaxTimeoutSeconds = 24 * 60 * 60;
} // namespace

// Curl holds this object's address as private data, callback argument and error buffer, so it
// lives behind a unique_ptr and stays put when the vector grows. The shared operation keeps the
// request pointer valid after the caller has dropped both.
struct HttpClient::Transfer {
    std::shared_ptr<WebRequestAsyncOperation> operation;
    WebRequest* request = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::size_t limit = 0;
    bool overLimit = false;
    std::string statusLine;
    char error[CURL_ERROR_SIZE] = {};
};

struct HttpClient::State {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
};

HttpClient::HttpClient() : _state(std::make_unique<State>()) {
    // Static, so curl's global set-up runs once per process and later clients reuse its result.
    static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialized) Debug::LogError("WebRequest: curl_global_init failed");
    _state->multi = curl_multi_init();
}

// Each easy handle must leave the multi handle before that is cleaned up. Unfinished requests are
// marked as aborted without raising their events.
HttpClient::~HttpClient() {
    State& s = *_state;
    for (auto& transfer : s.transfers) {
        Detach(s, *transfer);
        if (!transfer->request->isDone())
            transfer->request->Finish(WebRequest::Result::ConnectionError, "Request aborted");
    }
    s.transfers.clear();
    if (s.multi) curl_multi_cleanup(s.multi);
}

HttpClient* HttpClient::Running() {
    if (!Loop::Exists() || Loop::Instance().isShuttingDown()) return nullptr;
    return Loop::Instance().http();
}

void HttpClient::Start(std::shared_ptr<WebRequestAsyncOperation> operation) {
    // Taken before the operation is moved away; the reference stays good because the transfer then
    // owns the operation.
    WebRequest& request = operation->webRequest();
    HttpClient* client = Running();
    if (!client) {
        Debug::LogError("WebRequest: no running engine for " + request.url());
        request.Finish(WebRequest::Result::ConnectionError, "No running engine");
        return;
    }
    State& s = *client->_state;
    auto transfer = std::make_unique<Transfer>();
    transfer->operation = std::move(operation);
    transfer->request = &request;
    // On failure the request is done at once, but the transfer still joins the list so that a
    // later Poll raises its event.
    if (!Configure(s, *transfer)) {
        Detach(s, *transfer);
        request.Finish(WebRequest::Result::ConnectionError, "Could not start the request");
    }
    s.transfers.push_back(std::move(transfer));
}

// Only the curl side is dropped here. The entry remains with a null easy handle, and the caller
// must finish the request, or Deliver would never pick it up.
void HttpClient::Cancel(const WebRequest& request) {
    HttpClient* client = Running();
    if (!client) return;
    State& s = *client->_state;
    for (auto& transfer : s.transfers)
        if (transfer->request == &request) Detach(s, *transfer);
}

// Aborted requests still count until Deliver takes them out; those being delivered no longer do,
// even while their handlers run.
std::size_t HttpClient::activeCount() {
    HttpClient* client = Running();
    return client ? client->_state->transfers.size() : 0;
}

bool HttpClient::Configure(State& s, Transfer& t) {
    const WebRequest& request = *t.request;
    t.easy = curl_easy_init();
    if (!t.easy || !s.multi) return false;
    CURL* easy = t.easy;
    t.limit = request.maxResponseBytes;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.error);
    curl_easy_setopt(easy, CURLOPT_URL, request.url().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpClient::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit));
    if (request.timeout > 0) {
        // Rounded up because curl reads 0 as no time-out: 0.0004 s becomes 1 ms, not 0. The cap
        // gives at most 86,400,000 ms, which fits a 32-bit long.
        const double milliseconds = std::ceil(std::min(request.timeout, MaxTimeoutSeconds) * 1000.0);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(milliseconds));
    }
    if (request.method() == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request._requestBody.size()));
        // Curl keeps this pointer and does not copy the bytes, so the request body must stay
        // unchanged until Detach.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request._requestBody.data());
        // An empty Expect header stops curl from asking for 100-continue on larger bodies.
        t.headers = curl_slist_append(t.headers, "Expect:");
        t.headers = curl_slist_append(t.headers, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    }
    if (curl_multi_add_handle(s.multi, easy) != CURLM_OK) return false;
    return true;
}

// May run repeatedly on one transfer, since both pointers are nulled. The header list goes last
// because the easy handle refers to it until its cleanup.
void HttpClient::Detach(State& s, Transfer& t) {
    if (t.easy) {
        if (s.multi) curl_multi_remove_handle(s.multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
}

void HttpClient::Poll() {
    State& s = *_state;
    if (s.transfers.empty()) return;
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(s.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copied out first: Complete removes and frees the easy handle, after which curl's message
        // is no longer valid.
        CURLcode code = message->data.result;
        void* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer) Complete(s, *static_cast<Transfer*>(transfer), code);
    }
    Deliver(s);
}

// Settles the request while the easy handle still exists, as the status is read from it, and
// releases the handle last. The event waits for Deliver.
void HttpClient::Complete(State& s, Transfer& t, int curlCode) {
    WebRequest& request = *t.request;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    request._responseCode = status;
    auto code = static_cast<CURLcode>(curlCode);
    // Tested before the general failure, because a body refused by OnBody also comes back as a
    // curl error and would otherwise be reported as a connection error.
    if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        request.Finish(WebRequest::Result::DataProcessingError,
                       "Response body is larger than the limit of " + std::to_string(t.limit) + " bytes");
    } else if (code != CURLE_OK) {
        request.Finish(WebRequest::Result::ConnectionError, t.error[0] ? t.error : curl_easy_strerror(code));
    } else if (status >= 400) {
        request.Finish(WebRequest::Result::ProtocolError,
                       t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine);
    } else {
        request.Finish(WebRequest::Result::Success, {});
    }
    Detach(s, t);
}

void HttpClient::Deliver(State& s) {
    // Stable, so events go out in the order the requests were sent and the running transfers keep
    // theirs.
    auto finished = std::stable_partition(s.transfers.begin(), s.transfers.end(),
                                          [](const auto& t) { return !t->request->isDone(); });
    if (finished == s.transfers.end()) return;
    // The finished transfers leave the shared list before any handler runs, since a handler that
    // sends a request would grow that vector during the loop.
    std::vector<std::unique_ptr<Transfer>> batch(std::make_move_iterator(finished),
                                                 std::make_move_iterator(s.transfers.end()));
    s.transfers.erase(finished, s.transfers.end());
    // Handlers may send new requests; they join s.transfers, not this batch.
    for (auto& transfer : batch)
        transfer->operation->completed.Raise(*transfer->operation);
}

std::size_t HttpClient::OnHeader(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto& t = *static_cast<Transfer*>(transfer);
    WebRequest& request = *t.request;
    const std::size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    // With a 301 followed by a 200, the 200's status line replaces the first one and the 301's
    // headers are dropped.
    if (line.starts_with("HTTP/")) {
        // A new answer (after a redirect or an interim 1xx): only the final one's headers count.
        t.statusLine = line;
        request._responseHeaders.clear();
        request._announcedBytes = -1;
    } else if (line.empty()) {
        // The blank line ends a header block, so the body size is known by now; it stays -1 when
        // the server gave none.
        curl_off_t announced = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        request._announcedBytes = announced;
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
            value.remove_suffix(1);
        request._responseHeaders.emplace_back(line.substr(0, colon), value);
    }
    // Any other count would make curl abort the transfer.
    return length;
}

std::size_t HttpClient::OnBody(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto& t = *static_cast<Transfer*>(transfer);
    std::string& body = t.request->_body;
    const std::size_t length = size * count;
    // The body never exceeds the limit, so the subtraction cannot wrap. With a limit of 100 and 90
    // bytes held, a block of 10 is added, while one of 11 is refused whole and ends the transfer.
    if (length > t.limit - body.size()) {
        t.overLimit = true;
        return CURL_WRITEFUNC_ERROR;
    }
    body.append(data, length);
    return length;
}

} // namespace Engine
