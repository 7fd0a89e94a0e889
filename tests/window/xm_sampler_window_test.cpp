// The Motif helper layer in a real window: every control's typed callback
// fires for a real click or key, program writes fire none, message boxes
// answer Return with their default button (No too) and Escape as their
// close box, also when the keyboard is in a modal window under the box,
// and the close box ends the program cleanly. Fields are drawn
// on white while they take input and on the board's grey when disabled; a
// group box inside another shows its frame and title; a default button shows
// its label as whole as a plain button does. The file chooser, in
// a folder named with a two-byte letter, puts a name typed after a click on
// a file in the place of that file's name, and Home and End move in its
// Selection as in any field; a typed name is the file it spells, and a
// folder is entered whatever its name.
#include "open_list.h"
#include "xvfb_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace kalvor7_window;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

class SamplerWindow : public ::testing::Test {
 protected:
  // The sampler runs in a UTF-8 locale, as a user's desktop does, in a
  // folder whose name has a letter of two bytes ("données"), which holds
  // one data file.
  void SetUp() override {
    ASSERT_TRUE(x.ok()) << x.error();
    char pattern[] = "/tmp/xm_sampler_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    folder = root / "donn\xc3\xa9" "es";
    fs::create_directories(folder);
    std::ofstream(folder / "old.dat") << "old\n";
    // One trace per test: ctest runs the cases in parallel.
    trace = std::string(KALVOR7_BUILD_DIR) + "/tests/window/xm_sampler_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".trace";
    const fs::path here = fs::current_path();
    fs::current_path(folder);
    app = x.start({KALVOR7_XM_SAMPLER, "-xrm", "Wint*xftName: DejaVu Serif", "-xrm",
                   "Wint*xftSizeMenu: 7", "-xrm", "Wint*xftSizeStatus: big"},
                  trace, {"LC_ALL=C.UTF-8"});
    fs::current_path(here);
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(wait_for_text(trace, "ready\n")) << read_file(trace);
  }
  void TearDown() override {
    app.kill_now();
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(root, ec);
  }

  // Clicks the control whose window carries `name` and waits for `expect`.
  void click_and_expect(const std::string& name, const std::string& expect) {
    SCOPED_TRACE(name);
    std::string id = x.wait_window("^" + name + "$", 3s);
    ASSERT_FALSE(id.empty()) << "no window " << name;
    ASSERT_TRUE(x.click(id));
    EXPECT_TRUE(wait_for_text(trace, expect + "\n", 3s)) << read_file(trace);
  }

  XvfbSession x;
  fs::path root, folder;
  std::string trace;
  Process app;
};

TEST_F(SamplerWindow, FontResourcesHonouredWithFallbacks) {
  std::string t = read_file(trace);
  // A face set for all roles reaches menu and status; a bad size falls
  // back to the main size.
  EXPECT_NE(t.find("font main DejaVu Serif 9\n"), std::string::npos) << t;
  EXPECT_NE(t.find("font menu DejaVu Serif 7\n"), std::string::npos) << t;
  EXPECT_NE(t.find("font status DejaVu Serif 9\n"), std::string::npos) << t;
}

TEST_F(SamplerWindow, ControlsReportUserActionsAndCloseBoxEndsCleanly) {
  // The program's own writes (real field, spin field, status text) left
  // no trace before the user acted.
  std::string before = read_file(trace);
  EXPECT_EQ(before.find("real"), std::string::npos) << before;

  // A text published in four parts reads whole; a short one after it
  // takes the parts away.
  const std::string pane = x.wait_window("^xm:pane$", 3s);
  ASSERT_FALSE(pane.empty());
  std::string big;
  for (int i = 0; big.size() < 3500; ++i) big += std::to_string(i) + ";";
  big.resize(3500);
  EXPECT_EQ(x.property(pane, "KIT_BIG"), big);
  EXPECT_EQ(x.property(pane, "KIT_BIG_PARTS").substr(0, 2), "4 ");

  struct Step {
    const char* window;
    const char* expect;
  };
  const Step steps[] = {
      {"xm:press", "press"},          {"xm:check", "check 1"},
      {"xm:toggle", "toggle 1"},      {"xm:radio1", "radio 1"},
      {"xm:tab1", "tab 1"},           {"xm:tool_open", "tool open"},
      {"xm:tool_mark", "tool mark"},  {"xm:tool_reset", "tool reset"},
      {"xm:pane", "mouse 1"},
  };
  for (const Step& s : steps) click_and_expect(s.window, s.expect);
  EXPECT_EQ(x.property(pane, "KIT_BIG"), "small");
  EXPECT_EQ(x.property(pane, "KIT_BIG_PARTS"), "");
  EXPECT_EQ(x.property(pane, "KIT_BIG_1"), "");

  // A disabled tab takes no click.
  std::string disabled = x.wait_window("^xm:tab2$", 3s);
  ASSERT_FALSE(disabled.empty());
  ASSERT_TRUE(x.click(disabled));

  // Keys: F1 in the graphics pane, then typing into a text field limited
  // to 8 characters, Enter, and focus moving on. Control keys that edit
  // nothing type nothing (Motif binds none of them; each gave its control
  // character), and a pasted text comes without its tab and line end.
  ASSERT_TRUE(x.key("F1"));
  EXPECT_TRUE(wait_for_text(trace, "key F1\n", 3s));
  click_and_expect("xm:text", "text focus in");
  // A letter typed or a paste is one change of the field; a control key
  // is none.
  const auto edits = [&] {
    const std::string t = read_file(trace);
    int n = 0;
    for (std::size_t at = t.find("text edit\n"); at != std::string::npos; at = t.find("text edit\n", at + 1)) ++n;
    return n;
  };
  const auto wait_for_edits = [&](int n) {
    for (int i = 0; i < 30 && edits() < n; ++i) std::this_thread::sleep_for(100ms);
    std::this_thread::sleep_for(200ms);
    return edits();
  };
  ASSERT_TRUE(x.type("ab"));
  EXPECT_EQ(wait_for_edits(2), 2);
  for (const char* key : {"ctrl+a", "ctrl+e", "ctrl+k", "ctrl+j"}) ASSERT_TRUE(x.key(key));
  EXPECT_EQ(wait_for_edits(3), 2) << "a control key reported a change";
  ASSERT_TRUE(x.set_primary_selection("X\x01Y\tZ\n"));
  {
    const std::string text = x.wait_window("^xm:text$");
    int width = 0, height = 0;
    ASSERT_TRUE(x.window_size(text, width, height));
    ASSERT_TRUE(x.click(text, width - 6, height / 2, 2));
  }
  EXPECT_EQ(wait_for_edits(3), 3);
  ASSERT_TRUE(x.key("End"));
  ASSERT_TRUE(x.type("cdefghijk"));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(wait_for_text(trace, "text enter\n", 3s));
  click_and_expect("xm:real", "text focus out");
  // Enter confirmed the field only; the board's default button stayed up.
  EXPECT_EQ(read_file(trace).find("ask\n"), std::string::npos);

  // The drop-down list (none chosen yet): the arrow keys move its
  // highlight while it is open and choose nothing; Escape closes it on the
  // choice it had. On the closed list an arrow opens it; Return takes the
  // highlighted item, once.
  const std::string list = x.wait_window("^xm:list$", 3s);
  ASSERT_FALSE(list.empty());
  ASSERT_TRUE(x.click(list, 20, 8));
  std::this_thread::sleep_for(300ms);
  for (const char* key : {"Down", "Down", "Escape"}) {
    ASSERT_TRUE(x.key(key));
    std::this_thread::sleep_for(150ms);
  }
  for (const char* key : {"Down", "Down", "Down", "Return"}) {
    EXPECT_EQ(read_file(trace).find("choose "), std::string::npos) << "a choice before Return: " << read_file(trace);
    ASSERT_TRUE(x.key(key));
    std::this_thread::sleep_for(150ms);
  }
  EXPECT_TRUE(wait_for_text(trace, "choose 1\n", 3s)) << read_file(trace);

  // The modal question answers a key.
  click_and_expect("xm:ask", "ask");
  std::string box = x.wait_window("^Sampler question$", 4s);
  ASSERT_FALSE(box.empty());
  // The program's CR LF is a line break on the screen, never a glyph.
  EXPECT_EQ(x.property(box, "KIT_TEXT"), "Go on?\nSure?");
  x.focus(box);
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(wait_for_text(trace, "answer 1 to Sampler question\n", 3s)) << read_file(trace);

  // Return answers the default button, also when that is No; Escape
  // answers what the close box does, OK in a box with OK alone.
  const struct {
    const char* title;
    const char* key;
    int answer;
  } keys[] = {{"Sampler overwrite", "Return", 2},
              {"Sampler notice", "Escape", 1},
              {"Sampler choice", "Escape", 3},
              {"Sampler question", "Escape", 2}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.title);
    const std::string answered = "answer " + std::to_string(k.answer) + " to " + k.title + "\n";
    const std::size_t before = read_file(trace).size();
    click_and_expect("xm:ask", "ask");
    box = x.wait_window(std::string("^") + k.title + "$", 4s);
    ASSERT_FALSE(box.empty());
    ASSERT_TRUE(x.wait_put_up(box));
    x.focus(box);
    ASSERT_TRUE(x.key(k.key));
    EXPECT_TRUE(wait_for_text(trace, answered, 3s)) << read_file(trace).substr(before);
  }

  std::string shot = std::string(KALVOR7_BUILD_DIR) + "/tests/window/xm_sampler.png";
  ASSERT_TRUE(x.screenshot(shot));
  EXPECT_GT(colour_count(shot), 8) << "screenshot looks blank: " << shot;

  std::string root = x.wait_window("^Sampler window$", 2s);
  ASSERT_FALSE(root.empty());
  ASSERT_TRUE(x.send_close(root));
  auto status = app.wait(5s);
  ASSERT_TRUE(status.has_value()) << "sampler did not end";
  EXPECT_EQ(*status, 0);
  std::string t = read_file(trace);
  EXPECT_NE(t.find("text value abXYZcde\n"), std::string::npos) << t;
  EXPECT_NE(t.find("check value 1\n"), std::string::npos) << t;
  EXPECT_NE(t.find("list value 1\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("choose "), t.rfind("choose ")) << "one choice: " << t;
  EXPECT_NE(t.find("tab value 1\n"), std::string::npos) << t;
  EXPECT_NE(t.find("status Ready\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("tab 2\n"), std::string::npos) << t;
}

// A button's face as drawn, inside its focus frame and bevel (three
// pixels at each edge): the dark (text) pixels of each row, and the rows
// above and below the text that are not all in the face's colour (a shadow
// or frame drawn across the face, over the label's edge); empty when the
// button is not shown.
struct button_face {
  std::vector<int> text;
  int crossed = 0;
};
button_face face_of(XvfbSession& x, const std::string& button) {
  button_face face;
  ScreenArea a;
  if (!x.screen_area(button, a)) return face;
  constexpr int inset = 3;
  const std::uint32_t colour = dominant_colour(a, inset);
  const auto dark = [](std::uint32_t c) { return (c >> 16) < 80 && ((c >> 8) & 0xff) < 80 && (c & 0xff) < 80; };
  for (int y = inset; y < a.height - inset; ++y) {
    int n = 0, other = 0;
    for (int px = inset; px < a.width - inset; ++px) {
      n += dark(a.at(px, y));
      other += a.at(px, y) != colour;
    }
    face.text.push_back(n);
    face.crossed += n == 0 && other > 0;
  }
  return face;
}

TEST_F(SamplerWindow, FieldsShowWhetherTheyTakeInputAndTheInnerGroupBoxIsDrawn) {
  // The default button's label is drawn whole, with nothing across the
  // face above or below it, as a plain button of its size draws the same
  // label; and the button has the plain ones' place and height.
  {
    const std::string press = x.wait_window("^xm:press$", 3s), ask = x.wait_window("^xm:ask$", 3s);
    const std::string plain = x.wait_window("^xm:plain_ask$", 3s);
    ASSERT_FALSE(press.empty());
    ASSERT_FALSE(ask.empty());
    ASSERT_FALSE(plain.empty());
    const button_face shown = face_of(x, ask), whole = face_of(x, plain);
    EXPECT_GE(std::count_if(whole.text.begin(), whole.text.end(), [](int n) { return n > 0; }), 8);
    EXPECT_EQ(shown.text, whole.text) << "the default button's label is not drawn as the plain one's";
    EXPECT_EQ(shown.crossed, 0) << "lines across the default button's face";
    EXPECT_EQ(whole.crossed, 0) << "lines across the plain button's face";
    Geometry p, a;
    ASSERT_TRUE(x.geometry(press, p));
    ASSERT_TRUE(x.geometry(ask, a));
    EXPECT_EQ(a.y, p.y);
    EXPECT_EQ(a.height, p.height);
  }

  const std::string group = x.wait_window("^xm:group$", 3s);
  ASSERT_FALSE(group.empty());
  const std::uint32_t board = background(x, group);
  ASSERT_NE(board, not_shown);
  ASSERT_NE(board, white);
  struct Look {
    const char* window;
    bool takes_input;
  };
  const Look looks[] = {
      {"xm:text", true},      {"xm:real", true},      {"xm:spin", true},
      {"xm:real_off", false}, {"xm:text_off", false}, {"xm:spin_back", true},
  };
  for (const Look& l : looks) {
    const std::string id = x.wait_window(std::string("^") + l.window + "$", 3s);
    ASSERT_FALSE(id.empty()) << "no window " << l.window;
    EXPECT_EQ(background(x, id), l.takes_input ? white : board) << l.window;
  }
  // Fields that take no input, cleared to blank: one colour inside their
  // bevel, no insertion cursor standing in them.
  for (const char* name : {"xm:blank_off", "xm:blank_ro", "xm:real_off"}) {
    const std::string id = x.wait_window(std::string("^") + name + "$", 3s);
    ScreenArea area;
    ASSERT_TRUE(x.screen_area(id, area)) << name;
    // Inside the bevel: highlight and shadow, two pixels each.
    constexpr int bevel = 4;
    const std::uint32_t fill = dominant_colour(area, bevel);
    int other = 0;
    // The text of the one field with digits ends at the right: look left of it.
    const int right = std::string(name) == "xm:real_off" ? area.width / 3 : area.width - bevel;
    for (int y = bevel; y < area.height - bevel; ++y)
      for (int x0 = bevel; x0 < right; ++x0)
        if (area.at(x0, y) != fill) ++other;
    EXPECT_EQ(other, 0) << name;
  }
  for (const char* name : {"xm:group", "xm:inner"}) {
    const std::string box = x.wait_window(std::string("^") + name + "$", 3s);
    EXPECT_GT(title_pixels(x, box), 20) << name << " shows no title";
    EXPECT_TRUE(left_edge_drawn(x, box, board)) << name << " shows no frame";
  }

  // Tool tips after the pointer has rested: a toolbar button's, a status
  // part's text that its part cuts off (whole, on lines that fit the
  // screen), and none for a status text that fits.
  std::string long_status;
  for (int i = 1; i <= 16; ++i) long_status += "part of a long status text " + std::to_string(i) + ", ";
  long_status += "and its end";
  const struct {
    const char* window;
    std::string tip;
  } hovers[] = {{"xm:tool_open", "Open data file"}, {"kit:status:2", long_status}, {"kit:status:1", ""}};
  for (const auto& h : hovers) {
    SCOPED_TRACE(h.window);
    const std::string id = x.wait_window(std::string("^") + h.window + "$", 3s);
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(x.run({"xdotool", "mousemove", "0", "0", "sleep", "0.2", "mousemove", "--window", id, "10", "8"}).status,
              0);
    const std::string tip = x.wait_window("^kit:tooltip$", h.tip.empty() ? 1500ms : 5s);
    EXPECT_EQ(tip.empty() ? std::string() : x.property(tip, "KIT_TEXT"), h.tip);
    if (!tip.empty()) {
      Geometry g;
      int screen_w = 0, screen_h = 0;
      ASSERT_TRUE(x.geometry(tip, g));
      ASSERT_TRUE(x.window_size(x.wait_window("^Sampler window$"), screen_w, screen_h));
      EXPECT_LE(g.x + g.width, 1280) << "the tip fits the screen";
    }
  }
  ASSERT_TRUE(x.screenshot(std::string(KALVOR7_BUILD_DIR) + "/tests/window/xm_sampler_tool_tip.png"));
}

// Every trace line that begins with `start`, in order.
std::vector<std::string> traced_lines(const std::string& trace, const std::string& start) {
  std::vector<std::string> out;
  std::istringstream lines(read_file(trace));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(start, 0) == 0) out.push_back(line);
  return out;
}

// The open list takes every press and key: the click that closes it reaches
// nothing under it, a press held from its face and let go on an item takes
// that item, and on the closed list no key but Up and Down (which open it)
// does anything. Each step ends with the list showing a highlight the keys
// before it had no part in, so the keys have been taken by then.
TEST_F(SamplerWindow, AnOpenListTakesEveryPressAndKeyAndChoosesWhatIsHighlighted) {
  const std::string face = x.wait_window("^xm:list$", 3s), box = x.wait_window("^xm:check$", 3s);
  ASSERT_FALSE(face.empty());
  ASSERT_FALSE(box.empty());
  const auto choices = [&] { return traced_lines(trace, "choose "); };

  // Opened by a click, nothing chosen yet; a click on the box beside it
  // closes it and leaves the box as it was.
  ASSERT_TRUE(x.click(face, 20, 8));
  std::string list = wait_open_list(x);
  ASSERT_FALSE(list.empty()) << "a click did not open the list";
  EXPECT_EQ(wait_highlight(x, list, -1), -1);
  ASSERT_TRUE(x.click(box, 8, 10));
  EXPECT_TRUE(wait_list_closed(x)) << "the click outside left the list open";
  click_and_expect("xm:text", "text focus in");
  EXPECT_TRUE(traced_lines(trace, "check ").empty()) << "the closing click ticked the box: " << read_file(trace);
  EXPECT_TRUE(choices().empty());

  // A press on the face held down to "Quadratic" and let go there takes it.
  ASSERT_EQ(x.run({"xdotool", "mousemove", "--window", face, "20", "8", "mousedown", "1"}).status, 0);
  list = wait_open_list(x);
  ASSERT_FALSE(list.empty()) << "the press did not open the list";
  const std::optional<list_item> quadratic = find_item(list_items(x, list), "Quadratic");
  ASSERT_TRUE(quadratic) << x.property(list, "KIT_ITEMS");
  ASSERT_EQ(x.run({"xdotool", "mousemove", "--window", list, "10", std::to_string(quadratic->y / 2), "mousemove",
                   "--window", list, std::to_string(quadratic->x + 10),
                   std::to_string(quadratic->y + quadratic->height / 2), "mouseup", "1"})
                .status,
            0);
  EXPECT_TRUE(wait_for_text(trace, "choose 2\n", 5s)) << read_file(trace);
  EXPECT_TRUE(wait_list_closed(x));

  // The closed list has the keyboard: none of these keys chooses anything
  // (Motif's took Control+Home for its first item) or opens it; Down then
  // opens it on "Quadratic", still the choice.
  for (const char* key : {"ctrl+Home", "ctrl+End", "Home", "End", "Prior", "Next", "a", "space"}) ASSERT_TRUE(x.key(key));
  ASSERT_TRUE(x.key("Down"));
  list = wait_open_list(x);
  ASSERT_FALSE(list.empty()) << "Down did not open the list";
  EXPECT_EQ(wait_highlight(x, list, 2), 2) << "a key changed the choice of the closed list";
  EXPECT_EQ(choices().size(), 1u) << read_file(trace);

  // Keys move the highlight only; a click outside closes the list on the
  // choice it had; Escape too.
  ASSERT_TRUE(x.key("Up"));
  EXPECT_EQ(wait_highlight(x, list, 1), 1);
  ASSERT_TRUE(x.key("ctrl+Home"));
  EXPECT_EQ(wait_highlight(x, list, 0), 0);
  ASSERT_TRUE(x.click(box, 8, 10));
  EXPECT_TRUE(wait_list_closed(x));
  ASSERT_TRUE(x.click(face, 20, 8));
  list = wait_open_list(x);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(wait_highlight(x, list, 2), 2) << "the closing click took the highlighted item";
  ASSERT_TRUE(x.key("Down"));
  ASSERT_TRUE(x.key("Escape"));
  EXPECT_TRUE(wait_list_closed(x));

  // A click on an item takes it; Return takes the highlighted one.
  ASSERT_TRUE(x.click(face, 20, 8));
  list = wait_open_list(x);
  ASSERT_FALSE(list.empty());
  const std::optional<list_item> none = find_item(list_items(x, list), "None");
  ASSERT_TRUE(none);
  ASSERT_TRUE(x.click(list, none->x + 10, none->y + none->height / 2));
  EXPECT_TRUE(wait_for_text(trace, "choose 0\n", 5s)) << read_file(trace);
  ASSERT_TRUE(x.key("Down"));
  list = wait_open_list(x);
  ASSERT_FALSE(list.empty());
  ASSERT_TRUE(x.key("Down"));
  EXPECT_EQ(wait_highlight(x, list, 1), 1);
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(wait_for_text(trace, "choose 1\n", 5s)) << read_file(trace);
  EXPECT_TRUE(wait_list_closed(x));
  EXPECT_EQ(choices(), (std::vector<std::string>{"choose 2", "choose 0", "choose 1"}));
  EXPECT_TRUE(traced_lines(trace, "check ").empty()) << read_file(trace);
}

// A typed name is the file it spells: "x\\101.dat" beside xA.dat, and
// "\\000" in a name, which never cuts it; a folder whose name holds '*' or
// '[' is entered, by the Filter and by Return in the folder list (a double
// click's action), and its file opened.
TEST_F(SamplerWindow, ATypedNameIsTheFileItNamesAndAnyFolderIsEntered) {
  const std::string escaped = "x\\101.dat";
  std::ofstream(folder / escaped) << "escaped\n";
  std::ofstream(folder / "xA.dat") << "letter\n";
  fs::create_directories(folder / "x*y");
  std::ofstream(folder / "x*y" / "in.dat") << "in\n";
  fs::create_directories(folder / "a[b");
  std::ofstream(folder / "a[b" / "sq.dat") << "sq\n";
  const auto type_name = [&](const std::string& name) {
    click_and_expect("xm:files", "files");
    ASSERT_FALSE(x.wait_window("^Sampler files$", 4s).empty());
    const std::string selection = x.wait_window("^kit:chooser:selection$");
    for (int i = 0; i < 30 && x.property(selection, "KIT_TEXT").empty(); ++i) std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(x.click_right_end(selection));
    ASSERT_TRUE(x.type(name));
    ASSERT_TRUE(x.key("Return"));
  };
  for (const std::string& name : {escaped, std::string("a\\000b.dat")}) {
    SCOPED_TRACE(name);
    type_name(name);
    EXPECT_TRUE(wait_for_text(trace, "file 1 " + (folder / name).string() + " 0\n", 4s)) << read_file(trace);
  }

  // The Filter, typed with the folder "x*y", lists that folder's file.
  click_and_expect("xm:files", "files");
  ASSERT_FALSE(x.wait_window("^Sampler files$", 4s).empty());
  const std::string filter = x.wait_window("^kit:chooser:filter$");
  ASSERT_FALSE(filter.empty());
  ASSERT_TRUE(x.run({"xdotool", "mousemove", "--window", filter, "12", "8", "click", "--repeat", "3", "--delay",
                     "60", "1"}).status == 0);
  ASSERT_TRUE(x.type((folder / "x*y" / "*.dat").string()));
  ASSERT_TRUE(x.key("Return"));
  const std::string selection = x.wait_window("^kit:chooser:selection$");
  const std::string inside = (folder / "x*y").string() + "/";
  for (int i = 0; i < 30 && x.property(selection, "KIT_TEXT") != inside; ++i) std::this_thread::sleep_for(100ms);
  EXPECT_EQ(x.property(selection, "KIT_TEXT"), inside) << "the Filter went elsewhere";
  ASSERT_TRUE(x.click(x.wait_window("^kit:chooser:files$"), 20, 8));
  const std::string in_file = (folder / "x*y" / "in.dat").string();
  for (int i = 0; i < 30 && x.property(selection, "KIT_TEXT") != in_file; ++i) std::this_thread::sleep_for(100ms);
  ASSERT_EQ(x.property(selection, "KIT_TEXT"), in_file) << "the file listed in x*y";
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(wait_for_text(trace, "file 1 " + in_file + " 0\n", 4s)) << read_file(trace);

  // The folder list: ".", "..", "a[b", "x*y". Return on "a[b" enters it,
  // Return on its ".." goes back, and "a[b" again.
  click_and_expect("xm:files", "files");
  ASSERT_FALSE(x.wait_window("^Sampler files$", 4s).empty());
  const std::string folders = x.wait_window("^kit:chooser:folders$");
  ASSERT_FALSE(folders.empty());
  const std::string selection_now = x.wait_window("^kit:chooser:selection$");
  const std::string square = (folder / "a[b").string() + "/", back = folder.string() + "/";
  for (const auto& [downs, shown] : {std::pair{2, square}, std::pair{1, back}, std::pair{2, square}}) {
    SCOPED_TRACE(shown);
    ASSERT_TRUE(x.click(folders, 20, 8));
    for (int i = 0; i < downs; ++i) ASSERT_TRUE(x.key("Down"));
    ASSERT_TRUE(x.key("Return"));
    for (int i = 0; i < 30 && x.property(selection_now, "KIT_TEXT") != shown; ++i) std::this_thread::sleep_for(100ms);
    ASSERT_EQ(x.property(selection_now, "KIT_TEXT"), shown);
  }
  ASSERT_TRUE(x.click_right_end(selection_now));
  ASSERT_TRUE(x.type("sq.dat"));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(wait_for_text(trace, "file 1 " + square + "sq.dat 0\n", 4s)) << read_file(trace);
}

TEST_F(SamplerWindow, ChoosersAnswerAndEditorWindowAppends) {
  // Save chooser: a typed bare name comes back with the folder in front.
  click_and_expect("xm:files", "files");
  std::string chooser = x.wait_window("^Sampler files$", 4s);
  ASSERT_FALSE(chooser.empty());
  x.focus(chooser);
  // Ctrl+A in the name puts nothing into the path; Home and End move the
  // cursor in the field (the chooser took them for the first and last file
  // of its list, whose name then stood in the place of the one typed).
  ASSERT_TRUE(x.type("sam"));
  ASSERT_TRUE(x.key("ctrl+a"));
  ASSERT_TRUE(x.type("ple"));
  ASSERT_TRUE(x.key("Home"));
  ASSERT_TRUE(x.key("End"));
  ASSERT_TRUE(x.type("s"));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(wait_for_text(trace, "file 1 " + folder.string() + "/samples 0\n", 4s)) << read_file(trace);

  // The file in the list clicked, a name typed: the name takes the clicked
  // one's place after the folder, whose "é" is one character of the field
  // and two bytes.
  click_and_expect("xm:files", "files");
  chooser = x.wait_window("^Sampler files$", 4s);
  ASSERT_FALSE(chooser.empty());
  ASSERT_TRUE(x.wait_put_up(chooser));
  ASSERT_TRUE(x.click(x.wait_window("^kit:chooser:files$"), 20, 8));
  const std::string selection = x.wait_window("^kit:chooser:selection$");
  const std::string clicked = (folder / "old.dat").string();
  for (int i = 0; i < 30 && x.property(selection, "KIT_TEXT") != clicked; ++i) std::this_thread::sleep_for(100ms);
  ASSERT_EQ(x.property(selection, "KIT_TEXT"), clicked) << "the click took the listed file";
  ASSERT_TRUE(x.type("new.dat"));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(wait_for_text(trace, "file 1 " + (folder / "new.dat").string() + " 0\n", 4s))
      << read_file(trace);

  // A question over a modal window, the keyboard in the window under it:
  // Escape answers the question (No, as its close box), not the window;
  // then Escape answers the window.
  click_and_expect("xm:modal", "modal shown");
  const std::string modal = x.wait_window("^Sampler modal$", 4s);
  ASSERT_FALSE(modal.empty());
  click_and_expect("xm:modal_ask", "modal ask");
  const std::string over = x.wait_window("^Sampler over modal$", 4s);
  ASSERT_FALSE(over.empty());
  ASSERT_TRUE(x.wait_put_up(over));
  ASSERT_TRUE(x.focus(modal));
  ASSERT_TRUE(x.key("Escape"));
  EXPECT_TRUE(wait_for_text(trace, "answer 2 to Sampler over modal\n", 3s)) << read_file(trace);
  EXPECT_EQ(read_file(trace).find("modal escape"), std::string::npos) << "the window under the box answered";
  ASSERT_TRUE(x.focus(modal));
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(x.key("Escape"));
  EXPECT_TRUE(wait_for_text(trace, "modal escape\n", 3s)) << read_file(trace);

  // Colour chooser confirmed at once keeps the colour it started with.
  click_and_expect("xm:colour", "colour");
  std::string colour = x.wait_window("^Sampler colour$", 4s);
  ASSERT_FALSE(colour.empty());
  x.focus(colour);
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(wait_for_text(trace, "colour 1 " + std::to_string(0x102030) + "\n", 3s))
      << read_file(trace);

  // The editor window grows by what is appended, and its close box reports
  // where it stood.
  click_and_expect("xm:log", "log length 23");
  click_and_expect("xm:log", "log length 46");
  std::string log = x.wait_window("^Sampler log$", 2s);
  ASSERT_FALSE(log.empty());
  ASSERT_TRUE(x.send_close(log));
  EXPECT_TRUE(wait_for_text(trace, "log closed at 300,600\n", 3s)) << read_file(trace);

  std::string root = x.wait_window("^Sampler window$", 2s);
  ASSERT_TRUE(x.send_close(root));
  auto status = app.wait(5s);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
}

}  // namespace
