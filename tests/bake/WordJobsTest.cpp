/*
 * Bakes one file of texts and one rabbit in two languages, then reads the property lists back with
 * the engine's own parser. WordBake does all the work in its constructor, so a test only names the
 * replaced piece and looks at the values or the faults. The faults quote line numbers, so the line
 * breaks of the two sources are part of what is tested.
 */
#include "bake/steps/Steps.h"
#include "engine/core/Plist.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

namespace {

using namespace bake;
using namespace testing;

constexpr const char* kTexts = R"(hello.en = "Hello,\n%s!"
hello.ja = "%s，你好"
)";

constexpr const char* kRabbit = R"(id = "07"
[profile]
name = { en = "Nod", ja = "点" }
breed = { en = "Lop", ja = "垂" }
nature = { en = "Calm", ja = "静" }
hobby = { en = "Naps", ja = "睡" }
[letters]
1 = { en = "a", ja = "一" }
2 = { en = "b", ja = "二" }
3 = { en = "{name_1} and {name_2}", ja = "{name_2}和{name_1}" }
4 = { en = "d", ja = "四" }
5 = { en = "e", ja = "五" }
[[talk]]
line = { en = "Tea?", ja = "茶？", clip = "idle_2" }
yes = { en = "Good.", ja = "好。" }
no = { en = "Oh.", ja = "哦。" }
)";

// Bakes the two sources above, with one piece of their text replaced.
struct WordBake {
    // The default replaces `Nod` with itself and so leaves both sources unchanged.
    explicit WordBake(std::string_view from = "Nod", std::string_view to = "Nod")
    {
        writeFile(plan.assets / "text/greetings.toml", replaceAll(kTexts, from, to));
        writeFile(plan.assets / "cast/rabbits/07-nod.toml", replaceAll(kRabbit, from, to));
        addWordJobs(plan);
        // The slips are expected here, as faults of the run; a Fault thrown by addWordJobs would
        // leave the constructor and fail the test.
        faults = runPlan(plan, "test").faults;
    }

    engine::Value baked(const char* name) const { return engine::parsePlist(readFile(plan.resources / name)); }

    test::TemporaryFolder folder;
    Plan plan{folder.path() / "assets", folder.path() / "out", folder.path() / "work"};
    std::vector<std::string> faults;
};

TEST(WordJobs, WritesStringsLettersAndTalksAsTheGameReadsThem)
{
    const WordBake bake;
    ASSERT_THAT(bake.faults, IsEmpty());
    // TOML reads \n as a line break, and the baked string holds it as a backslash and an n again.
    EXPECT_EQ(bake.baked("plists/strings_en.plist")["hello"].asString(), R"(Hello,\n%s!)");
    EXPECT_EQ(bake.baked("plists/strings_ja.plist")["rabit_hobby_7"].asString(), "睡");
    EXPECT_EQ(bake.baked("contact/_mail_7_ja.plist").asList().at(4).asString(), "五");

    const auto talk = bake.baked("contact/_contact_7_en.plist").asList().at(0).asList();
    // The line comes first, followed by its answers `yes` and `no`, with the key of an answer
    // giving its picture's name.
    ASSERT_EQ(talk.size(), 3);
    EXPECT_EQ(talk[0]["anim"].asString(), "idle_2");
    EXPECT_EQ(talk[1]["png"].asString(), "answer_yes.png");
    EXPECT_EQ(talk[2]["text"].asString(), "Oh.");
}

TEST(WordJobs, RefusesABadSourceAndNamesItsLine)
{
    struct Case {
        const char* from;
        const char* to;
        const char* fault;
    };
    // A piece is replaced in both sources. `hello` turned into `rabit_7` collides with a key made
    // for the rabbit with the id 07, and names may change their order between languages but not
    // their set, as the third letter shows.
    const Case cases[] = {
        {"hello.ja", "hello.zh", "greetings.toml:1: `hello` has no `ja` text"},
        {"%s，", "%d，", "greetings.toml:1: the placeholders of `hello` differ"},
        {"hello", "rabit_7", "greetings.toml:1: the key `rabit_7` is defined twice"},
        {"和{name_1}", "和{name_3}", "07-nod.toml:10: the placeholders of `3` differ"},
        {"hobby", "hubby", "07-nod.toml:2: `hobby` is missing"},
        {"5 = ", "# ", "07-nod.toml:7: a rabbit writes 5 letters"},
        {"no = ", "tea = {}\nno = ", "07-nod.toml:13: a talk has at most 2 answers"},
        {"[[talk]]", "[chat]", "a rabbit needs at least one [[talk]]"},
    };
    for (const auto& [from, to, fault] : cases)
        EXPECT_THAT(WordBake(from, to).faults, Contains(HasSubstr(fault)));
}

} // namespace
