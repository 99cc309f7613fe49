/*
 * Holds the state of one HTTP request and passes the transfer itself to HttpClient, which fills in
 * the answer and calls Finish. A result other than InProgress means done, and that blocks a second
 * send or abort. The request keeps only a weak link to its operation, because the operation owns
 * the request.
 */
#include "platform/net/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Debug.h"
#include "platform/net/HttpClient.h"

namespace Engine {
namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url), {}));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WWWForm& form) {
    return std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url), form.data()));
}

WebRequest::WebRequest(std::string method, std::string url, std::string body)
    : _method(std::move(method)), _url(std::move(url)), _requestBody(std::move(body)) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
    if (_sent || isDone()) {
        Debug::LogWarning("WebRequest: " + _url + " was sent or aborted already");
        // Fails when the request was aborted before it was sent, or when its operation is already
        // gone.
        if (auto existing = _operation.lock()) return existing;
        return std::make_shared<WebRequestAsyncOperation>(shared_from_this());
    }
    auto operation = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
    // Recorded before Start, which may finish the request before it returns.
    _sent = true;
    _operation = operation;
    HttpClient::Start(operation);
    return operation;
}

void WebRequest::Abort() {
    if (isDone()) return;
    HttpClient::Cancel(*this);
    Finish(Result::ConnectionError, "Request aborted");
}

void WebRequest::Dispose() {
    // Must come first: a running transfer still reads _requestBody. It also leaves an unsent
    // request done, so it can no longer be sent.
    Abort();
    // Swapping with an empty temporary gives the memory back, which clear() need not do.
    std::string().swap(_body);
    std::vector<Header>().swap(_responseHeaders);
    std::string().swap(_requestBody);
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (const Header& header : _responseHeaders)
        if (SameNameIgnoringCase(header.first, name)) return header.second;
    return {};
}

float WebRequest::downloadProgress() const {
    if (isDone()) return 1.0f;
    // Covers both an unknown size (-1) and an announced size of 0, which would divide by zero.
    if (_announcedBytes <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(_body.size()) / static_cast<float>(_announcedBytes));
}

void WebRequest::Finish(Result result, std::string error) {
    _result = result;
    _error = std::move(error);
}

} // namespace Engine
