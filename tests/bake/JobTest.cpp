/*
 * Checks in which order runPlan works, what it redoes and which faults it reports, on a plan of
 * three small jobs, and how runTool hands arguments to a program. Each test changes files or the
 * plan itself and calls bakeAgain, which gives the names of the redone jobs and keeps the faults
 * in a member. The steps of a test build on one another, since each run is judged against what the
 * run before left on disk.
 */
#include "bake/core/Job.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

#include <set>

namespace bake {
namespace {

using Names = std::multiset<std::string>;
using testing::ElementsAre;
using testing::HasSubstr;

// Two sources are each copied to a half-way file, and the halves are joined.
class JobTest : public testing::Test {
protected:
    JobTest()
    {
        writeFile(plan.assets / "a", "A");
        writeFile(plan.assets / "b", "B");
        // Listed before the jobs that it waits for.
        plan.add({"join", {half("a"), half("b")}, {joined()}, [this] {
                      writeFile(joined(), readFile(half("a")) + readFile(half("b")));
                  }});
        // The name is copied into the job, which runs long after this loop variable is gone.
        for (const std::string name : {"a", "b"})
            plan.add({name, {plan.assets / name}, {half(name)}, [this, name] { copyUnlessBad(name); }});
    }

    Path half(const std::string& name) const { return plan.work / name; }
    Path joined() const { return plan.resources / "deep/joined"; }

    void copyUnlessBad(const std::string& name) const
    {
        const std::string text = readFile(plan.assets / name);
        // Writes before it throws, so a failed job leaves a file holding `bad` at its output path.
        writeFile(half(name), text);
        if (text == "bad")
            throw Fault(plan.assets / name, "is bad");
    }

    Names bakeAgain(std::string_view toolVersion = "1")
    {
        Names redone;
        faults = runPlan(plan, toolVersion, [&](auto, auto, const std::string& name) { redone.insert(name); }).faults;
        return redone;
    }

    test::TemporaryFolder folder;
    Plan plan{folder.path() / "assets", folder.path() / "with space", folder.path() / "work"};
    std::vector<std::string> faults;
};

TEST_F(JobTest, RedoesOnlyWhatChanged)
{
    EXPECT_EQ(bakeAgain(), (Names{"a", "b", "join"}));
    EXPECT_EQ(readFile(joined()), "AB");

    writeFile(plan.assets / "a", "A");
    EXPECT_EQ(bakeAgain(), Names{}) << "a file that was only touched";

    writeFile(plan.assets / "b", "C");
    EXPECT_EQ(bakeAgain(), (Names{"b", "join"}));
    EXPECT_EQ(readFile(joined()), "AC");

    // Index 1 is the job `a`, because `join` was added first. Its half comes out as `A` again, so
    // `join` has nothing new to read.
    plan.jobs[1].recipe = "new";
    EXPECT_EQ(bakeAgain(), Names{"a"}) << "its output came out the same";

    remove(joined());
    EXPECT_EQ(bakeAgain(), Names{"join"});

    EXPECT_EQ(bakeAgain("2"), (Names{"a", "b", "join"}));
}

TEST_F(JobTest, RemovesWhatItNoLongerMakesAndNothingElse)
{
    bakeAgain();
    writeFile(plan.resources / "stranger", "");
    plan.jobs.erase(plan.jobs.begin());
    bakeAgain();
    EXPECT_FALSE(exists(joined()));
    EXPECT_TRUE(exists(half("a")));
    EXPECT_TRUE(exists(plan.resources / "stranger"));
}

TEST_F(JobTest, AFaultStopsOnlyItsFollowersAndIsReportedUntilMended)
{
    bakeAgain();
    writeFile(plan.assets / "a", "bad");
    writeFile(plan.assets / "b", "C");
    // `a` throws and is not counted as redone, and `join` is held back although its other half has
    // changed. The next run tries `a` again and lists its fault alone.
    EXPECT_EQ(bakeAgain(), Names{"b"});
    EXPECT_EQ(bakeAgain(), Names{});
    EXPECT_THAT(faults, ElementsAre(HasSubstr("assets/a: is bad")));

    // Back to the first text: what the failed job left behind must not pass for its output.
    writeFile(plan.assets / "a", "A");
    EXPECT_EQ(bakeAgain(), (Names{"a", "join"}));
    EXPECT_EQ(readFile(joined()), "AC");
}

TEST_F(JobTest, RefusesAPlanThatCannotBeCarriedOut)
{
    plan.jobs[0].run = [] {};
    bakeAgain();
    EXPECT_THAT(faults, ElementsAre(HasSubstr("was not made by join")));

    plan.jobs[1].inputs.push_back(joined());
    bakeAgain();
    EXPECT_THAT(faults, ElementsAre(HasSubstr("wait for each other")));

    // The loop made above is still in the plan, yet the doubled output is what gets reported, and
    // by a throw rather than in `faults`.
    plan.add({"twin", {}, {joined()}, [] {}});
    EXPECT_THAT([this] { bakeAgain(); }, testing::ThrowsMessage<Fault>(HasSubstr("both join and twin")));
}

TEST(RunTool, PassesArgumentsUntouchedAndQuotesAFailure)
{
    EXPECT_EQ(runTool({"echo", "$HOME; *"}), "$HOME; *\n");
    // The command holds 6 * 7 and not 42, so the number can come only from what the tool wrote to
    // its error stream.
    EXPECT_THAT(
        [] {
            runTool({"sh", "-c", "echo $((6 * 7)) >&2; exit 3"});
        },
        testing::ThrowsMessage<std::runtime_error>(HasSubstr("42")));
    EXPECT_THROW(runTool({"no-such-tool"}), std::runtime_error);
}

} // namespace
} // namespace bake
