# qm_module(<target> <folder> [deps...])
# A library made of every .cpp in <folder>; a folder with no sources yet becomes an
# interface library, so the layers above it still configure.
function(qm_module target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARGN})
    target_compile_definitions(${target} PUBLIC QM_DATA_DIR="${QM_DATA_DIR}")
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARGN})
    target_compile_definitions(${target} INTERFACE QM_DATA_DIR="${QM_DATA_DIR}")
  endif()
endfunction()

# qm_test_suite(<name> <folder> <libs...> [STATE_CHECKS <files...>])
# One GoogleTest executable per test folder, registered with ctest. Every one carries the
# listener that fails a test leaving process-wide state changed (tests/support), with the
# checks of the layers it links given as STATE_CHECKS.
function(qm_test_suite name folder)
  cmake_parse_arguments(PARSE_ARGV 2 suite "" "" "STATE_CHECKS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  list(TRANSFORM suite_STATE_CHECKS PREPEND ${CMAKE_SOURCE_DIR}/tests/support/)
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/state_checks.cpp
                 ${suite_STATE_CHECKS})
  target_link_libraries(${name} PRIVATE ${suite_UNPARSED_ARGUMENTS} GTest::gtest GTest::gmock
                        GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()
