/*
 * Runs the device clock check and the feed of tweets, ads and popup through HTTP, mostly with the
 * real client against a server on the loopback address. Requests finish later, so a test sets the
 * reply, starts the request and waits until the client is idle before it looks at results. The
 * last fixture swaps the network for a fake that answers with damaged bodies, and drains the main
 * queue instead of waiting.
 */
#include "engine/render/Image.h"
#include "services/DeviceTimeChecker.h"
#include "services/ZelkAdManager.h"
#include "state/Utils.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/FakeNetwork.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Mutator.h"

#include <set>

using namespace tamro;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using Result = DeviceTimeCheckerResult;
using Reply = test::LoopbackServer::Reply;
namespace fs = std::filesystem;

namespace {

// Answers are built from the clock's start, so a test that advances the clock changes how far off
// they are.
constexpr double kNow = test::ManualClock::kStart;

std::string timeAnswer(double secondsAhead)
{
    return fmt::format(R"({{"st": {}}})", kNow + secondsAhead);
}

// Saving needs a path, so the picture takes a detour through a folder of its own, which keeps it
// out of the folder whose files the tests compare.
std::string pictureBytes()
{
    const test::TemporaryFolder folder;
    EXPECT_TRUE(Image({3, 2}).save(folder.path() / "picture.png"));
    return readFile(folder.path() / "picture.png").value_or("");
}

std::set<std::string> fileNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

// The client is declared after the server and so is destroyed before it.
struct WebServer : test::ServicesFixture {
    test::LoopbackServer server;
    CurlHttpClient client;

    WebServer() { host.server = server.address(); }
};

struct ClockCheck : WebServer {
    std::vector<Result> results;

    void start()
    {
        DeviceTimeChecker::getInstance()->check([this](Result result) { results.push_back(result); });
    }
    // Hands over the results and leaves the list empty, so that each case counts only its own.
    std::vector<Result> finish()
    {
        test::waitUntilIdle(client);
        return std::exchange(results, {});
    }
};

TEST_F(ClockCheck, EveryAnswerGivesExactlyOneResult)
{
    // A difference below 300 seconds either way is OK, and 300 itself is NG. An object whose `st`
    // is absent or a text is NG too, while an answer that cannot be read, is no object, overflows
    // or has status 500 is Unknown. Text after the object does no harm.
    const std::pair<Reply, Result> cases[] = {
        {{timeAnswer(0)}, Result::OK},
        {{timeAnswer(299.5)}, Result::OK},
        {{timeAnswer(-299)}, Result::OK},
        {{timeAnswer(300)}, Result::NG},
        {{timeAnswer(-300)}, Result::NG},
        {{" \n" + timeAnswer(0) + " and more"}, Result::OK},
        {{fmt::format(R"({{"st": "{}"}})", kNow)}, Result::NG},
        {{"{}"}, Result::NG},
        {{""}, Result::Unknown},
        {{"<html>"}, Result::Unknown},
        {{R"({"st": 17)"}, Result::Unknown},
        {{R"({"st": 1e999})"}, Result::Unknown},
        {{fmt::format("{}", kNow)}, Result::Unknown},
        {{std::string(1'000'000, '[')}, Result::Unknown},
        {{timeAnswer(0), 500}, Result::Unknown},
    };
    for (const auto& [reply, result] : cases) {
        server.reply("/ntpjson/", reply);
        start();
        EXPECT_THAT(finish(), ElementsAre(result)) << reply.body.substr(0, 40);
    }
    EXPECT_EQ(server.requests().at(0).target, "/ntpjson/?1773144000");
    EXPECT_EQ(server.requests().at(0).contentType, "application/json; charset=utf-8");

    // Two checks are under way at once, and each must report its own failure.
    host.server = test::LoopbackServer::deadAddress();
    start();
    start();
    EXPECT_THAT(finish(), ElementsAre(Result::Unknown, Result::Unknown));
}

TEST_F(ClockCheck, ASlowAnswerIsComparedWithTheTimeOfItsArrival)
{
    // At the start 303 seconds ahead would be NG; four seconds later the difference is 299, which
    // is OK.
    server.reply("/ntpjson/", {.body = timeAnswer(303), .delay = 100ms});
    start();
    clock.advance(4);
    EXPECT_THAT(finish(), ElementsAre(Result::OK));
}

TEST_F(ClockCheck, AServerThatNeverAnswersIsGivenUpOn)
{
    // The reply is held back for good, so only a time limit can end this check.
    server.reply("/ntpjson/", {.body = timeAnswer(0), .delay = test::LoopbackServer::kNever});
    start();
    EXPECT_EQ(client.timeouts.connect, 5s);
    EXPECT_EQ(client.timeouts.read, 5s);
    EXPECT_THAT(finish(), ElementsAre(Result::Unknown));
}

// The odd entries are deliberate: the 5 and "no ad" are skipped, and the number for `iosurl` reads
// as empty. `receive` replaces SERVER, as the address is known only at run time.
constexpr std::string_view kFeed = R"({
    "tweets": ["hello", 5, "兔"],
    "popupimage": {"urlschemes": "pop://", "imageurl": "SERVER/popup.png", "version": 3.9, "ignore_version": "1.0"},
    "zelkad": [{"androidurl": "market://details?id=app.one&hl=en", "imageurl1": "SERVER/pictures/one.jpg"},
               "no ad",
               {"androidurl": "market://details?id=app.two", "iosurl": 2, "imageurl1": "SERVER/pictures/two.png"}]})";

struct Feed : WebServer {
    ZelkAdManager& feed = *ZelkAdManager::getInstance();

    Feed()
    {
        // All three paths give the same PNG bytes, even the one that ends in jpg.
        for (const char* path : {"/popup.png", "/pictures/one.jpg", "/pictures/two.png"})
            server.reply(path, {pictureBytes()});
    }

    // With more than one request, the later ones are sent before the delayed first answer is in,
    // so that they overlap.
    void receive(std::string_view answer, int requests = 1)
    {
        std::string body(answer);
        Utils::strReplace(body, "SERVER", server.address());
        server.reply("/tamro/info.php", {.body = body, .delay = 10ms});
        for (int request = 0; request < requests; ++request)
            feed.requestInfo();
        test::waitUntilIdle(client);
    }
};

TEST_F(Feed, IsReadAndItsPicturesAreDownloadedOnce)
{
    dataManager().setStartNum(7);
    receive(kFeed);
    EXPECT_THAT(feed.getTweets(), ElementsAre("hello", "兔"));
    ASSERT_EQ(feed.getAllZelkAd().size(), 2U);
    EXPECT_THAT(feed.getAllZelkAd()[0].imagePaths, ElementsAre(folder.path() / "one.jpg"));
    EXPECT_EQ(feed.getAllZelkAd()[1].iosUrl, "");
    EXPECT_EQ(Image::measure(feed.getZelkPopupImage().imagePath), (PixelSize{3, 2}));
    EXPECT_TRUE(feed.checkZelkAd());

    receive(kFeed);
    // The first round makes four requests, one for the feed and three for pictures; the second
    // adds only the feed's.
    ASSERT_EQ(server.requests().size(), 5U);
    EXPECT_EQ(server.requests().front().target, "/tamro/info.php?7");
    EXPECT_EQ(server.requests().back().target, "/tamro/info.php?8");
}

TEST_F(Feed, ThePopupIsDueAfterTheTutorialUntilItsVersionHasBeenShown)
{
    receive(kFeed);
    EXPECT_FALSE(feed.checkZelkPopupImage());
    finishTutorial();
    // A version given as text does not count: the popup keeps version 3, cut down from 3.9. Had
    // the 9 been taken, the popup would still be due once 3 has been shown.
    receive(R"({"popupimage": {"version": "9"}})");
    dataManager().setPopupImageVersion(2);
    EXPECT_TRUE(feed.checkZelkPopupImage());
    dataManager().setPopupImageVersion(3);
    EXPECT_FALSE(feed.checkZelkPopupImage());

    // This version is far beyond the range of an int, and the server has no such picture.
    receive(R"({"popupimage": {"version": 1e30, "imageurl": "SERVER/absent.png"}})");
    EXPECT_FALSE(feed.checkZelkPopupImage());
}

TEST_F(Feed, InstalledAppsAreFilteredOut)
{
    // The app's id is the `id` parameter of the store address alone, without the `&hl=en` that
    // follows it.
    host.answers["isInstalled app.one"] = true;
    receive(kFeed);
    EXPECT_EQ(feed.getNotInstallZelkAds().size(), 1U);
    EXPECT_EQ(feed.getNotInstallZelkAd().androidUrl, "market://details?id=app.two");

    host.answers["isInstalled app.two"] = true;
    // With every app installed, an ad with empty fields comes back.
    EXPECT_EQ(feed.getNotInstallZelkAd().androidUrl, "");
    feed.removeInstalled();
    EXPECT_FALSE(feed.checkZelkAd());
}

TEST_F(Feed, AFailedOrOddAnswerEmptiesTheListsAndKeepsThePopup)
{
    receive(kFeed, 2);
    // Overlapping answers add up, two ads from each, but each ad still has its picture only once.
    ASSERT_EQ(feed.getAllZelkAd().size(), 4U);
    EXPECT_EQ(feed.getAllZelkAd()[0].imagePaths.size(), 1U);

    for (const char* answer : {"<html>", "[1]", "null", R"({"tweets": {}, "zelkad": 1, "popupimage": []})"}) {
        receive(answer);
        EXPECT_THAT(feed.getTweets(), IsEmpty()) << answer;
        EXPECT_FALSE(feed.checkZelkAd()) << answer;
    }
    // Just one of the four answers trips an assertion; taking it from the log accounts for it.
    EXPECT_EQ(log.take("Assert failed"), 1U);
    host.server = test::LoopbackServer::deadAddress();
    receive(kFeed);
    EXPECT_THAT(feed.getTweets(), IsEmpty());
    EXPECT_EQ(feed.getZelkPopupImage().urlScheme, "pop://");
    EXPECT_TRUE(feed.getZelkPopupImage().present);
}

TEST_F(Feed, OnlyRealPicturesWithPlainNamesAreCached)
{
    // Called for its effect alone: files that the data manager makes when it is created must be
    // there before the names are noted.
    dataManager();
    const auto filesBefore = fileNames(folder.path());
    server.reply("/text.png", {"no picture"});
    // These paths give a real picture, so that only the name can be the reason for refusing it.
    for (const char* path : {"/settings.plist", "/data.sqlite", "/.hidden.png", "/"})
        server.reply(path, {pictureBytes()});

    // The escaped zero character would end the name early in a C string, leaving "settings.plist"
    // although the whole name ends in ".png".
    for (const char* name :
         {"text.png", "settings.plist", "data.sqlite", "settings.plist\\u0000.png", ".hidden.png", "..", ""}) {
        receive(fmt::format(R"({{"zelkad": [{{"imageurl1": "SERVER/{}"}}]}})", name));
        EXPECT_FALSE(feed.checkZelkAd()) << name;
        EXPECT_EQ(fileNames(folder.path()), filesBefore) << name;
    }
}

struct DamagedAnswers : test::ServicesFixture {
    test::FakeHttp http;
};

TEST_F(DamagedAnswers, OfTheTimeServiceEachGiveOneResult)
{
    constexpr int kRounds = 10'000;
    test::Mutator mutator(R"({"id": ["a", {"b": null}], "st": 1773144000.25, "leap": false})");
    http.respond = [&](const HttpRequest&) { return HttpResponse{true, 200, mutator.next()}; };
    std::multiset<Result> results;
    for (int round = 0; round < kRounds; ++round)
        DeviceTimeChecker::getInstance()->check([&](Result result) { results.insert(result); });
    // The callbacks refer to the local `results`, so all of them have to run before the test ends.
    runtime.mainQueue.drain();
    EXPECT_EQ(results.size(), std::size_t{kRounds});
    // Each kind must turn up, or the damage was too slight or too heavy to test much.
    for (const Result result : {Result::Unknown, Result::OK, Result::NG})
        EXPECT_TRUE(results.contains(result));
}

TEST_F(DamagedAnswers, OfTheFeedLeaveNothingButPictures)
{
    finishTutorial();
    const auto filesBefore = fileNames(folder.path());
    test::Mutator feeds(kFeed);
    test::Mutator pictures(pictureBytes());
    const std::string picture = pictureBytes();
    // The feed is always damaged, but about half of the pictures are whole, so that some get
    // saved.
    http.respond = [&](const HttpRequest& request) {
        const bool isFeed = request.url.starts_with(host.server);
        return HttpResponse{true, 200, isFeed ? feeds.next() : roll(2) ? picture : pictures.next()};
    };
    ZelkAdManager& feed = *ZelkAdManager::getInstance();
    for (int round = 0; round < 5000; ++round) {
        feed.requestInfo();
        runtime.mainQueue.drain();
        // The answers do not matter here; the calls have to cope with whatever the damaged feed
        // left.
        feed.checkZelkAd();
        feed.checkZelkPopupImage();
        feed.getNotInstallZelkAd();
    }
    log.take("Assert failed");
    // Without a new file, the check below would prove nothing.
    EXPECT_GT(fileNames(folder.path()).size(), filesBefore.size());
    for (const std::string& name : fileNames(folder.path()))
        EXPECT_TRUE(filesBefore.contains(name) || Image::load(folder.path() / name)) << name;
}

} // namespace
