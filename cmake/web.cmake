# The web build (emcmake cmake): the editor as a static page, without ncurses, libpng and zlib. The
# core compiles unchanged; the terminal method and the command-line tools stay out.
file(GLOB MORVANE_WORLD_SOURCES CONFIGURE_DEPENDS src/world/*.cpp)
add_library(morvane_world STATIC ${MORVANE_WORLD_SOURCES})
target_include_directories(morvane_world PUBLIC src)

add_library(morvane_display STATIC src/screen/display/cp437.cpp src/screen/display/display_registry.cpp
                                   src/screen/display/memory_display.cpp src/screen/display/web_display.cpp)
target_include_directories(morvane_display PUBLIC src)
target_compile_definitions(morvane_display PRIVATE MORVANE_WEB_BUILD)

file(GLOB_RECURSE MORVANE_SOURCES CONFIGURE_DEPENDS src/app/*.cpp src/codeedit/*.cpp src/screen/*.cpp)
list(FILTER MORVANE_SOURCES EXCLUDE REGEX ".*/src/(app/main|app/command_line|app/tools/.*|screen/display/.*)\\.cpp$")
add_library(morvane_core STATIC ${MORVANE_SOURCES})
target_include_directories(morvane_core PUBLIC src)
target_link_libraries(morvane_core PUBLIC morvane_world morvane_display)
target_compile_definitions(morvane_core PRIVATE MORVANE_VERSION="${PROJECT_VERSION}")

# The page: the module, its loader, the page around it and the font.
set(MORVANE_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(morvane_web web/web_main.cpp)
set_target_properties(morvane_web PROPERTIES OUTPUT_NAME morvane RUNTIME_OUTPUT_DIRECTORY ${MORVANE_SITE})
target_link_libraries(morvane_web PRIVATE morvane_core)
target_link_options(morvane_web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16777216
  -sMODULARIZE=1 -sEXPORT_NAME=createMorvane -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  -lidbfs.js -sENVIRONMENT=web,node)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(MORVANE_FONT /usr/share/consolefonts/default8x16.psf.gz CACHE FILEPATH "The console font the page carries")
add_custom_command(OUTPUT ${MORVANE_SITE}/font.js
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/web/make_font.py ${MORVANE_FONT} ${MORVANE_SITE}/font.js
  DEPENDS ${CMAKE_SOURCE_DIR}/web/make_font.py ${MORVANE_FONT}
  COMMENT "Converting the console font for the page")
set(MORVANE_PAGE_FILES index.html page.js page.css)
set(page_outputs ${MORVANE_SITE}/font.js)
foreach(file ${MORVANE_PAGE_FILES})
  add_custom_command(OUTPUT ${MORVANE_SITE}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${MORVANE_SITE}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
  list(APPEND page_outputs ${MORVANE_SITE}/${file})
endforeach()
add_custom_target(morvane_page ALL DEPENDS ${page_outputs})
add_dependencies(morvane_web morvane_page)

# The core's test suites, built for node from Debian's GoogleTest sources. Tests that need a Unix host
# (the terminal, FIFOs, fork, file permissions) stay out: their files, and the cases listed below.
option(MORVANE_WEB_TESTS "Build the core's test suites for node" OFF)
if(MORVANE_WEB_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(library gtest gtest_main gmock)
    target_compile_options(${library} PRIVATE -Wno-error -O1)
  endforeach()
  file(GLOB support_sources CONFIGURE_DEPENDS tests/support/*.cpp)
  add_library(morvane_web_test_support STATIC ${support_sources})
  target_include_directories(morvane_web_test_support PUBLIC tests)
  target_link_libraries(morvane_web_test_support PUBLIC morvane_core gtest)
  target_compile_options(morvane_web_test_support PRIVATE -O1)
  enable_testing()
  include(cmake/web_host_only_tests.cmake)
  add_custom_target(node_tests)
  foreach(area app world codeedit screen)
    file(GLOB_RECURSE area_tests CONFIGURE_DEPENDS tests/${area}/*.cpp)
    list(FILTER area_tests EXCLUDE REGEX ".*/tests/(app/tools/.*|screen/display/(terminal_.*|dos_display_test))\\.cpp$")
    add_executable(node_${area}_tests ${area_tests})
    target_include_directories(node_${area}_tests PRIVATE tests)
    target_link_libraries(node_${area}_tests PRIVATE morvane_web_test_support gtest_main)
    target_compile_options(node_${area}_tests PRIVATE -O1)
    target_link_options(node_${area}_tests PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                        -sENVIRONMENT=node -O1)
    set_target_properties(node_${area}_tests PROPERTIES EXCLUDE_FROM_ALL TRUE)
    add_dependencies(node_tests node_${area}_tests)
    add_test(NAME node.${area}
      COMMAND node --no-experimental-fetch $<TARGET_FILE:node_${area}_tests> "--gtest_filter=-${MORVANE_HOST_ONLY_TESTS}"
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  endforeach()
endif()
