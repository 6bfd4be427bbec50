# Installs the build into a temporary root as a package would (prefix /usr),
# then checks its desktop entry, its AppStream file and the tree they describe
# (the icon and the launchable entry) with desktop-file-validate and appstreamcli.
include("${CMAKE_CURRENT_LIST_DIR}/TestFolder.cmake")
require_tool("${DESKTOP_FILE_VALIDATE}" desktop-file-validate desktop-file-utils)
require_tool("${APPSTREAMCLI}" appstreamcli appstream)
require_tool("${GROFF}" groff groff-base)
make_test_folder(root)

execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${root}" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix /usr
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  fail("${root}" "cmake --install failed:\n${said}")
endif()

set(share "${root}/usr/share")
set(desktop "${share}/applications/${APP_ID}.desktop")
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}" RESULT_VARIABLE result OUTPUT_VARIABLE said
                ERROR_VARIABLE said)
# It ends well after warnings too; those count as failures here.
if(NOT result EQUAL 0 OR said MATCHES "error|warning")
  fail("${root}" "desktop-file-validate ${desktop}:\n${said}")
endif()

foreach(check "validate;${share}/metainfo/${APP_ID}.metainfo.xml" "validate-tree;${root}")
  list(GET check 0 command)
  list(GET check 1 target)
  execute_process(COMMAND "${APPSTREAMCLI}" ${command} --no-net "${target}" RESULT_VARIABLE result
                  OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT result EQUAL 0)
    fail("${root}" "appstreamcli ${command} --no-net ${target}:\n${said}")
  endif()
  message(STATUS "appstreamcli ${command}: ${said}")
endforeach()
# The manual page renders without a warning from groff.
set(manPage "${share}/man/man1/pelnor.1")
if(NOT EXISTS "${manPage}")
  fail("${root}" "the manual page ${manPage} was not installed")
endif()
execute_process(COMMAND "${GROFF}" -man -ww -z "${manPage}" RESULT_VARIABLE result OUTPUT_VARIABLE said
                ERROR_VARIABLE said)
if(NOT result EQUAL 0 OR NOT said STREQUAL "")
  fail("${root}" "groff -man -ww ${manPage}:\n${said}")
endif()
file(REMOVE_RECURSE "${root}")
