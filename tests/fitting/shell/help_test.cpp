// The help pages: which page each panel page asks for, the files and topics
// on both platform behaviours, and the viewer started with one absolute
// path, or an error box naming a page that is missing.
#include <optional>

#include "fitting/fit_fixture.h"
#include "shell/help.h"
#include "shell/settings.h"
#include "state/vumo_ids.h"

namespace fit_test {
namespace {

using namespace kalvor7;
namespace id = kalvor7::ids;

TEST(HelpPages, TopicOfEachPage) {
  const struct {
    int page;
    help_topic topic;
  } rows[] = {
      {id::PAGE_VOLUME, help_topic::fit_and_plots}, {id::PAGE_D, help_topic::fit_and_plots},
      {id::PAGE_EOS_B2, help_topic::fit_and_plots}, {id::PAGE_VCV_C, help_topic::fit_and_plots},
      {id::PAGE_NORM, help_topic::fit_and_plots},   {id::PAGE_DATA, help_topic::data},
      {id::DLG_ISOTHERMS, help_topic::main},        {0, help_topic::main},
  };
  for (const auto& r : rows) EXPECT_EQ(topic_of_page(r.page), r.topic) << r.page;
}

TEST(HelpPages, FilesAndTopicsByPlatform) {
  var_system = "WIN";
  var_help = "C:\\Kalvor7\\Help\\";
  EXPECT_EQ(help_target_of(help_topic::main).file, "C:\\Kalvor7\\Help\\kalvor7.chm");
  EXPECT_EQ(help_target_of(help_topic::main).topic, 26);
  EXPECT_EQ(help_target_of(help_topic::data).topic, 27);
  EXPECT_EQ(help_target_of(help_topic::fit_and_plots).topic, 28);
  var_system = "LIN";
  var_help = "/opt/kalvor7/Html/";
  EXPECT_EQ(help_target_of(help_topic::main).file, "/opt/kalvor7/Html/Kalvor7GUI.html");
  EXPECT_EQ(help_target_of(help_topic::data).file, "/opt/kalvor7/Html/Datainputandcontrol.html");
  EXPECT_EQ(help_target_of(help_topic::fit_and_plots).file, "/opt/kalvor7/Html/Kalvoranddisplay.html");
  EXPECT_EQ(help_target_of(help_topic::fit_and_plots).topic, 0);
}

class HelpRun : public FitTest {};

TEST_F(HelpRun, TheViewerGetsTheAbsolutePathOfThePage) {
  write_text(install_ / "Html" / "Kalvor7GUI.html", "<html></html>\n");
  scoped_env viewer("KALVOR7_HELP_VIEWER", "/usr/local/bin/my viewer");
  load_settings();
  open_help(help_topic::main);
  ASSERT_EQ(user.help().size(), 1u);
  EXPECT_EQ(user.help()[0].viewer, "/usr/local/bin/my viewer");
  EXPECT_EQ(user.help()[0].file, (install_ / "Html" / "Kalvor7GUI.html").string());
  EXPECT_EQ(user.help()[0].topic, 0);
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(HelpRun, AMissingPageIsNamedInAnErrorBox) {
  load_settings();
  open_help(help_topic::data);
  EXPECT_TRUE(user.help().empty());
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text,
            "The help page " + (install_ / "Html" / "Datainputandcontrol.html").string() + " cannot be found");
  EXPECT_EQ(user.boxes()[0].request.title, "Error Message");
}

// Run from the build tree without KALVOR7 (as this test program is), and
// with a KALVOR7 that holds no Html folder: the pages the build put beside
// the program, copies of the source tree's.
TEST_F(HelpRun, WithoutAnInstallFolderThePagesBesideTheProgramAreFound) {
  const fs::path source_help = fs::path(running_program_folder()) / "Html";
  const std::string page = kalvor7_test::read_text(source_help / "Datainputandcontrol.html");
  EXPECT_FALSE(page.empty());
  EXPECT_EQ(page, kalvor7_test::read_text(fs::path(KALVOR7_TEST_DATA).parent_path().parent_path() / "help" /
                                          "Datainputandcontrol.html"));
  const fs::path empty_install = root_ / "empty_install";
  fs::create_directories(empty_install);
  for (const std::optional<std::string>& kalvor : {std::optional<std::string>{}, std::optional(empty_install.string())}) {
    SCOPED_TRACE(kalvor.value_or("KALVOR7 unset"));
    scoped_env k("KALVOR7", kalvor);
    load_settings();
    EXPECT_EQ(fs::canonical(var_help), fs::canonical(source_help));
    EXPECT_EQ(var_help.back(), '/');
    const std::size_t shown = user.help().size();
    open_help(help_topic::data);
    ASSERT_EQ(user.help().size(), shown + 1);
    EXPECT_EQ(fs::canonical(user.help().back().file), fs::canonical(source_help / "Datainputandcontrol.html"));
  }
  EXPECT_TRUE(user.boxes().empty());
}

}  // namespace
}  // namespace fit_test
