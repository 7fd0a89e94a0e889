/*
 * Turns the text a grid publishes into cell records, then looks up, waits for and clicks cells
 * through them. Each vector is a snapshot: waiting and clicking read the property afresh, while
 * the lookups see just the vector they are given.
 */
#include "grid_cells.h"

#include <sstream>
#include <thread>

namespace kalvor7_window {

std::vector<grid_cell> parse_cells(const std::string& published) {
  std::vector<grid_cell> out;
  std::istringstream lines(published);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    grid_cell c;
    if (!(in >> c.column >> c.row >> c.x >> c.y >> c.width >> c.height)) continue;
    // Drops only the separating space, so a text's own leading spaces survive. An empty text makes
    // getline fail, yet the cell is kept with "".
    if (in.peek() == ' ') in.get();
    std::getline(in, c.text);
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<grid_cell> grid_cells(XvfbSession& x, const std::string& grid) {
  return parse_cells(x.property(grid, "KIT_CELLS"));
}

std::optional<grid_cell> find_cell(const std::vector<grid_cell>& cells, int column, int row) {
  for (const grid_cell& c : cells)
    if (c.column == column && c.row == row) return c;
  return std::nullopt;
}

std::optional<std::string> cell_text(const std::vector<grid_cell>& cells, int column, int row) {
  std::optional<grid_cell> c = find_cell(cells, column, row);
  if (!c) return std::nullopt;
  return c->text;
}

std::vector<grid_cell> wait_cells(XvfbSession& x, const std::string& grid,
                                  const std::function<bool(const std::vector<grid_cell>&)>& done,
                                  std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  std::vector<grid_cell> cells = grid_cells(x, grid);
  // The condition is tested before the clock, so even a zero deadline gets one read and test.
  // Callers must check the returned cells, since a timeout looks the same.
  while (!done(cells) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    cells = grid_cells(x, grid);
  }
  return cells;
}

std::string wait_cell(XvfbSession& x, const std::string& grid, int column, int row, const std::string& text,
                      std::chrono::milliseconds deadline) {
  // A cell out of view gives nullopt, which differs even from an empty `text`.
  const std::vector<grid_cell> cells = wait_cells(
      x, grid, [&](const std::vector<grid_cell>& c) { return cell_text(c, column, row) == text; }, deadline);
  return cell_text(cells, column, row).value_or("");
}

bool click_cell(XvfbSession& x, const std::string& grid, int column, int row) {
  std::optional<grid_cell> c = find_cell(grid_cells(x, grid), column, row);
  // With x 10 and width 60 the click lands at 40.
  return c && x.click(grid, c->x + c->width / 2, c->y + c->height / 2);
}

}  // namespace kalvor7_window
