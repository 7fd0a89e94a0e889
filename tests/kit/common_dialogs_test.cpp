// Modal dialogs, message boxes and choosers: the codes the program reads and
// the rules that follow an answer.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "pelk_io_messages.h"

namespace {

using namespace kit;
using namespace kitdemo;
using kit_test::KitTest;

class CommonDialogTest : public KitTest {};

TEST_F(CommonDialogTest, ModalDialogsEndWithOkCancelOrTheCloseBox) {
  open_main();
  struct row {
    const char* name;
    int end_with;  // 1 OK, 2 Cancel, 0 close box
    int exit_button;
    int answer;
  };
  // The close box has no code of its own: it reads as Cancel, 2 for both the exit button and the
  // answer.
  constexpr row rows[] = {{"OK", 1, 1, 1}, {"Cancel", 2, 2, 2}, {"close box", 0, 2, 2}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    WDialogLoad(DLG_MODAL);
    // The script is queued before the dialog is shown, because a modal WDialogShow returns only
    // once the dialog has ended and it is the script that ends it.
    user.type(DLG_MODAL, TXT_MODAL, "typed")
        .tick(PAGE_FIELDS, CHK_PLAIN)  // behind the modal dialog: refused
        .toolbar(CMD_HELLO);           // refused too
    if (r.end_with == 0) user.close(DLG_MODAL);
    else user.click(DLG_MODAL, r.end_with);
    WDialogShow(-1, -1, 0, Modal);
    EXPECT_EQ(WInfoDialog(1), r.exit_button);
    EXPECT_EQ(WInfoDialog(4), r.answer);
    std::string text;
    // Ending a modal dialog does not unload it. Its fields can still be read, after Cancel too,
    // until WDialogUnload.
    WDialogSelect(DLG_MODAL);
    WDialogGetString(TXT_MODAL, text);
    EXPECT_EQ(text, "typed");
    WDialogUnload();
  }
  // Two refused actions, the tick and the toolbar command, in each of three rows make 6.
  EXPECT_EQ(user.refused().size(), 6u);
  EXPECT_TRUE(drain().empty());  // nothing of the modal dialog leaked into the queue
}

TEST_F(CommonDialogTest, TheDemoReadsItsModalDialogAfterOk) {
  std::string echo;
  // The whole session is scripted before run() starts: open the modal dialog, fill both fields,
  // press OK, read the label, close the main window. The label is read from inside the script,
  // while the demo is still running, and the last step lets run() return.
  user.click(DLG_MAIN, BTN_MODAL)
      .type(DLG_MODAL, TXT_MODAL, "abc")
      .type(DLG_MODAL, REAL_MODAL, "2.25")
      .click(DLG_MODAL, 1)
      .run([&] {
        WDialogSelect(DLG_MAIN);
        WDialogGetString(LBL_ECHO, echo);
      })
      .close_window(0);
  kitdemo::set_trace(nullptr);
  EXPECT_EQ(kitdemo::run(), 0);
  EXPECT_EQ(echo, "Modal OK: abc      2.250");
}

TEST_F(CommonDialogTest, MessageBoxesAreRecordedWithTheirAnswers) {
  open_main();
  // Answers are used up in the order given: 2 goes to the first question and 1 to the second. None
  // is left for the question at the end of the test, which therefore throws.
  user.answer_box(2).answer_box(1);
  WMessageBox(ButtonYesNo, IconQuestion, 1, "Overwrite the file?", "Save");
  EXPECT_EQ(WInfoDialog(4), 2);
  WMessageBox(ButtonYesNo, IconQuestion, 1, "Update the parameters?", "Fit");
  EXPECT_EQ(WInfoDialog(4), 1);
  // A single OK needs no answer; the library's message routines come here.
  pelk_io_messages::error_message("Error reading K0 value. Please, check it!   ");
  ASSERT_EQ(user.boxes().size(), 3u);
  EXPECT_EQ(user.boxes()[0].request.text, "Overwrite the file?");
  EXPECT_EQ(user.boxes()[0].request.buttons, ButtonYesNo);
  EXPECT_EQ(user.boxes()[2].request.title, "Error Message");
  // The text was passed with three trailing blanks, and the box shows it without them.
  EXPECT_EQ(user.boxes()[2].request.text, "Error reading K0 value. Please, check it!");
  EXPECT_EQ(user.boxes()[2].request.icon, IconExclamation);
  EXPECT_EQ(user.boxes()[2].answer, 1);
  // A question nobody answers ends the test.
  EXPECT_THROW(WMessageBox(ButtonYesNo, IconQuestion, 1, "Again?", "Q"), headless::script_exhausted);
}

// Escape in a popup does what its close box does: a modal dialog ends as
// with Cancel, a modeless one asks the program to close it. A dialog with
// neither a close box nor a Cancel (the main window's) takes no Escape.
TEST_F(CommonDialogTest, EscapeAnswersAsTheCloseBoxDoes) {
  open_main();
  WDialogLoad(DLG_MODAL);
  // No button is pressed in this script, so Escape alone has to end the dialog. If it did not,
  // WDialogShow would find nothing more to play.
  user.type_only(DLG_MODAL, TXT_MODAL, "typed").escape(DLG_MODAL);
  WDialogShow(-1, -1, 0, Modal);
  EXPECT_EQ(WInfoDialog(1), 2);
  EXPECT_EQ(WInfoDialog(4), 2);
  WDialogUnload();

  WDialogLoad(DLG_MODELESS);
  WDialogShow(-1, -1, 0, Modeless);
  // A modeless WDialogShow returns at once, so these steps are played while drain() collects
  // messages. The Escape in the main dialog is refused and leaves no message. The one in the
  // modeless dialog becomes a CloseRequest, which leaves the closing to the program.
  user.escape(DLG_MAIN).escape(DLG_MODELESS);
  const std::vector<taken> messages = drain();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].type, CloseRequest);
  EXPECT_EQ(messages[0].msg.win, DLG_MODELESS);
  EXPECT_EQ(user.refused(), std::vector<std::string>{"Escape in dialog " + std::to_string(DLG_MAIN)});
}

// A user who acts on the windows behind each box or chooser while it waits
// for its answer: every action is refused, and the modal dialog under the
// box ends only by its own OK afterwards.
class acting_user : public headless::user {
 public:
  std::vector<std::string> taken;  // what was not refused
  int message_box(const core::message_box_request& request) override {
    // Acting comes before the scripted answer is fetched, so the program's call has not returned
    // yet and the box still counts as open. The two choosers below follow the same order.
    act();
    return user::message_box(request);
  }
  core::file_answer select_file(const core::file_request& request) override {
    act();
    return user::select_file(request);
  }
  core::colour_answer select_colour(int rgb) override {
    act();
    return user::select_colour(rgb);
  }

 private:
  void act() {
    // The close of the main window is judged by the queue and not by a result: if it got through,
    // it would leave a message. The same comparison catches a message queued by one of the other
    // actions.
    const std::size_t queued = core::state().queue.size();
    if (core::user_escape(DLG_MODAL)) taken.push_back("Escape");
    if (core::user_close_dialog(DLG_MODAL)) taken.push_back("close box");
    if (core::user_press(DLG_MODAL, 1)) taken.push_back("OK");
    if (core::user_command(CMD_HELLO)) taken.push_back("toolbar");
    core::user_close_window(0);
    if (core::state().queue.size() != queued) taken.push_back("a message queued");
  }
};

TEST_F(CommonDialogTest, ABoxOrChooserHoldsTheInputOfTheWindowsBehindIt) {
  acting_user u;
  // Takes the place of the fixture's user for this test. The script therefore goes to u, and u is
  // given back at the end.
  headless::use(u);
  open_main();
  const struct {
    const char* name;
    std::function<void()> show;
  } rows[] = {
      {"message box", [] { WMessageBox(ButtonOK, IconInformation, 1, "Over the dialog", "Box"); }},
      {"file chooser",
       [&u] {
         // The answer is queued from within the running script step, just before the chooser asks
         // for it.
         u.answer_file("/tmp/x.dat");
         std::string name;
         WSelectFile("Data|*.dat|", 0, name, "Choose");
       }},
      {"colour chooser",
       [&u] {
         u.cancel_colour();
         int rgb = 0;
         WSelectColour(rgb);
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    WDialogLoad(DLG_MODAL);
    // The step runs while the modal dialog waits, which puts the box or chooser on top of it. The
    // click on OK comes after that has closed, and is the one action meant to end the dialog.
    u.run(r.show).click(DLG_MODAL, 1);
    WDialogShow(-1, -1, 0, Modal);
    // An Escape or close box that got through would give 2 here. An OK pressed too early would
    // give 1 as well, and only the list of taken actions tells that case apart.
    EXPECT_EQ(WInfoDialog(1), 1) << "the dialog ended under the box";
    EXPECT_EQ(u.taken, std::vector<std::string>{});
    u.taken.clear();
    WDialogUnload();
  }
  // Once the boxes have gone, the windows take input again.
  EXPECT_TRUE(core::user_command(CMD_HELLO));
  // act() calls the core directly and not through the script, so its refusals are not recorded
  // here. An empty list means that the scripted clicks on OK were accepted.
  EXPECT_TRUE(u.refused().empty());
  core::use_backend(nullptr);
}

class FileChooserTest : public CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    // The choosers move the current folder of the whole process, so it is kept here and put back
    // in TearDown. The process id in the folder's name keeps test programs running at the same
    // time apart.
    start_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() / ("kit_chooser_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "sub");
    std::ofstream(dir_ / "sub" / "old.eos") << "x\n";
    std::ofstream(dir_ / "sub" / "plain") << "x\n";
  }
  void TearDown() override {
    // The test may have ended inside dir_, so the process leaves that folder before it is removed.
    std::filesystem::current_path(start_);
    std::filesystem::remove_all(dir_);
    CommonDialogTest::TearDown();
  }
  std::filesystem::path start_, dir_;
};

TEST_F(FileChooserTest, AnswersFollowTheFlags) {
  const std::string sub = (dir_ / "sub").string();
  struct row {
    const char* name;
    int flags;
    bool ok;
    std::string answer;
    std::string path;        // what the program gets
    std::string folder;      // the current folder afterwards
  };
  const std::string start = start_.string();
  // The extension comes from the filter "*.eos" and is added only to a name that has none and is
  // not yet a file: "new" becomes "new.eos", "new.txt" stays, and "plain" stays because SetUp
  // created it. The folder moves only with SelectChangeDir and an answer, so a cancel leaves it
  // even with the flag.
  const row rows[] = {
      {"cancel: blank, folder kept", SelectChangeDir, false, "", "", start},
      {"load moves the folder", SelectChangeDir, true, sub + "/old.eos", sub + "/old.eos", sub},
      {"save adds the extension", SelectSave | SelectChangeDir | SelectAddExt, true, sub + "/new", sub + "/new.eos",
       sub},
      {"save keeps a given extension", SelectSave | SelectAddExt, true, sub + "/new.txt", sub + "/new.txt", start},
      {"save leaves an existing bare name", SelectSave | SelectAddExt, true, sub + "/plain", sub + "/plain", start},
      {"no folder flag: folder kept", 0, true, sub + "/old.eos", sub + "/old.eos", start},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // An earlier row may have moved the folder, so each row begins from the same place.
    std::filesystem::current_path(start_);
    if (r.ok) user.answer_file(r.answer);
    else user.cancel_file();
    // A name that is not blank shows that a cancel clears it and does not just leave it alone.
    std::string name = "initial";
    WSelectFile("EoS Files|*.eos|", r.flags, name, "EoS Calculator File");
    EXPECT_EQ(name, r.path);
    EXPECT_EQ(WInfoDialog(4), r.ok ? 1 : 2);
    EXPECT_EQ(std::filesystem::current_path().string(), r.folder);
  }
  ASSERT_EQ(user.files().size(), std::size(rows));
  EXPECT_EQ(user.files()[0].request.name, "initial");
  EXPECT_EQ(user.files()[0].request.title, "EoS Calculator File");
}

TEST_F(FileChooserTest, ARelativeAnswerStillNamesTheSameFileAfterTheFolderMoves) {
  // The answer is relative to dir_, but the chooser then moves to dir_/sub. Returned unchanged,
  // "sub/old.eos" would now mean dir_/sub/sub/old.eos, which does not exist.
  std::filesystem::current_path(dir_);
  user.answer_file("sub/old.eos");
  std::string name;
  WSelectFile("EoS Files|*.eos|", SelectChangeDir, name, "t");
  EXPECT_EQ(std::filesystem::current_path(), dir_ / "sub");
  EXPECT_TRUE(IOsFileExists(name)) << name;
}

TEST_F(CommonDialogTest, ColourChooserKeepsTheColourWhenCancelled) {
  user.answer_colour(0x00FF00).cancel_colour();
  int rgb = 255;
  WSelectColour(rgb);
  EXPECT_EQ(rgb, 0x00FF00);
  EXPECT_EQ(WInfoDialog(4), 1);
  WSelectColour(rgb);
  EXPECT_EQ(rgb, 0x00FF00);
  EXPECT_EQ(WInfoDialog(4), 2);
  // Each chooser opens on the colour passed in: 255 first, then the 0x00FF00 that the first answer
  // stored in rgb.
  EXPECT_EQ(user.colours(), (std::vector<int>{255, 0x00FF00}));
  EXPECT_THROW(WSelectColour(rgb), headless::script_exhausted);
}

TEST_F(CommonDialogTest, RubberBandStartsAtThePressAndEndsCompletedOrNot) {
  open_main();
  // Each WGrInput call below takes one band step: the first completes at (0.6, 0.1), the second is
  // cancelled.
  user.mouse_down(1, 0.2f, 0.3f).band_end(0.6f, 0.1f).band_cancel();
  int type = 0;
  message m;
  WMessage(type, m);
  ASSERT_EQ(type, MouseButDown);
  EXPECT_EQ(m.value1, 1);
  EXPECT_FLOAT_EQ(m.gx, 0.2f);
  int st = -1;
  float x = 0.0f, y = 0.0f;
  WGrInput(3, st, x, y);
  EXPECT_EQ(st, 5);
  EXPECT_FLOAT_EQ(x, 0.6f);
  EXPECT_FLOAT_EQ(y, 0.1f);
  WGrInput(3, st, x, y);
  // State 5 was a completed band and 0 is one given up. After a cancel x still holds the 0.6 of
  // the band before, so the state has to be read before the point is used.
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(x, 0.6f);
}

TEST_F(CommonDialogTest, ModelessDialogsSendTheirCloseBoxAndButtons) {
  std::vector<std::string> echoes;
  // Applying 3.5 gives the label two decimals, "3.50". The close box only sends a request, and the
  // next step finds the dialog gone because the demo answered by unloading it. The close of
  // DLG_MODAL is the single refusal counted at the end.
  user.click(DLG_MAIN, BTN_MODELESS)
      .type(DLG_MODELESS, FLD_RECURRING, "3.5")
      .click(DLG_MODELESS, BTN_APPLY)
      .run([&] {
        std::string e;
        WDialogSelect(DLG_MAIN);
        WDialogGetString(LBL_ECHO, e);
        echoes.push_back(e);
      })
      .close(DLG_MODELESS)
      .run([&] { echoes.push_back(core::find_dialog(DLG_MODELESS) ? "loaded" : "unloaded"); })
      .close(DLG_MODAL)  // not shown: refused
      .close_window(0);
  kitdemo::set_trace(nullptr);
  EXPECT_EQ(kitdemo::run(), 0);
  EXPECT_EQ(echoes, (std::vector<std::string>{"Applied     3.50", "unloaded"}));
  EXPECT_EQ(user.refused().size(), 1u);
}

TEST_F(CommonDialogTest, EditorWindowAppendsAndCountsItsText) {
  open_main();
  int handle = 0;
  window_options o;
  o.title = "Info Window";
  o.height = WInfoScreen(2) / 2;
  WindowOpenChild(handle, o);
  ASSERT_GE(handle, 1);
  WEditFile(" ", 8388652, 4);
  WindowSelect(handle);
  // Positions count from 1, so the length plus one is the place just behind the text: 1 in the
  // empty editor, then 8 after the 7 characters of "first\r\n".
  WEditPutTextPart("first\r\n", WInfoEditor(handle, 2) + 1);
  WEditPutTextPart("second\r\n", WInfoEditor(handle, 2) + 1);
  EXPECT_EQ(WEditGetText(handle), "first\r\nsecond\r\n");
  // Both characters of a line end count: 7 for the first line and 8 for the second make 15.
  EXPECT_EQ(WInfoEditor(handle, 2), 15);
  EXPECT_EQ(WInfoEditor(handle, 3), 2);
  WindowSelect(0);
  WindowCloseChild(handle);
  EXPECT_EQ(WInfoError(1), ErrNone);
  // The handle is no longer valid after the first close. Closing it again sets an error code and
  // does nothing worse.
  WindowCloseChild(handle);
  EXPECT_EQ(WInfoError(1), ErrWindow);
}

// A display that starts the help viewer as the kit does by default, while
// its boxes are the scripted user's.
struct viewer_starting_user : kit::headless::user {
  bool open_help(const std::string& viewer, const std::string& file, int topic, std::string& reason) override {
    // The qualified name reaches the kit's own version. An unqualified call would come back to
    // this override without end.
    return kit::core::backend::open_help(viewer, file, topic, reason);
  }
};

TEST_F(CommonDialogTest, HelpViewerThatCannotStartIsNamedInAnErrorBox) {
  viewer_starting_user starter;
  kit::headless::use(starter);
  struct row {
    const char* name;
    const char* viewer;
    bool starts;
  };
  // "true" exits with 0 whatever its arguments, so it brings no box about a failed command either.
  constexpr row rows[] = {{"a viewer that starts", "true", true},
                          {"no such viewer", "/nonexistent/folder/viewer", false},
                          {"a folder is no program", "/", false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::size_t before = starter.boxes().size();
    WHelpViewer(r.viewer);
    WHelpFile("/opt/k/Html/Kalvor7GUI.html", 0);
    if (r.starts) {
      EXPECT_EQ(starter.boxes().size(), before);
      EXPECT_EQ(WInfoError(1), ErrNone);
      continue;
    }
    ASSERT_EQ(starter.boxes().size(), before + 1);
    const core::message_box_request& box = starter.boxes().back().request;
    EXPECT_EQ(box.title, "Error Message");
    EXPECT_EQ(box.icon, IconStop);
    EXPECT_EQ(box.buttons, ButtonOK);
    // The command as it was run, and the system's reason.
    EXPECT_NE(box.text.find(std::string("\"") + r.viewer + " /opt/k/Html/Kalvor7GUI.html\""), std::string::npos)
        << box.text;
    // Only "/" is a single character long, so its second one is the terminating NUL. A folder
    // exists but cannot be executed, hence the other reason.
    const char* reason = r.viewer[1] == '\0' ? "Permission denied" : "No such file or directory";
    EXPECT_NE(box.text.find(reason), std::string::npos) << box.text;
    EXPECT_EQ(WInfoError(1), ErrOs);
  }
  // The fixture's user goes back in before starter leaves scope, so the kit does not keep a
  // display that no longer exists.
  kit::headless::use(user);
}

TEST_F(CommonDialogTest, HelpGoesToTheViewerAndIsRecorded) {
  WHelpViewer("/usr/bin/viewer");
  WHelpFile("  /opt/k/Html/Kalvor7GUI.html ", 0);
  // The scripted user only records the request, so the viewer need not exist. The blanks around
  // the file name are gone by the time it arrives.
  ASSERT_EQ(user.help().size(), 1u);
  EXPECT_EQ(user.help()[0].viewer, "/usr/bin/viewer");
  EXPECT_EQ(user.help()[0].file, "/opt/k/Html/Kalvor7GUI.html");
}

}  // namespace
