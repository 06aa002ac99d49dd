# The resources of korvel.exe (the icon made from the PNG drawings in
# app/icons, the manifest and the version block) and of korvel-convert.exe
# (the icon, its own manifest and the version block), compiled by windres;
# static programs.
enable_language(RC)
find_program(KORVEL_ICOTOOL icotool REQUIRED)

# 16 to 128 as 32-bit images; 256 stored as PNG, as Windows expects.
set(KORVEL_ICO ${CMAKE_CURRENT_BINARY_DIR}/korvel.ico)
set(KORVEL_ICO_ARGS "")
foreach(size IN LISTS KORVEL_ICON_SIZES)
  if(size EQUAL 256)
    list(APPEND KORVEL_ICO_ARGS -r ${CMAKE_CURRENT_SOURCE_DIR}/icons/korvel-${size}.png)
  else()
    list(APPEND KORVEL_ICO_ARGS ${CMAKE_CURRENT_SOURCE_DIR}/icons/korvel-${size}.png)
  endif()
endforeach()
add_custom_command(
  OUTPUT ${KORVEL_ICO}
  COMMAND ${KORVEL_ICOTOOL} -c -o ${KORVEL_ICO} ${KORVEL_ICO_ARGS}
  DEPENDS ${KORVEL_ICON_FILES}
  COMMENT "Making the program icon korvel.ico"
  VERBATIM)
add_custom_target(korvel_ico DEPENDS ${KORVEL_ICO})

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/KorvelResources.h.in
               ${CMAKE_CURRENT_BINARY_DIR}/KorvelResources.h @ONLY)
# Both manifests name the version of the version block.
set(KORVEL_MANIFEST_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
foreach(manifest korvel korvel-convert)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/${manifest}.manifest.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${manifest}.manifest @ONLY)
endforeach()
set(KORVEL_VERSION_RC ${CMAKE_CURRENT_SOURCE_DIR}/windows/VersionInfo.rc)
add_library(korvel_resources OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/windows/korvel.rc)
target_include_directories(korvel_resources PRIVATE ${CMAKE_CURRENT_BINARY_DIR} ${wxWidgets_INCLUDE_DIRS})
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/windows/korvel.rc PROPERTIES
  OBJECT_DEPENDS "${KORVEL_ICO};${CMAKE_CURRENT_BINARY_DIR}/korvel.manifest;${KORVEL_VERSION_RC}")
add_dependencies(korvel_resources korvel_ico)
target_sources(korvel PRIVATE $<TARGET_OBJECTS:korvel_resources>)

# korvel-convert is made in cli/, before this folder; its resources are
# added here, where the icon is.
add_library(korvel_convert_resources OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/windows/korvel-convert.rc)
target_include_directories(korvel_convert_resources PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/windows/korvel-convert.rc PROPERTIES
  OBJECT_DEPENDS "${KORVEL_ICO};${CMAKE_CURRENT_BINARY_DIR}/korvel-convert.manifest;${KORVEL_VERSION_RC}")
add_dependencies(korvel_convert_resources korvel_ico)
target_sources(korvel-convert PRIVATE $<TARGET_OBJECTS:korvel_convert_resources>)
# No DLLs beside the program: the C and C++ run-times and threads inside.
target_link_options(korvel PRIVATE -static)
