// Reading a grid in a real window: the Motif grid publishes its visible
// cells on its window as the property KIT_CELLS, one line per cell,
// "column row x y width height text" (headers are row 0, row labels column
// 0, a box "1" when ticked and "0" when not; the rectangle is in pixels of
// the grid's window). Tests read values back and click cells through it.
#ifndef KALVOR7_TESTS_WINDOW_GRID_CELLS_H
#define KALVOR7_TESTS_WINDOW_GRID_CELLS_H

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "xvfb_session.h"

namespace kalvor7_window {

struct grid_cell {
  int column = 0, row = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::string text;
};

// The lines of a published KIT_CELLS text; a line that does not read is
// left out.
std::vector<grid_cell> parse_cells(const std::string& published);
// What the grid's window publishes now.
std::vector<grid_cell> grid_cells(XvfbSession& x, const std::string& grid);
// The cell at (column, row) among the visible ones.
std::optional<grid_cell> find_cell(const std::vector<grid_cell>& cells, int column, int row);
// The text of a visible cell, nullopt when it is not visible.
std::optional<std::string> cell_text(const std::vector<grid_cell>& cells, int column, int row);

// Polls the grid until `done` holds for its cells, or the deadline passes;
// returns the cells last read either way.
std::vector<grid_cell> wait_cells(XvfbSession& x, const std::string& grid,
                                  const std::function<bool(const std::vector<grid_cell>&)>& done,
                                  std::chrono::milliseconds deadline = std::chrono::seconds(30));
// Polls until the cell (column, row) shows `text`; returns what it showed
// last ("" when not visible).
std::string wait_cell(XvfbSession& x, const std::string& grid, int column, int row, const std::string& text,
                      std::chrono::milliseconds deadline = std::chrono::seconds(30));
// Clicks the middle of a visible cell; false when it is not visible.
bool click_cell(XvfbSession& x, const std::string& grid, int column, int row);

}  // namespace kalvor7_window

#endif
