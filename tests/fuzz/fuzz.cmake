# Short libFuzzer runs of the writers that take names: the scripts, the manifests and the jar tool's arguments,
# init.ini, the desktop entry and the Jar+ list; and of the recovery files' reader. They need clang with its fuzzer
# runtime (Debian: clang, libclang-rt-14-dev; tools/install-deps.sh --tests); without it no fuzz target is built or
# registered.
find_program(TOLVIK_FUZZ_CLANG NAMES clang++ clang++-14)
set(TOLVIK_FUZZ_USABLE FALSE)
if(TOLVIK_FUZZ_CLANG)
    # clang alone is not enough: the fuzzer runtime comes in a package of its own.
    set(probe ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe.cpp)
    file(WRITE ${probe} "#include <cstddef>\n#include <cstdint>\n"
        "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
    execute_process(COMMAND ${TOLVIK_FUZZ_CLANG} -fsanitize=fuzzer ${probe} -o ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe
        RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
    if(probe_result EQUAL 0)
        set(TOLVIK_FUZZ_USABLE TRUE)
    endif()
endif()
if(NOT TOLVIK_FUZZ_USABLE)
    message(STATUS "clang with libFuzzer not found: the fuzz targets are left out")
    return()
endif()

set(fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
set(src ${CMAKE_SOURCE_DIR}/src)

# tolvik_fuzz_target(name source…): tests/fuzz/<name>.cpp with the project sources it tests, built by clang
# straight from the sources, outside the project's own (gcc) build, so that the code under test is instrumented
# for coverage and the sanitizers too.
function(tolvik_fuzz_target name)
    set(binary ${CMAKE_CURRENT_BINARY_DIR}/${name})
    set(sources ${fuzz_dir}/${name}.cpp ${ARGN})
    add_custom_command(OUTPUT ${binary}
        COMMAND ${TOLVIK_FUZZ_CLANG} -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
            -I${src} -I${CMAKE_CURRENT_SOURCE_DIR} -MD -MF ${binary}.d ${sources} -o ${binary} ${TOLVIK_FUZZ_LIBS}
        DEPENDS ${sources}
        DEPFILE ${binary}.d
        COMMENT "Building the fuzz target ${name} with clang"
        VERBATIM)
    add_custom_target(${name}_build ALL DEPENDS ${binary})
    # A fixed seed and number of runs: the same inputs every time, a few seconds.
    add_test(NAME ${name}
        COMMAND ${binary} -seed=1 -runs=30000 -max_len=256 -dict=${fuzz_dir}/names.dict
            -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}-)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
endfunction()

# file_handles.cpp frees the ACLs that saving copies, so whatever reaches it links libacl.
set(TOLVIK_FUZZ_LIBS -lacl)
tolvik_fuzz_target(scripts_fuzz ${src}/running/scripts.cpp ${src}/running/compile_tool.cpp ${src}/running/javac_diagnostics.cpp ${src}/foundation/paths.cpp
    ${src}/running/shell_quote.cpp ${src}/running/stack_traces.cpp ${src}/running/error_explanations.cpp
    ${src}/running/capture_header.cpp
    ${src}/foundation/utf8_text.cpp ${src}/foundation/russian_plural.cpp ${src}/foundation/text_lines.cpp)
tolvik_fuzz_target(jar_build_fuzz ${src}/packaging/jar_build.cpp ${src}/packaging/class_files.cpp
    ${src}/foundation/natural_order.cpp
    ${src}/running/freshness.cpp ${src}/foundation/file_queries.cpp ${src}/foundation/file_handles.cpp
    ${src}/foundation/paths.cpp ${src}/running/shell_quote.cpp)
tolvik_fuzz_target(launcher_settings_fuzz ${src}/packaging/launcher_settings.cpp ${src}/packaging/launch_plan.cpp
    ${src}/foundation/text_lines.cpp ${src}/running/shell_quote.cpp)
tolvik_fuzz_target(desktop_entry_fuzz ${src}/packaging/desktop_entry.cpp ${src}/foundation/paths.cpp ${src}/running/shell_quote.cpp)
tolvik_fuzz_target(jar_plus_fuzz ${src}/packaging/jar_plus_list.cpp ${src}/foundation/paths.cpp ${src}/foundation/text_lines.cpp
    ${src}/running/shell_quote.cpp)
tolvik_fuzz_target(recovery_fuzz ${src}/editing/recovery.cpp ${src}/foundation/paths.cpp ${src}/foundation/text_lines.cpp)
