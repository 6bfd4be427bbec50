# A fresh folder under the system's temporary folder for one test script, and
# a failure that removes it first.
function(make_test_folder variable)
  set(base "$ENV{TMPDIR}")
  if(NOT base)
    set(base /tmp)
  endif()
  string(RANDOM LENGTH 10 tag)
  set(folder "${base}/pelnor-test-${tag}")
  file(MAKE_DIRECTORY "${folder}")
  set(${variable} "${folder}" PARENT_SCOPE)
endfunction()

macro(fail folder text)
  file(REMOVE_RECURSE "${folder}")
  message(FATAL_ERROR "${text}")
endmacro()

# A tool the test needs; scripts/install-deps.sh test installs them all.
function(require_tool path name package)
  if("${path}" STREQUAL "" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${name} is missing: install ${package} (bash scripts/install-deps.sh test)")
  endif()
endfunction()
