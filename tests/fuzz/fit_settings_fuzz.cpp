// Random settings files through the fitting program's reader; whatever it
// takes goes through the writer and back. Nothing may crash or read out of
// bounds, the written file must read without a message, and a second round
// must write the same file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_lines.h"

#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = kalvor7_fuzz::lines_of(data, size);
  kalvor7::settings_values v;
  v.sa = kalvor7::sa_cond_builtin;
  (void)kalvor7::read_settings_lines(lines, '/', v);

  const std::string text = kalvor7::settings_text(v);
  kalvor7::settings_values again;
  if (kalvor7::read_settings_lines(kalvor7_fuzz::lines_of(text), '/', again)) std::abort();
  if (kalvor7::settings_text(again) != text) std::abort();
  return 0;
}
