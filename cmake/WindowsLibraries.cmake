# Every library the Windows cross-build links, found in one place: what the
# scripts build into their cache folder from Debian's source packages
# (scripts/build-wxwidgets-windows, scripts/build-xlsxwriter-windows),
# mingw-w64's zlib from Debian, and Debian's header-only CLI11 seen through
# a folder of its own, so that no other Linux header reaches the cross
# build. A path given on the command line wins; without one the scripts are
# run (the first time wxWidgets takes 20 to 30 minutes), so that
# `cmake --preset windows` configures on its own.

# The folder a script builds its library into (once; later runs print the
# same folder at once), for the sources of this checkout.
function(korvel_script_build result script)
  execute_process(COMMAND "${CMAKE_SOURCE_DIR}/scripts/${script}" OUTPUT_VARIABLE printed
                  RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed)
    message(FATAL_ERROR "scripts/${script} failed")
  endif()
  # Its folder is the last line it prints.
  string(REGEX REPLACE ".*\n" "" printed "${printed}")
  set(${result} "${printed}" PARENT_SCOPE)
endfunction()

# libxlsxwriter, static, with its zlib.
if(NOT KORVEL_XLSXWRITER_PREFIX)
  korvel_script_build(found build-xlsxwriter-windows)
  set(KORVEL_XLSXWRITER_PREFIX "${found}" CACHE PATH
      "libxlsxwriter for Windows (scripts/build-xlsxwriter-windows)" FORCE)
endif()
if(NOT EXISTS "${KORVEL_XLSXWRITER_PREFIX}/lib/libxlsxwriter.a")
  message(FATAL_ERROR "KORVEL_XLSXWRITER_PREFIX: give the folder scripts/build-xlsxwriter-windows prints")
endif()
find_package(ZLIB REQUIRED)
add_library(korvel_xlsxwriter STATIC IMPORTED)
set_target_properties(korvel_xlsxwriter PROPERTIES
  IMPORTED_LOCATION "${KORVEL_XLSXWRITER_PREFIX}/lib/libxlsxwriter.a"
  INTERFACE_INCLUDE_DIRECTORIES "${KORVEL_XLSXWRITER_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
set(KORVEL_XLSXWRITER korvel_xlsxwriter)

# wxWidgets' Windows port, linked statically: its wx-config, and its
# libraries looked for under the cross build's roots only.
if(KORVEL_BUILD_GUI)
  if(NOT wxWidgets_CONFIG_EXECUTABLE)
    korvel_script_build(found build-wxwidgets-windows)
    set(wxWidgets_CONFIG_EXECUTABLE "${found}/bin/wx-config" CACHE FILEPATH "wx-config" FORCE)
  endif()
  set(wxWidgets_CONFIG_OPTIONS --static)
  get_filename_component(KORVEL_WX_PREFIX "${wxWidgets_CONFIG_EXECUTABLE}" DIRECTORY)
  get_filename_component(KORVEL_WX_PREFIX "${KORVEL_WX_PREFIX}" DIRECTORY)
  list(APPEND CMAKE_FIND_ROOT_PATH ${KORVEL_WX_PREFIX})
endif()

# CLI11: a folder holding only its headers, and a package config naming it.
if(NOT CLI11_DIR)
  set(KORVEL_CLI11_ROOT "${CMAKE_BINARY_DIR}/cli11")
  file(MAKE_DIRECTORY "${KORVEL_CLI11_ROOT}/include")
  file(CREATE_LINK /usr/include/CLI "${KORVEL_CLI11_ROOT}/include/CLI" SYMBOLIC)
  file(WRITE "${KORVEL_CLI11_ROOT}/CLI11Config.cmake" "if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${KORVEL_CLI11_ROOT}/include\")
endif()
")
  set(CLI11_DIR "${KORVEL_CLI11_ROOT}" CACHE PATH "CLI11's package config" FORCE)
endif()
