/*
 * Serves scripted HTTP answers over a real socket, broken responses included. Start binds a port
 * and runs the accept loop on its own thread, and the library's workers call Handle. Handle
 * records the request and copies the script for its path under the mutex, then waits out any
 * delay; WriteAnswer turns the result into a response or a deliberate fault. Scripts and recorded
 * requests live in this object rather than in the library's server, so they outlast Stop and a
 * later Start.
 */
#include "support/TestHttpServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace TestSupport {
namespace {

// This form of std::equal also compares lengths, so "Content" does not match "Content-Type". The
// unsigned char casts keep std::tolower defined for bytes above 127.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Decoded on its own (not with the client's code) so the tests check the client's encoding.
std::string DecodeFormText(std::string_view text) {
    // "a%20b+c" becomes "a b c". A percent sign without two hex digits after it is kept, so "100%"
    // stays "100%" and std::stoi only ever gets valid digits.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Pairs are split before decoding, so an encoded "%26" or "%3D" stays inside its field.
// "a=1&b&c=x+y" gives (a, 1), (b, empty) and (c, "x y"); an empty pair, as between two ampersands,
// still adds a field with empty name and value.
std::vector<std::pair<std::string, std::string>> DecodeForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    while (!body.empty()) {
        std::string_view pair = body.substr(0, body.find('&'));
        body.remove_prefix(std::min(body.size(), pair.size() + 1));
        std::size_t equals = pair.find('=');
        std::string_view value = equals == std::string_view::npos ? "" : pair.substr(equals + 1);
        fields.emplace_back(DecodeFormText(pair.substr(0, equals)), DecodeFormText(value));
    }
    return fields;
}

ReceivedRequest Record(const httplib::Request& req, std::string body) {
    ReceivedRequest out{req.method, req.path, req.target, {}, std::move(body), {}};
    for (const auto& [name, value] : req.headers)
        out.headers.emplace_back(name, value);
    if (out.Header("Content-Type").starts_with("application/x-www-form-urlencoded"))
        out.form = DecodeForm(out.body);
    return out;
}

void WriteAnswer(const HttpAnswer& answer, httplib::Response& res) {
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        res.set_header(name, value);
    // The content providers run after this function has returned, when the answer may be gone, so
    // those that send the body capture their own copy.
    const std::string body = answer.body;
    switch (answer.fault) {
    case HttpFault::None:
        if (!answer.chunked) {
            res.set_content(body, answer.contentType);
            return;
        }
        res.set_chunked_content_provider(answer.contentType, [body](std::size_t, httplib::DataSink& sink) {
            if (!body.empty()) sink.write(body.data(), body.size());
            sink.done();
            return true;
        });
        return;
    case HttpFault::CloseMidBody:
        res.set_content_provider(body.size(), answer.contentType,
                                 [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                     sink.write(body.data(), body.size() / 2);
                                     // Returning false aborts the response with the announced
                                     // length unmet: a 9-byte body sends 4 bytes before the
                                     // connection closes.
                                     return false;
                                 });
        return;
    case HttpFault::MalformedBody:
        // The provider without a length writes its bytes unframed, so this header promises chunks
        // that never come.
        res.set_header("Transfer-Encoding", "chunked");
        res.set_content_provider(answer.contentType, [](std::size_t, httplib::DataSink& sink) {
            static const std::string notChunks = "this is not a chunk size\r\n";
            sink.write(notChunks.data(), notChunks.size());
            sink.done();
            return true;
        });
        return;
    }
}

// A fresh P-256 key and a one-day certificate for 127.0.0.1 signed by itself.
std::pair<X509*, EVP_PKEY*> MakeSelfSignedCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // X.509 versions count from zero, so 2 means version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 60 * 60);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // An issuer equal to the subject, signed with its own key, makes the certificate self-signed.
    // Signing comes last because it covers the fields set before it.
    X509_set_issuer_name(cert, name);
    X509_set_pubkey(cert, key);
    X509_sign(cert, key, EVP_sha256());
    return {cert, key};
}

} // namespace

bool ReceivedRequest::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return SameNameIgnoringCase(header.first, name); });
}

std::string ReceivedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameNameIgnoringCase(key, name)) return value;
    return {};
}

TestHttpServer::TestHttpServer() = default;

TestHttpServer::~TestHttpServer() {
    Stop();
}

bool TestHttpServer::Start(Transport transport) {
    if (_server) return false;
    _transport = transport;
    if (transport == Transport::HttpsSelfSigned) {
        auto [cert, key] = MakeSelfSignedCertificate();
        _server = std::make_unique<httplib::SSLServer>(cert, key);
        // The server's TLS context holds its own references, so ours can be released here.
        X509_free(cert);
        EVP_PKEY_free(key);
    } else {
        _server = std::make_unique<httplib::Server>();
    }
    // A delayed answer keeps its worker waiting, so sixteen threads let other requests proceed
    // meanwhile.
    _server->new_task_queue = [] { return new httplib::ThreadPool(16); };
    // One request per connection: an idle kept-alive connection would hold a worker thread.
    _server->set_keep_alive_max_count(1);

    auto plain = [this](const httplib::Request& req, httplib::Response& res) {
        HttpAnswer answer;
        Handle(Record(req, req.body), answer);
        WriteAnswer(answer, res);
    };
    // Reading the body ourselves keeps it whole: the library's own form parsing refuses large forms.
    auto withBody = [this](const httplib::Request& req, httplib::Response& res,
                           const httplib::ContentReader& reader) {
        std::string body;
        reader([&](const char* data, std::size_t length) {
            body.append(data, length);
            return true;
        });
        HttpAnswer answer;
        Handle(Record(req, std::move(body)), answer);
        WriteAnswer(answer, res);
    };
    _server->Get(".*", plain);
    _server->Options(".*", plain);
    _server->Post(".*", withBody);
    _server->Put(".*", withBody);
    _server->Patch(".*", withBody);
    _server->Delete(".*", withBody);

    int listenSocket = -1;
    // bind_to_any_port returns only the port, so this callback picks up the socket. It writes to a
    // local variable and is therefore replaced before Start returns.
    _server->set_socket_options([&listenSocket](socket_t sock) {
        httplib::default_socket_options(sock);
        listenSocket = sock;
    });
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        _server.reset();
        return false;
    }
    // The library listens with a backlog of 5: a burst of connections would overflow it and wait for
    // TCP's one-second retry. Listening again on the bound socket raises the backlog.
    ::listen(listenSocket, SOMAXCONN);
    _server->set_socket_options(httplib::default_socket_options);
    _stopped = false;
    _listenEnded = false;
    _thread = std::thread([this] {
        _server->listen_after_bind();
        _listenEnded = true;
    });
    // stop() is ignored until the server runs, so Stop() could otherwise miss it.
    while (!_server->is_running() && !_listenEnded)
        std::this_thread::yield();
    return !_listenEnded;
}

void TestHttpServer::Stop() {
    if (!_server) return;
    {
        // Setting the flag under the mutex means a worker in WaitOrStop either sees it or is
        // already waiting for the notification. Waking the workers first keeps a long scripted
        // delay from holding up the join.
        std::lock_guard lock(_mutex);
        _stopped = true;
    }
    _stopping.notify_all();
    _server->stop();
    // The thread uses _server, so it must end before the server is destroyed.
    if (_thread.joinable()) _thread.join();
    _server.reset();
}

std::string TestHttpServer::baseUrl() const {
    const char* scheme = _transport == Transport::HttpsSelfSigned ? "https" : "http";
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(_port);
}

void TestHttpServer::Script(const std::string& path, HttpAnswer answer) {
    std::lock_guard lock(_mutex);
    _scripts[path] = std::move(answer);
}

std::vector<ReceivedRequest> TestHttpServer::requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::size_t TestHttpServer::requestCount() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
}

void TestHttpServer::Handle(const ReceivedRequest& request, HttpAnswer& outAnswer) {
    {
        std::lock_guard lock(_mutex);
        _requests.push_back(request);
        auto script = _scripts.find(request.path);
        if (script != _scripts.end()) {
            outAnswer = script->second;
        } else {
            outAnswer.status = 404;
            outAnswer.body = "Not Found";
        }
    }
    // Called with the lock released, because WaitOrStop takes the same non-recursive mutex.
    if (outAnswer.delay > 0) WaitOrStop(outAnswer.delay);
}

void TestHttpServer::WaitOrStop(double seconds) {
    std::unique_lock lock(_mutex);
    // The predicate ignores spurious wakeups and returns at once when the server has already
    // stopped.
    _stopping.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _stopped; });
}

} // namespace TestSupport
