# The unit tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (leaks included): a memory error or an undefined operation anywhere in the core, the
# simulated desktop or the tests fails the test that ran into it. CTest names: unit-asan.*
#
# The sources are taken from the targets that the normal build defines, so this copy
# never drifts from them. Include after tests/unit.
option(TAVORIN_SANITIZED_UNIT_TESTS "Run the unit tests again under ASan and UBSan" ON)
if(NOT TAVORIN_SANITIZED_UNIT_TESTS)
  return()
endif()
if(MSVC)
  message(STATUS "Sanitized unit tests need GCC or Clang: skipped")
  return()
endif()

# Absolute paths of a target's own sources.
function(tavorin_sources_of target out)
  get_target_property(directory ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(result "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${directory}" OUTPUT_VARIABLE absolute)
    list(APPEND result "${absolute}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

tavorin_sources_of(tavorin_core core_sources)
tavorin_sources_of(tavorin_simulated_platform simulated_sources)
tavorin_sources_of(tavorin_pictures pictures_sources)
tavorin_sources_of(tavorin_unit_tests unit_sources)

find_package(GTest REQUIRED)
include(GoogleTest)

set(TAVORIN_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                           -fno-omit-frame-pointer)

add_executable(tavorin_unit_tests_asan ${core_sources} ${pictures_sources} ${simulated_sources}
                                       ${unit_sources})
foreach(original IN ITEMS tavorin_core tavorin_pictures tavorin_simulated_platform
                         tavorin_unit_tests)
  target_include_directories(tavorin_unit_tests_asan PRIVATE
    $<TARGET_PROPERTY:${original},INCLUDE_DIRECTORIES>)
  target_compile_definitions(tavorin_unit_tests_asan PRIVATE
    $<TARGET_PROPERTY:${original},COMPILE_DEFINITIONS>)
endforeach()
target_compile_options(tavorin_unit_tests_asan PRIVATE ${TAVORIN_SANITIZE_FLAGS} -g)
target_link_options(tavorin_unit_tests_asan PRIVATE ${TAVORIN_SANITIZE_FLAGS})
target_link_libraries(tavorin_unit_tests_asan PRIVATE GTest::gtest_main)

set(asan_options detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1)
set(ubsan_options print_stacktrace=1:halt_on_error=1)
gtest_discover_tests(tavorin_unit_tests_asan
  TEST_PREFIX "unit-asan."
  DISCOVERY_TIMEOUT 60
  TEST_LIST tavorin_unit_asan_tests)
# gtest_discover_tests hands each property value on as single words, which splits a list (two
# labels, two variables); a script run after its own sets them on the tests it found.
set(asan_properties ${CMAKE_CURRENT_BINARY_DIR}/tavorin_unit_tests_asan_properties.cmake)
file(WRITE ${asan_properties} "
foreach(test IN LISTS tavorin_unit_asan_tests)
  set_tests_properties(\${test} PROPERTIES
    LABELS \"unit;sanitizer;fast\"
    ENVIRONMENT \"ASAN_OPTIONS=${asan_options};UBSAN_OPTIONS=${ubsan_options}\")
endforeach()
")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${asan_properties})
