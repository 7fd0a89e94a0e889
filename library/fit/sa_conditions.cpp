// The two sets of annealing conditions and the texts of the annealer's
// refusals.
#include "eos_anneal.h"

namespace kalvor7 {

namespace {

constexpr SA_COND_TYPE default_set{10.0f, 0.85f, 0.01f, 2000, 30, 50};
// A thermal EoS stops sooner and less strictly.
constexpr SA_COND_TYPE thermal_set{10.0f, 0.85f, 0.05f, 1500, 30, 50};

}  // namespace

void sa_default_conditions(SA_COND_TYPE& cond) { cond = default_set; }

void sa_therm_conditions(SA_COND_TYPE& cond) { cond = thermal_set; }

std::string_view sa_status_text(int status) {
  switch (status) {
    case SA_OUT_OF_BOUNDS: return "The starting values are outside the bounds. Please check values!";
    case SA_TEMPERATURE_NOT_POSITIVE: return " The initial Temperature is not positive. Please reset de variable t.";
    default: return {};
  }
}

}  // namespace kalvor7
