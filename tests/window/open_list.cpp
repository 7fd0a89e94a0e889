/*
 * Polls the kit's list window and the properties it publishes, and turns them into values a test
 * can compare. The waits share one shape: read, compare, sleep 40 ms, give up at a deadline on the
 * steady clock. work_cell_by_keys strings them together: it checks the grid's cursor, opens the
 * list, follows each highlight, then waits for the list to close, the cell to show its text and
 * the cursor to return.
 */
#include "open_list.h"

#include "grid_cells.h"

#include <algorithm>
#include <sstream>
#include <thread>

namespace kalvor7_window {

std::string wait_open_list(XvfbSession& x, std::chrono::milliseconds deadline) {
  return x.wait_window("^kit:list$", deadline);
}

bool wait_list_closed(XvfbSession& x, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  // Windows are looked up before the clock, so a list already gone counts as closed even with a
  // zero deadline.
  while (!x.wait_windows("^kit:list$", std::chrono::milliseconds(100)).empty()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  return true;
}

int wait_highlight(XvfbSession& x, const std::string& list, int want, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    const std::string shown = x.property(list, "KIT_CHOICE");
    // An empty property gives -2, apart from the -1 of no highlight; stoi throws on text that is
    // no number.
    const int now = shown.empty() ? -2 : std::stoi(shown);
    if (now == want || std::chrono::steady_clock::now() >= end) return now;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
}

std::vector<list_item> list_items(XvfbSession& x, const std::string& list) {
  std::vector<list_item> out;
  std::istringstream lines(x.property(list, "KIT_ITEMS"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    list_item item;
    if (!(in >> item.index >> item.x >> item.y >> item.width >> item.height)) continue;
    // Only the one separating space is dropped, so blanks that begin the item's own text are kept.
    if (in.peek() == ' ') in.get();
    std::getline(in, item.text);
    out.push_back(std::move(item));
  }
  return out;
}

std::optional<list_item> find_item(const std::vector<list_item>& items, const std::string& text) {
  for (const list_item& i : items)
    if (i.text == text) return i;
  return std::nullopt;
}

std::string work_cell_by_keys(XvfbSession& x, const std::string& grid, int column, int row,
                              const std::vector<std::string>& moves, const std::string& last, std::string& chosen) {
  const std::string at = std::to_string(column) + " " + std::to_string(row);
  chosen = cell_text(grid_cells(x, grid), column, row).value_or("");
  if (x.property(grid, "KIT_CURSOR") != at) return "the grid's keyboard is not on cell " + at;
  const std::string before = chosen;
  if (!x.key("Return")) return "no key";
  const std::string list = wait_open_list(x);
  if (list.empty()) return "Return did not open the list of cell " + at;
  const std::vector<list_item> items = list_items(x, list);
  const std::optional<list_item> held = find_item(items, before);
  if (!held) return "the list holds no \"" + before + "\": " + x.property(list, "KIT_ITEMS");
  int want = held->index;
  if (wait_highlight(x, list, want) != want) return "the list opened on another item than the cell's";
  const int last_item = int(items.size()) - 1;  // every item shows: the lists tried are short
  for (const std::string& key : moves) {
    // The highlight stops at the ends: with 3 items, "Down" on item 2 stays on 2. A key other than
    // "Down" counts as one up.
    want = std::clamp(want + (key == "Down" ? 1 : -1), 0, last_item);
    if (!x.key(key)) return "no key";
    if (wait_highlight(x, list, want) != want) return key + " showed no highlight on item " + std::to_string(want);
    if (cell_text(grid_cells(x, grid), column, row) != before) return "a highlight changed the cell";
  }
  // Read while the list is open, since the property goes with its window.
  const std::string highlighted = x.property(list, "KIT_TEXT");
  if (!x.key(last)) return "no key";
  if (!wait_list_closed(x)) return last + " left the list open";
  const std::string want_text = last == "Return" ? highlighted : before;
  chosen = wait_cell(x, grid, column, row, want_text, std::chrono::seconds(10));
  if (chosen != want_text) return last + " left the cell showing \"" + chosen + "\", not \"" + want_text + "\"";
  // Up to 100 rounds of 40 ms, about 4 s plus the reads, for the cursor to return.
  for (int i = 0; i < 100 && x.property(grid, "KIT_CURSOR") != at; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  if (x.property(grid, "KIT_CURSOR") != at) return "the grid lost the keyboard";
  return "";
}

}  // namespace kalvor7_window
