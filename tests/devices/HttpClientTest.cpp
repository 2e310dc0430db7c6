/*
 * Runs CurlHttpClient against a server on the loopback address and checks the answers to good,
 * failing, redirected and slow requests. Answers reach their callbacks through the MainQueue. The
 * fixture's fetch waits until the client is idle, while the tests about threads and shutting down
 * call the client directly and drain the queue themselves. The last test needs no server and only
 * looks at which addresses an opener lets through.
 */
#include "engine/core/MainQueue.h"
#include "tests/support/FakeNetwork.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Process.h"
#include "tests/support/Waiting.h"

#include <gmock/gmock.h>

#include <optional>

using namespace engine;
using namespace std::chrono_literals;
using test::LoopbackServer;

namespace {

// Members are destroyed in reverse order, so the client goes first, while the server and the queue
// still exist.
struct Http : testing::Test {
    MainQueue queue;
    LoopbackServer server;
    // Optional so that a test can end the client early and go on using the queue.
    std::optional<CurlHttpClient> client{std::in_place};

    // The callback writes to a local variable, so this must not return before the client is idle.
    // Without an answer the result stays as it was built.
    HttpResponse fetch(const std::string& url)
    {
        HttpResponse result;
        client->fetch({url, {"Content-Type: text/test"}}, [&](const HttpResponse& response) { result = response; });
        test::waitUntilIdle(*client);
        return result;
    }
};

TEST_F(Http, CarriesHeadersOutAndBytesBackThroughARedirect)
{
    // The length is given because the text holds a zero byte, at which a plain conversion would
    // stop after "a".
    const std::string bytes("a\0b", 3);
    server.reply("/old", {.status = 302, .location = "/new"});
    server.reply("/new", {bytes});

    const HttpResponse response = fetch(server.address() + "/old?7");
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.body, bytes);
    EXPECT_EQ(server.requests().at(0).target, "/old?7");
    EXPECT_EQ(server.requests().at(0).contentType, "text/test");
}

TEST_F(Http, FailuresAreAnsweredWithWhateverStatusThereWas)
{
    // One byte over the limit. The request fails, yet the status of 200 that came before the body
    // is still reported.
    server.reply("/huge", {std::string(CurlHttpClient::kLargestBody + 1, 'x')});
    server.reply("/circle", {.status = 302, .location = "/circle"});
    // The redirect leads out of the web to a local file. It must not be followed, so the 302
    // remains the last status.
    server.reply("/local", {.status = 302, .location = "file:///etc/passwd"});
    const std::pair<std::string, int> cases[] = {
        {server.address() + "/absent", 404},
        {server.address() + "/huge", 200},
        {server.address() + "/circle", 302},
        {server.address() + "/local", 302},
        {LoopbackServer::deadAddress(), 0},
        {"file:///etc/passwd", 0},
        {"", 0},
    };
    for (const auto& [url, status] : cases) {
        const HttpResponse response = fetch(url);
        EXPECT_FALSE(response.succeeded) << url;
        EXPECT_EQ(response.status, status) << url;
        // The password file on Unix systems has a line for root, so this text in a body would show
        // that a local file had been read.
        EXPECT_THAT(response.body, testing::Not(testing::HasSubstr("root:")));
    }
}

TEST_F(Http, AServerThatVouchesForItselfIsRefused)
{
    test::Sandbox sandbox;
    const std::string key = sandbox.folder.path() / "key.pem";
    const std::string certificate = sandbox.folder.path() / "certificate.pem";
    test::Process signing({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=127.0.0.1",
                           "-keyout", key, "-out", certificate});
    ASSERT_EQ(signing.wait(), 0) << signing.output();
    test::Process impostor(
        {"openssl", "s_server", "-www", "-accept", "127.0.0.1:0", "-key", key, "-cert", certificate});
    const std::string lead = "ACCEPT 127.0.0.1:";
    ASSERT_TRUE(impostor.waitForOutput(lead)) << impostor.output();
    const int port = std::stoi(impostor.output().substr(impostor.output().find(lead) + lead.size()));

    // Keeps a proxy named in the environment from stepping between the client and this server.
    setenv("no_proxy", "127.0.0.1", 1);
    EXPECT_FALSE(fetch(fmt::format("https://127.0.0.1:{}/", port)).succeeded);
    // The server's own output shows that the certificate was the reason. A failed fetch alone
    // could also mean that nothing was reached.
    EXPECT_TRUE(impostor.waitForOutput("unknown ca")) << impostor.output();
}

TEST_F(Http, ASilentServerTimesOut)
{
    server.reply("/silent", {.delay = LoopbackServer::kNever});
    client->timeouts.read = 100ms;
    EXPECT_FALSE(fetch(server.address() + "/silent").succeeded);
}

TEST_F(Http, AHangingRequestHoldsUpNeitherOthersNorTheShutDown)
{
    server.reply("/silent", {.delay = LoopbackServer::kNever});
    server.reply("/quick", {"here"});
    // With no read timeout to end it, the silent request is still open when the client is reset.
    client->timeouts.read = LoopbackServer::kNever;
    std::optional<std::thread::id> answeredOn;
    client->fetch({server.address() + "/silent"}, [](const HttpResponse&) { ADD_FAILURE(); });
    client->fetch({server.address() + "/quick"}, [&](const HttpResponse&) { answeredOn = std::this_thread::get_id(); });

    // The answer is noted only when the queue is drained, which happens on this thread, so the
    // callback must run here too.
    ASSERT_TRUE(test::eventually([&] { return queue.drain(), answeredOn.has_value(); }));
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    client.reset();
    // Runs whatever the ended client may have left in the queue. The silent request's callback
    // would then fail the test.
    queue.drain();
}

TEST_F(Http, AnAnswerThatIsQueuedWhenTheClientEndsIsDropped)
{
    std::atomic<bool> queued = false;
    queue.setWake([&] { queued = true; });
    client->fetch({server.address()}, [](const HttpResponse&) { ADD_FAILURE(); });
    // Waits without draining, so the answer is still in the queue when the client ends. The drain
    // after that must not run its callback.
    ASSERT_TRUE(test::eventually([&] { return queued.load(); }));
    client.reset();
    queue.drain();
}

TEST(UrlOpening, OnlyWebAndStoreAddressesAreLaunched)
{
    test::FakeUrlOpener opener;
    // Besides local paths and the empty text, the list has a bare option and a web address with an
    // option after a space. Both must be refused, as neither is a plain address.
    for (const char* url : {"https://a.test/x?y=1", "file:///bin/sh", "/bin/sh", "--help", "", "http://a.test/ --flag",
                            "market://details?id=a.b"})
        opener.open(url);
    EXPECT_THAT(opener.opened, testing::ElementsAre("https://a.test/x?y=1", "market://details?id=a.b"));
}

} // namespace
