/*
 * Runs small Java programs in a separate process and compares what they print with the expected
 * text. One plays the game's library through its life cycle, and the others call the host's
 * services through the probe library, once with a full host and once with one that lacks methods
 * or throws.
 */
#include "tests/support/Process.h"
#include "tests/towns/SparseSave.h"

#include <gmock/gmock.h>

namespace {

// The JVM's checks print their complaints, so comparing all of the output also shows that there were none.
struct JavaHost : testing::Test, test::Sandbox {
    static std::string runJava(const char* jar, const std::string& mainClass, const std::vector<std::string>& arguments)
    {
        std::vector<std::string> command{
            JAVA_PROGRAM, "-Xcheck:jni", "-Dfile.encoding=UTF-8",         "-Dstdout.encoding=UTF-8",
            "-cp",        jar,           "jp.co.pordu.vexil." + mainClass};
        command.insert(command.end(), arguments.begin(), arguments.end());
        // A sanitized library needs its runtime loaded first. The JVM uses faults itself, and frees nothing at exit.
        test::Process java(command, {"SDL_AUDIODRIVER=dummy", "JAVA_TOOL_OPTIONS", "LD_PRELOAD=" SANITIZER_RUNTIME,
                                     "ASAN_OPTIONS=handle_segv=0:detect_leaks=0"});
        // EXPECT_EQ and not ASSERT_EQ, since the latter returns without a value and would not
        // compile in a function that gives back a string.
        EXPECT_EQ(java.wait(), 0) << java.output();
        return java.output();
    }
};

TEST_F(JavaHost, PlaysTheLibraryFromTheStartHookToCodeFifty)
{
    test::writeSparseSave(folder.path());
    EXPECT_EQ(runJava(HOST_JAR, "Play", {test::buildFolder() / "libtamro.so", test::resourceFolder(), folder.path()}),
              R"(before the start false
surface [8, 8, 8, 8, 24, 8, 0]
command start
launched true
running true
wants text false
saved true
running true
advance requested true
running false
)");
}

TEST_F(JavaHost, EveryServiceReachesItsMethodAndTextsArriveWhole)
{
    // The order of the lines is that of tellEverything() in Probe.cpp, so a call added there needs
    // its line here. The last line comes from askEverything(): seven flags, of which only the
    // last, for "app.two", is 0, and then five texts.
    EXPECT_EQ(runJava(HOST_JAR, "Probe", {PROBE_LIBRARY, folder.path()}), R"(command 兔🐇
showLocalNotification wake up 1 2
cancelLocalNotification 4
openShareDialog look town.png
sendScreen town
sendEvent tap -5
initAdmobInterstitial
showAdmobInterstitial
loadRewardedVideoAd
playMovie
applicationFinish
showAlertView bad � byte
showToast from a native thread
showProgress
dismissProgress
openRanking
postHighScore 6
startSignInIntent
staticSignOut
staticCloudSave data
staticCloudSaveTime
staticCloudLoad
staticLoadSaveTime
staticLoadSaveGameData
1111110|7|1.0|/card|id|兔🐇
)");
}

TEST_F(JavaHost, MissingAndThrowingMethodsGiveEmptyAnswersAndLeaveNoException)
{
    const std::string output = runJava(BARE_HOST_JAR, "Probe", {PROBE_LIBRARY, folder.path()});
    // All seven flags are 0 and all five texts are empty. Only the end is compared, because other
    // output may come before it.
    EXPECT_THAT(output, testing::EndsWith("\n0000000|||||\n"));
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("WARNING")));
}

} // namespace
