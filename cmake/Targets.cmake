# velkor_library(NAME [RECURSE] [PUBLIC libs...] [PRIVATE libs...])
# The static library velkor_NAME, made of the current folder's sources except main.cpp.
function(velkor_library name)
    cmake_parse_arguments(arg RECURSE "" "PUBLIC;PRIVATE" ${ARGN})
    if(arg_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    else()
        file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    endif()
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(velkor_${name} STATIC ${sources})
    target_include_directories(velkor_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(velkor_${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# velkor_tests(NAME libs...)
# The GoogleTest program tests/NAME_tests, made of the current folder's *_test.cpp.
function(velkor_tests name)
    file(GLOB sources CONFIGURE_DEPENDS *_test.cpp)
    add_executable(${name}_tests ${sources})
    set_target_properties(${name}_tests PROPERTIES
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gmock_main)
    include(GoogleTest)
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST
                         DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name} TIMEOUT 600 ENVIRONMENT
                         TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/thread_sanitizer.supp)
endfunction()

# velkor_script_tests(NAME)
# One test for each *_test.py of the current folder; VELKOR_BUILD tells it where the programs are.
function(velkor_script_tests name)
    file(GLOB scripts CONFIGURE_DEPENDS *_test.py)
    foreach(script ${scripts})
        get_filename_component(stem ${script} NAME_WE)
        add_test(NAME ${name}.${stem} COMMAND Python3::Interpreter -B ${script})
        set_tests_properties(${name}.${stem} PROPERTIES LABELS "${name};script" TIMEOUT 600
            ENVIRONMENT "VELKOR_BUILD=${CMAKE_BINARY_DIR};PYTHONPATH=${PROJECT_SOURCE_DIR}/tests")
    endforeach()
endfunction()

# velkor_bench(NAME libs...)
# The program bench/NAME, made of the current folder's sources, which `./run bench NAME` runs.
function(velkor_bench name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${name}_bench ${sources})
    set_target_properties(${name}_bench PROPERTIES OUTPUT_NAME ${name}
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    target_include_directories(${name}_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_bench PRIVATE ${ARGN})
endfunction()

# velkor_fuzzer(NAME libs...)
# With the fuzz preset, the libFuzzer program tests/NAME_fuzz, made of the current folder's
# *_fuzz.cpp, and a test labelled "fuzz" that runs it briefly, starting from the files in seeds/.
function(velkor_fuzzer name)
    if(NOT VELKOR_FUZZ)
        return()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS *_fuzz.cpp)
    add_executable(${name}_fuzz ${sources})
    set_target_properties(${name}_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_include_directories(${name}_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_fuzz PRIVATE ${ARGN} -fsanitize=fuzzer)
    add_dependencies(fuzzers ${name}_fuzz)

    set(corpus ${CMAKE_BINARY_DIR}/corpus/${name})
    file(GLOB seeds seeds/*)
    file(COPY ${seeds} DESTINATION ${corpus})
    file(MAKE_DIRECTORY ${corpus})
    add_test(NAME ${name}.fuzz COMMAND ${name}_fuzz -seed=1 -runs=${VELKOR_FUZZ_RUNS}
             -max_total_time=30 ${corpus})
    set_tests_properties(${name}.fuzz PROPERTIES LABELS fuzz)
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(velkor_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list ${lists})
        get_filename_component(folder ${list} DIRECTORY)
        add_subdirectory(${folder})
    endforeach()
endfunction()
