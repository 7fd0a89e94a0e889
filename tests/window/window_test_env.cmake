# The environment of the real-window tests and the programs they start. In
# the sanitizer build the leak checker passes over what the libraries under
# Motif keep (tests/lsan.supp) and unwinds fully, so that it can tell their
# frames from ours.
set(window_test_env)
# The kit's model tests on Motif measure and lay out many texts: with the
# slow unwinder on every allocation the axis layout table alone outlasts
# its time, so they record with the fast one, as the headless run does.
set(window_model_test_env)
if(KALVOR7_SANITIZE)
  set(window_test_env ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:fast_unwind_on_malloc=0")
  set(window_model_test_env ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endif()

# A real-window test waits for windows by polling, with limits of its own;
# ctest's limit is only for a test that hangs. It is wide because a small
# machine running the sanitizer build takes several times as long.
set(window_test_timeout 300)
