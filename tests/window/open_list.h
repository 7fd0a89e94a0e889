// Reading the open list of a drop-down list or of a grid's menu cell in a
// real window: the kit shows it in a window of its own named "kit:list",
// which publishes the highlighted item (KIT_CHOICE, 0-based, -1 none; its
// text in KIT_TEXT) and the items shown (KIT_ITEMS, one line each, "index x
// y width height text" in pixels of that window). Tests wait for the list,
// follow its highlight and press on its items through these.
#ifndef KALVOR7_TESTS_WINDOW_OPEN_LIST_H
#define KALVOR7_TESTS_WINDOW_OPEN_LIST_H

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "xvfb_session.h"

namespace kalvor7_window {

struct list_item {
  int index = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::string text;
};

// The open list's window, "" when none showed before the deadline.
std::string wait_open_list(XvfbSession& x, std::chrono::milliseconds deadline = std::chrono::seconds(10));
// Whether no list is open (polled until the deadline).
bool wait_list_closed(XvfbSession& x, std::chrono::milliseconds deadline = std::chrono::seconds(10));
// The highlighted item of the open list, polled until it is `want` or the
// deadline passes; the last one read (-2 when the list is gone).
int wait_highlight(XvfbSession& x, const std::string& list, int want,
                   std::chrono::milliseconds deadline = std::chrono::seconds(10));
std::vector<list_item> list_items(XvfbSession& x, const std::string& list);
std::optional<list_item> find_item(const std::vector<list_item>& items, const std::string& text);

// A menu cell worked by the keyboard alone, the grid's keyboard on it:
// Return opens the cell's list, highlighted on the cell's choice; each of
// `moves` ("Up", "Down") moves the highlight by one item and leaves the
// cell as it was; then `last`: "Return" takes the highlighted item,
// "Escape" closes the list on the cell's choice. Every step is waited for.
// Returns what went otherwise, "" when all went so; `chosen` is what the
// cell shows at the end.
std::string work_cell_by_keys(XvfbSession& x, const std::string& grid, int column, int row,
                              const std::vector<std::string>& moves, const std::string& last, std::string& chosen);

}  // namespace kalvor7_window

#endif
