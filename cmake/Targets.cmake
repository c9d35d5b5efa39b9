# Warnings for our own targets; third-party headers come in as system headers and are not checked.
function(horde_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Woverloaded-virtual)
    if(HORDE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# An engine module: engine/<name>/*.cpp as the library engine_<name>, alias engine::<name>.
function(horde_engine_module name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(engine_${name} STATIC ${sources})
    add_library(engine::${name} ALIAS engine_${name})
    target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(engine_${name} PUBLIC ${ARG_DEPENDS})
    horde_warnings(engine_${name})
endfunction()

# A test suite: every *.cpp in the calling folder, one executable, each test registered with ctest.
# RUNNER wraps every run of the executable, discovery included (a virtual display, say);
# PROPERTIES are set on every test.
function(horde_test_suite name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;RUNNER;PROPERTIES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(test_${name} PRIVATE HORDE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    horde_warnings(test_${name})
    if(ARG_RUNNER)
        set_property(TARGET test_${name} PROPERTY CROSSCOMPILING_EMULATOR ${ARG_RUNNER})
    endif()
    if(ARG_PROPERTIES)
        set(properties PROPERTIES ${ARG_PROPERTIES})
    endif()
    gtest_discover_tests(test_${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} ${properties})
endfunction()

# A benchmark: one source file, one executable.
function(horde_benchmark name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    add_executable(bench_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
    target_link_libraries(bench_${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
    target_compile_definitions(bench_${name} PRIVATE HORDE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    horde_warnings(bench_${name})
endfunction()
