/*
 * Drives WebRequest end to end against a local scripted HTTP server. A test scripts answers by
 * path, sends a request and steps engine frames until it is done, then checks the result on the
 * client and what the server received. Two clocks are at work: the network runs in real time,
 * while completion reaches the game code inside an engine frame, so the waiting helpers alternate
 * frames with short sleeps. The remaining tests cover the life of a request: abort, dispose and
 * engine shutdown.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebRequest.h"
#include "support/EngineTest.h"
#include "support/TestHttpServer.h"

using namespace Engine;
using TestSupport::HttpAnswer;
using TestSupport::HttpFault;
using TestSupport::TestHttpServer;
using Fields = std::vector<std::pair<std::string, std::string>>;
using SteadyClock = std::chrono::steady_clock;

namespace {

class WebRequestTest : public TestSupport::EngineTest {
protected:
    // The engine comes up first, then the server, and only then the scripts that the tests rely
    // on. A server that fails to start ends the test here.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.Start());
        // Answers 201 instead of the usual 200, so a client that merely assumed 200 would be
        // noticed.
        server.Script("/hello", {.status = 201, .body = "hi there", .headers = {{"X-Custom", "abc"}}});
        // The two-second delay outlasts the time-out test's 0.5 s and leaves the abort and
        // shutdown tests a request that is still running.
        server.Script("/slow", {.body = "late", .delay = 2.0});
    }

    std::string Url(const std::string& path) const { return server.baseUrl() + path; }

    /// Runs frames while the network works in real time, until the request is done or the real-time
    /// deadline passes.
    bool RunUntilDone(const WebRequest& request, double realSeconds = 5) {
        auto deadline = SteadyClock::now() + std::chrono::duration<double>(realSeconds);
        while (!request.isDone() && SteadyClock::now() < deadline) {
            // Sleeping alone would not do: the finish is delivered while a frame runs.
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // False after the deadline, so the ASSERT_TRUE around the calls stops a test before it
        // reads an unfinished answer.
        return request.isDone();
    }

    /// Runs frames until the server has received this many requests (bounded by real time).
    bool RunUntilReceived(std::size_t count, double realSeconds = 5) {
        // Meant for tests that interrupt a request: once the server has counted it, the transfer
        // is known to be under way and not merely queued.
        auto deadline = SteadyClock::now() + std::chrono::duration<double>(realSeconds);
        while (server.requestCount() < count && SteadyClock::now() < deadline) {
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return server.requestCount() >= count;
    }

    TestHttpServer server;
};

TEST_F(WebRequestTest, PostSendsTheFormFieldForFieldUrlEncodedWithAContentLengthAndNoExpect) {
    struct Case {
        const char* name;
        Fields fields;
        std::string body;
    };
    const std::string blob(2 * 1024 * 1024, 'x');
    // A space becomes %20, not a plus sign, and a real plus becomes %2B. Letters outside ASCII are
    // escaped byte by byte, so the two UTF-8 bytes of one letter give two escapes, while ~ stays
    // as it is. The repeated name must arrive twice and in order, which is why the fields are a
    // list of pairs and not a map.
    const std::vector<Case> cases = {
        {"special characters and repeats",
         {{"playerId", "42"},
          {"name", "Ann & Bob = 100%"},
          {"\xC3\xBCn\xC3\xAF", "a+b/c?d~"},
          {"empty", ""},
          {"name", "again"}},
         "playerId=42&name=Ann%20%26%20Bob%20%3D%20100%25&%C3%BCn%C3%AF=a%2Bb%2Fc%3Fd~&empty=&name=again"},
        {"large enough for curl to want 100-continue",
         {{"blob", blob}, {"after", "1"}},
         "blob=" + blob + "&after=1"},
        {"no fields", {}, ""},
    };
    server.Script("/form", {.body = "ok"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WWWForm form;
        for (const auto& [name, value] : c.fields)
            form.AddField(name, value);
        auto request = WebRequest::Post(Url("/form"), form);
        request->SendWebRequest();
        ASSERT_TRUE(RunUntilDone(*request));
        EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();

        // Each request is finished before the next one starts, so the last one received belongs to
        // this case.
        auto received = server.requests().back();
        EXPECT_EQ(received.method, "POST");
        EXPECT_EQ(received.path, "/form");
        EXPECT_EQ(received.body, c.body);
        // The body above checks the exact encoding; this checks that decoding it gives back the
        // original fields.
        EXPECT_EQ(received.form, c.fields);
        EXPECT_EQ(received.Header("Content-Type"), "application/x-www-form-urlencoded");
        // For the large case this is 5 + 2097152 + 8 = 2097165, and an empty form still has to
        // announce 0.
        EXPECT_EQ(received.Header("Content-Length"), std::to_string(c.body.size()));
        // libcurl adds this header by itself to large posts and then holds the body back while it
        // waits for the server's go-ahead.
        EXPECT_FALSE(received.HasHeader("Expect"));
        EXPECT_FALSE(received.HasHeader("Transfer-Encoding"));
    }
}

TEST_F(WebRequestTest, GetReturnsStatusBodyAndHeaders) {
    auto request = WebRequest::Get(Url("/hello"));
    request->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*request));

    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 201);
    EXPECT_EQ(request->text(), "hi there");
    EXPECT_EQ(std::string(request->data().begin(), request->data().end()), "hi there");
    // The server sends X-Custom; lookups ignore case, as HTTP header names do.
    EXPECT_EQ(request->GetResponseHeader("x-custom"), "abc");
    EXPECT_EQ(request->GetResponseHeader("CONTENT-TYPE"), "text/plain");
    // A missing header reads as an empty string, so it can't be told apart from a header sent
    // without a value.
    EXPECT_EQ(request->GetResponseHeader("X-Missing"), "");
    auto received = server.requests().back();
    EXPECT_EQ(received.method, "GET");
    EXPECT_EQ(received.body, "");
}

TEST_F(WebRequestTest, RedirectsAreFollowedAndOnlyTheFinalAnswersHeadersCount) {
    // The redirect has a body and a header of its own, and neither may show up in the final
    // answer.
    server.Script("/old", {.status = 302, .body = "moved", .headers = {{"Location", "/hello"}}});
    auto request = WebRequest::Get(Url("/old"));
    request->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*request));

    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->responseCode(), 201);
    EXPECT_EQ(request->text(), "hi there");
    // Headers arrive for each hop, so those of the 302 have to be dropped when the next answer
    // begins.
    EXPECT_EQ(request->GetResponseHeader("Location"), "");
}

TEST_F(WebRequestTest, StatusOf400OrMoreIsAProtocolErrorWithTheStatusLineAndTheBodyKept) {
    struct Case {
        int status;
        const char* error;
    };
    for (Case c : {Case{400, "HTTP/1.1 400 Bad Request"}, Case{404, "HTTP/1.1 404 Not Found"},
                   Case{503, "HTTP/1.1 503 Service Unavailable"}}) {
        SCOPED_TRACE(c.status);
        // Scripts the same path again for each status; the newest script is the one expected to
        // answer.
        server.Script("/fail", {.status = c.status, .body = "{\"reason\":\"down\"}"});
        auto request = WebRequest::Get(Url("/fail"));
        request->SendWebRequest();
        ASSERT_TRUE(RunUntilDone(*request));

        EXPECT_EQ(request->result(), WebRequest::Result::ProtocolError);
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->error(), c.error);
        // The body stays readable after a protocol error, so a caller can still get the server's
        // reason.
        EXPECT_EQ(request->text(), "{\"reason\":\"down\"}");
    }
}

TEST_F(WebRequestTest, ServerSlowerThanTheTimeOutGivesATimeOutErrorAtTheTimeOut) {
    auto request = WebRequest::Get(Url("/slow"));
    EXPECT_GT(request->timeout, 0) << "a request nobody gave a time-out must not wait for ever";
    // The time-out is set before sending. At 0.5 s it ends well ahead of the server's answer at 2
    // s.
    request->timeout = 0.5;
    auto started = SteadyClock::now();
    request->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*request));
    double elapsed = std::chrono::duration<double>(SteadyClock::now() - started).count();

    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    // The lower bound leaves a little slack for timer granularity. The upper one is below the
    // server's two seconds, so a request that simply waited for the late answer would fail here.
    EXPECT_GE(elapsed, 0.45);
    EXPECT_LT(elapsed, 1.5);
}

TEST_F(WebRequestTest, BrokenConnectionsAndAnswersAreConnectionErrors) {
    // Starting and stopping a server yields a port that was just free, so connecting to it should
    // be refused. The address is read while the server still runs.
    TestHttpServer closed;
    ASSERT_TRUE(closed.Start());
    const std::string refusedUrl = closed.baseUrl() + "/hello";
    closed.Stop();
    server.Script("/cut", {.body = std::string(10000, 'c'), .fault = HttpFault::CloseMidBody});
    server.Script("/garbled", {.body = "x", .fault = HttpFault::MalformedBody});

    struct Case {
        std::string url;
        const char* errorPart;
    };
    // Only a telling part of each message is compared, so the test doesn't depend on the full
    // wording.
    const std::vector<Case> cases = {
        {refusedUrl, "connect"},
        {Url("/cut"), "transfer closed"},
        {Url("/garbled"), "chunk"},
        {"ftp://127.0.0.1/x", "not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        request->SendWebRequest();
        ASSERT_TRUE(RunUntilDone(*request));
        EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
    }
}

TEST_F(WebRequestTest, BodyLargerThanTheLimitIsCutOffWithADataProcessingError) {
    struct Case {
        const char* name;
        std::size_t bodySize;
        bool chunked;
        WebRequest::Result result;
    };
    // The limit is inclusive: 1000 bytes pass and 1001 fail. A plain answer announces its length
    // up front, while a chunked one has no Content-Length, so its excess shows only by counting
    // the bytes as they arrive.
    const std::vector<Case> cases = {
        {"exactly the limit", 1000, false, WebRequest::Result::Success},
        {"announced larger", 5000, false, WebRequest::Result::DataProcessingError},
        {"streamed larger", 1001, true, WebRequest::Result::DataProcessingError},
        {"streamed much larger", 200000, true, WebRequest::Result::DataProcessingError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Script("/big", {.body = std::string(c.bodySize, 'b'), .chunked = c.chunked});
        auto request = WebRequest::Get(Url("/big"));
        request->maxResponseBytes = 1000;
        request->SendWebRequest();
        ASSERT_TRUE(RunUntilDone(*request));

        EXPECT_EQ(request->result(), c.result) << request->error();
        // Holds for the 200000-byte answer as well: what exceeds the limit is not counted as
        // downloaded.
        EXPECT_LE(request->downloadedBytes(), 1000u);
        if (c.result == WebRequest::Result::DataProcessingError) {
            EXPECT_EQ(request->error(), "Response body is larger than the limit of 1000 bytes");
        }
    }
}

TEST_F(WebRequestTest, ConcurrentRequestsEachGetTheirOwnAnswer) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    // Item i has 1000 * i bytes of its own letter: item 0 is empty and item 3 is 3000 times 'd'. A
    // mix-up between transfers would show in the length or the letter. All ten are sent before the
    // first wait.
    for (int i = 0; i < 10; ++i) {
        std::string path = "/item" + std::to_string(i);
        server.Script(path,
                      {.body = std::string(static_cast<std::size_t>(1000 * i), static_cast<char>('a' + i))});
        requests.push_back(WebRequest::Get(Url(path)));
        requests.back()->SendWebRequest();
    }
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(RunUntilDone(*requests[static_cast<std::size_t>(i)]));
        EXPECT_EQ(requests[static_cast<std::size_t>(i)]->text(),
                  std::string(static_cast<std::size_t>(1000 * i), static_cast<char>('a' + i)));
    }
}

// One list for the handler, the behaviour and the routine, so their order relative to each other
// can be compared. It outlives a test and must be cleared before use.
std::vector<std::string> events;

class UpdateRecorder : public Behaviour {
public:
    void Update() override { events.push_back("Update " + std::to_string(Time::frameCount)); }
};

// Takes the shared pointer by value: the copy lives in the coroutine frame and keeps the operation
// alive while the routine is suspended. A reference could dangle by the time it resumes.
Routine WaitFor(std::shared_ptr<WebRequestAsyncOperation> operation) {
    co_yield operation;
    events.push_back("routine resumed " + std::to_string(Time::frameCount) + " " +
                     (operation->webRequest().text()));
}

TEST_F(WebRequestTest, CompletionArrivesOnTheMainThreadBeforeUpdateOfAFrameAndResumesWaitingRoutines) {
    events.clear();
    auto* recorder = GameObject::Create("recorder")->AddComponent<UpdateRecorder>();
    auto request = WebRequest::Get(Url("/hello"));
    auto operation = request->SendWebRequest();
    std::thread::id handlerThread;
    int raised = 0;
    operation->completed.Add([&](WebRequestAsyncOperation& op) {
        ++raised;
        handlerThread = std::this_thread::get_id();
        events.push_back("completed " + std::to_string(Time::frameCount) + " " + op.webRequest().text());
    });
    recorder->StartCoroutine(WaitFor(operation));

    ASSERT_TRUE(RunUntilDone(*request));
    // RunUntilDone stops after the frame in which the request finished, so this is the number of
    // that frame.
    const std::string frame = std::to_string(Time::frameCount);
    StepFrames(3);

    EXPECT_EQ(raised, 1);
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    // How many frames pass before the answer depends on the network, so only the end is compared:
    // three entries from the finishing frame and one Update for each of the three frames after it.
    std::vector<std::string> tail(events.end() - 6, events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"completed " + frame + " hi there", "Update " + frame,
                                              "routine resumed " + frame + " hi there",
                                              "Update " + std::to_string(Time::frameCount - 2),
                                              "Update " + std::to_string(Time::frameCount - 1),
                                              "Update " + std::to_string(Time::frameCount)}));
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnceAndCompletedFollowsInTheNextFrame) {
    auto request = WebRequest::Get(Url("/slow"));
    auto operation = request->SendWebRequest();
    int raised = 0;
    operation->completed.Add([&](WebRequestAsyncOperation&) { ++raised; });
    // Without this wait, Abort might hit a request that never reached the server.
    ASSERT_TRUE(RunUntilReceived(1));

    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    // Abort changes the state at once but must not call handlers from within itself; they run in
    // the next frame.
    EXPECT_EQ(raised, 0);
    StepFrames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(HttpClient::activeCount(), 0u);
    // A second Abort on a finished request changes nothing: no further event, same error text.
    request->Abort();
    StepFrames(2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(WebRequestTest, DisposeFreesTheAnswerAndTheRequestCannotBeSentAgain) {
    auto request = WebRequest::Get(Url("/hello"));
    request->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*request));
    request->Dispose();
    EXPECT_EQ(request->text(), "");
    EXPECT_TRUE(request->GetResponseHeaders().empty());

    // Sending again still returns an operation, one that is already done, so code waiting on it
    // would not hang. The refusal shows in the console, and the server's count stays at one.
    auto again = request->SendWebRequest();
    EXPECT_TRUE(again->isDone());
    EXPECT_TRUE(console.Contains("was sent or aborted already"));
    StepFrames(5);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(WebRequestTest, EngineShutdownAbortsRunningRequestsAndTheNextEngineRunsNewOnes) {
    auto running = WebRequest::Get(Url("/slow"));
    auto operation = running->SendWebRequest();
    int raised = 0;
    operation->completed.Add([&](WebRequestAsyncOperation&) { ++raised; });
    ASSERT_TRUE(RunUntilReceived(1));

    Loop::Shutdown();
    EXPECT_EQ(running->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(HttpClient::activeCount(), 0u);

    // Loop::Create takes ownership of the clock, so a raw pointer is kept to advance it; it is
    // valid only as long as the loop holds that clock.
    auto clock = std::make_unique<ManualClock>();
    ManualClock* manual = clock.get();
    Loop& next = Loop::Create(std::move(clock));
    auto request = WebRequest::Get(Url("/hello"));
    request->SendWebRequest();
    auto deadline = SteadyClock::now() + std::chrono::seconds(5);
    // Does by hand what RunUntilDone does, because this loop and its clock were made here and not
    // by the fixture.
    while (!request->isDone() && SteadyClock::now() < deadline) {
        manual->Advance(frameDelta);
        next.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    // Shutdown drops the old request's event; it must not surface in the next engine's frames
    // either.
    EXPECT_EQ(raised, 0);
}

TEST_F(WebRequestTest, ServerCertificateIsVerified) {
    TestHttpServer tls;
    ASSERT_TRUE(tls.Start(TestHttpServer::Transport::HttpsSelfSigned));
    tls.Script("/hello", {.body = "secret"});
    auto request = WebRequest::Get(tls.baseUrl() + "/hello");
    request->SendWebRequest();
    ASSERT_TRUE(RunUntilDone(*request));

    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    EXPECT_EQ(request->text(), "");
    // The handshake fails before any HTTP is exchanged, so the server never sees a request.
    EXPECT_EQ(tls.requestCount(), 0u);
}

} // namespace
