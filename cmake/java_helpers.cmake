# The editor's Java helpers (helpers/<name>/): small programs on the JDK's own APIs (the compiler, the debugger)
# that the editor starts and talks to through a line protocol. Each is built into a JAR in the program folder's
# helpers/ and installed with it. They never run a pupil's code.
#
# They are compiled for Java 17, Debian 12's JDK: a JDK chosen in the settings that is older cannot load them,
# and the editor then does without them (the cold javac, no debugger), saying so where it matters.

find_package(Java 17 REQUIRED COMPONENTS Development)
include(UseJava)

set(TOLVIK_HELPERS_STAGE_DIR ${TOLVIK_STAGE_DIR}/helpers)
# The helper JARs, for the install rules (cmake/packaging.cmake).
set_property(GLOBAL PROPERTY TOLVIK_HELPER_JARS "")

# The framing every helper's channels speak (docs/helper-framing.md), compiled into each helper's JAR.
set(TOLVIK_HELPERS_COMMON_SOURCES ${CMAKE_SOURCE_DIR}/helpers/common/Records.java)

# tolvik_java_helper(<target> JAR_NAME <name> ENTRY_POINT <main class> [MANIFEST <file>] SOURCES <files…>)
# Makes helpers/<name>.jar in the program folder, with the common framing; the editor's target depends on it.
# MANIFEST adds the lines of a file to the JAR's manifest (Add-Exports for a helper that reaches inside a JDK module
# by reflection).
function(tolvik_java_helper target)
    cmake_parse_arguments(arg "" "JAR_NAME;ENTRY_POINT;MANIFEST" "SOURCES" ${ARGN})
    set(CMAKE_JAVA_COMPILE_FLAGS --release 17 -encoding UTF-8 -Xlint:all -Werror)
    set(manifest)
    if(arg_MANIFEST)
        set(manifest MANIFEST ${arg_MANIFEST})
    endif()
    add_jar(${target} SOURCES ${arg_SOURCES} ${TOLVIK_HELPERS_COMMON_SOURCES} ENTRY_POINT ${arg_ENTRY_POINT} OUTPUT_NAME ${arg_JAR_NAME}
        OUTPUT_DIR ${TOLVIK_HELPERS_STAGE_DIR} ${manifest})
    add_dependencies(tolvik-mini-exp ${target})
    set_property(GLOBAL APPEND PROPERTY TOLVIK_HELPER_JARS ${TOLVIK_HELPERS_STAGE_DIR}/${arg_JAR_NAME}.jar)
endfunction()
