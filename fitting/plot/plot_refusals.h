// The information boxes that refuse a plot choice (an axis pair the data or
// the EoS cannot give, a V-CV parameter without a variance). A box is shown
// when the user makes the choice, not again at each redraw of the same
// choice that a resize, a zoom or a field that changes nothing of it
// causes: a redraw of the choice last refused shows only the refusals that
// one did not. Within one draw every refusal shows, a refusal made for each
// ticked group once for each. What was refused last is kept in
// refused_plot_choice and refused_plot_texts.
#ifndef KALVOR7_PLOT_REFUSALS_H
#define KALVOR7_PLOT_REFUSALS_H

#include <string>
#include <string_view>

namespace kalvor7 {

// A draw of the plot choice `choice` (a text naming everything its
// refusals depend on), from construction to destruction. Draws do not nest.
class refusal_draw {
 public:
  explicit refusal_draw(std::string choice);
  ~refusal_draw();
  refusal_draw(const refusal_draw&) = delete;
  refusal_draw& operator=(const refusal_draw&) = delete;
};

// A refusal of the choice under draw: an information box unless the draw
// repeats the choice last refused and that draw gave the same box as
// often. Outside a draw, always the box.
void refuse_plot(std::string_view text);

}  // namespace kalvor7

#endif
