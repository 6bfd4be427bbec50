# Builds the .deb into a temporary folder and checks what it holds and what it
# depends on: the shared libraries dpkg-shlibdeps found, and the packages that
# pelnor loads or starts at run time.
include("${CMAKE_CURRENT_LIST_DIR}/TestFolder.cmake")
require_tool("${CPACK}" cpack cmake)
require_tool("${DPKG_DEB}" dpkg-deb dpkg)
find_program(shlibdeps dpkg-shlibdeps)
require_tool("${shlibdeps}" dpkg-shlibdeps dpkg-dev)
make_test_folder(out)

execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${out}"
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(GLOB debs "${out}/pelnor_*.deb")
list(LENGTH debs count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
  fail("${out}" "cpack -G DEB made ${count} packages:\n${said}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --field "${debs}" Package Depends Section OUTPUT_VARIABLE fields)
foreach(wanted "Package: pelnor" "libqt6widgets6" "libqt6network6" "libxdo3" "libc6" "libqt6sql6-sqlite"
        "qt6-qpa-plugins" "xdg-utils" "Section: mail")
  string(FIND "${fields}" "${wanted}" at)
  if(at LESS 0)
    fail("${out}" "the package lacks \"${wanted}\":\n${fields}")
  endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --contents "${debs}" OUTPUT_VARIABLE contents)
foreach(wanted "./usr/bin/pelnor" "./usr/share/applications/${APP_ID}.desktop"
        "./usr/share/metainfo/${APP_ID}.metainfo.xml" "./usr/share/man/man1/pelnor.1" "./usr/share/icons/hicolor/48x48/apps/${APP_ID}.png"
        "./usr/share/pelnor/icons/hicolor/256x256/apps/${APP_ID}.png")
  string(FIND "${contents}" "${wanted}" at)
  if(at LESS 0)
    fail("${out}" "the package does not hold ${wanted}:\n${contents}")
  endif()
endforeach()
file(REMOVE_RECURSE "${out}")
