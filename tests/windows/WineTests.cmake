# The test folders' GoogleTest binaries built for Windows and run under Wine (tools/windows/wine-run,
# the build's emulator) in the prefix build-windows/wine, on a private X display.
include(GoogleTest)
# One value only: it goes into a list of test properties. Wine keeps quiet by tools/windows/wine-run.
set(TALLYHUE_WINE_ENV "WINEPREFIX=${CMAKE_BINARY_DIR}/wine")

# The prefix's Wine server, up for the whole run (wine_server_up.bash says why) and ended after it.
add_test(NAME wine_server_up COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine_server_up.bash ${CMAKE_SOURCE_DIR})
add_test(NAME wine_server_down COMMAND sh -c "wineserver -k || true")
set_tests_properties(wine_server_up PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${TALLYHUE_WINE_ENV}" LABELS windows)
set_tests_properties(wine_server_down PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${TALLYHUE_WINE_ENV}" LABELS windows)

# GoogleTest built for Windows from the sources Debian ships.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_library(tallyhue_windows_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/TestMain.cpp)
target_link_libraries(tallyhue_windows_test_main PUBLIC GTest::gtest GTest::gmock)
target_compile_definitions(tallyhue_windows_test_main PRIVATE TALLYHUE_SOURCE_DIR_FOR_TESTS="${CMAKE_SOURCE_DIR}")

# tallyhue_gtest as tests/CMakeLists.txt describes it: the folder's binary less its LINUX files.
# SYSTEM_INPUT: the cases open windows and type and click through the system, so no two of them run
# at once (the input goes to whichever window is in front). WINE_SKIP: a GoogleTest filter pattern
# of the cases Wine itself cannot run, each with its reason where the folder names it.
function(tallyhue_gtest name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "SYSTEM_INPUT" "WINE_SKIP" "LINUX")
  set(lock "")
  if(arg_SYSTEM_INPUT)
    set(lock RESOURCE_LOCK wine-program)
  endif()
  set(filter "*")
  if(arg_WINE_SKIP)
    set(filter "-${arg_WINE_SKIP}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(TRANSFORM arg_LINUX PREPEND ${folder}/)
  list(REMOVE_ITEM sources ${arg_LINUX})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE tallyhue_core tallyhue_windows_test_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_FILTER "${filter}"
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES LABELS windows ENVIRONMENT "${TALLYHUE_WINE_ENV}" FIXTURES_REQUIRED wine ${lock})
endfunction()

