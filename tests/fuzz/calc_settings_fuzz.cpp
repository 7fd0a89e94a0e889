// Random settings files through the calculator's reader; whatever it takes
// goes through the writer and back. Nothing may crash or read out of
// bounds, and a record written from finite values must read back with the
// indices it was written with.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_lines.h"

#include "pelk_eos.h"
#include "settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = kalvor7_fuzz::lines_of(input);

  const vumocalc::settings_content c = vumocalc::parse_settings(lines, '/');
  pelk_eos::EOS_TYPE e1, e2;
  pelk_eos::init_eos_type(e1);
  pelk_eos::init_eos_type(e2);
  pelk_eos::init_eos_thermal(e2);
  vumocalc::apply_settings(c, e1, e2);

  const std::string text = vumocalc::settings_text(c.last_dir, e1, e2);
  std::vector<std::string> again;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t nl = text.find('\n', at);
    again.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  const vumocalc::settings_content back = vumocalc::parse_settings(again, '/');
  const pelk_eos::EOS_TYPE* eos[2] = {&e1, &e2};
  for (int k = 0; k < 2; ++k) {
    bool finite = std::isfinite(eos[k]->tref) && eos[k]->tref > -9999.0f && eos[k]->tref < 99999.0f;
    for (int i = 1; i <= pelk_eos::n_eos_params; ++i) finite = finite && std::isfinite(eos[k]->params(i));
    if (!c.eos[k].record || !finite) continue;
    const vumocalc::settings_eos& b = back.eos[k];
    if (!b.record) std::abort();
    if (b.imodel != eos[k]->imodel || b.iorder != eos[k]->iorder || b.linear != eos[k]->linear) std::abort();
    if (k == 1 && b.itherm != eos[k]->itherm) std::abort();
  }
  return 0;
}
