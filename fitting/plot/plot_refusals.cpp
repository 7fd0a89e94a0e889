/*
 * Keeps one draw record for the whole program, which refusal_draw opens and closes and refuse_plot
 * fills, and compares it with the texts the previous draw left in shared state.
 */
#include "plot/plot_refusals.h"

#include <algorithm>
#include <vector>

#include "pelk_io_messages.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

struct draw_state {
  bool drawing = false, repeat = false;
  std::string choice;
  std::vector<std::string> shown;
};

draw_state& current() {
  static draw_state d;
  return d;
}

}  // namespace

refusal_draw::refusal_draw(std::string choice) {
  draw_state& d = current();
  d.repeat = !refused_plot_choice.empty() && refused_plot_choice == choice;
  d.choice = std::move(choice);
  d.shown.clear();
  d.drawing = true;
}

refusal_draw::~refusal_draw() {
  draw_state& d = current();
  d.drawing = false;
  // A draw without refusals forgets the choice, so the same refusal made later shows its box
  // again.
  refused_plot_choice = d.shown.empty() ? std::string() : d.choice;
  refused_plot_texts = std::move(d.shown);
  d.shown.clear();
}

void refuse_plot(std::string_view text) {
  draw_state& d = current();
  if (d.drawing) {
    d.shown.emplace_back(text);
    const auto times = [text](const std::vector<std::string>& v) { return std::count(v.begin(), v.end(), text); };
    // The text was added above, so the count includes this one: if the last draw gave it twice,
    // the first two are silent now and a third shows.
    if (d.repeat && times(d.shown) <= times(refused_plot_texts)) return;
  }
  pelk_io_messages::info_message(text);
}

}  // namespace kalvor7
