# Installs the build into a scratch folder and fails when an installed file
# holds the path of the source tree or of the build tree: a copy installed
# elsewhere must find nothing there for the wrong reason.
# -DBUILD=<build tree> -DSOURCE=<source tree> -DSCRATCH=<empty folder>
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${SCRATCH}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${installed})")
endif()
file(GLOB_RECURSE files ${SCRATCH}/*)
if(NOT files)
  message(FATAL_ERROR "nothing was installed into ${SCRATCH}")
endif()
set(bad "")
foreach(tree ${SOURCE} ${BUILD})
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" pattern "${tree}")
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "${pattern}")
    if(lines)
      list(GET lines 0 line)
      string(APPEND bad "${f} holds ${tree}: ${line}\n")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
if(bad)
  message(FATAL_ERROR "${bad}")
endif()
