# The environment of the real-window tests and the programs they start. In
# the sanitizer build the leak checker passes over what the libraries under
# Motif keep (tests/lsan.supp). It records allocations with the fast
# unwinder: the slow one, taken on every allocation, made the programs so
# slow that a drop-down list opened after the keys meant for it had been
# typed, and the suppressions match the same frames either way.
set(window_test_env)
if(KALVOR7_SANITIZE)
  set(window_test_env ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endif()

# A real-window test waits for windows by polling, with limits of its own;
# ctest's limit is only for a test that hangs. It is wide because a small
# machine running the sanitizer build takes several times as long.
set(window_test_timeout 300)
