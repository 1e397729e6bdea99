# The layers of src/, each a folder that includes only the folders below it (tests/core/layering_test.cpp checks
# every #include against the USES list of the folder's sources.cmake):
#   foundation < settings < shared_ui < editing < running < packaging;  templates above editing;  classroom above
#   running;  tools above classroom;  app on top.
# tolvik_layer(<folder> USES <folders below> LOGIC <sources> WINDOWS <sources>) makes two static libraries: the
# folder's logic as tolvik_<folder>, which no wx header can reach (a stray #include <wx/...> fails to compile), and its
# windows as tolvik_<folder>_windows, or tolvik_<folder> when the folder has no logic of its own. Each links the
# libraries of the folders it uses, so a layer's link line is the stack below it.
function(tolvik_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LOGIC;WINDOWS")
    set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
    list(TRANSFORM arg_LOGIC PREPEND ${dir}/)
    list(TRANSFORM arg_WINDOWS PREPEND ${dir}/)
    set(lower_logic)
    set(lower_windows)
    foreach(lower IN LISTS arg_USES)
        if(NOT TARGET tolvik_${lower} AND NOT TARGET tolvik_${lower}_windows)
            message(FATAL_ERROR "src/${folder} uses src/${lower}, which is not a layer below it")
        endif()
        get_target_property(kind tolvik_${lower} TOLVIK_KIND)
        if(kind STREQUAL "logic")
            list(APPEND lower_logic tolvik_${lower})
        else()
            list(APPEND lower_windows tolvik_${lower})
        endif()
        if(TARGET tolvik_${lower}_windows)
            list(APPEND lower_windows tolvik_${lower}_windows)
        endif()
    endforeach()

    set(windows_target tolvik_${folder})
    if(arg_LOGIC)
        add_library(tolvik_${folder} STATIC ${arg_LOGIC})
        set_target_properties(tolvik_${folder} PROPERTIES TOLVIK_KIND logic)
        target_include_directories(tolvik_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(tolvik_${folder} PUBLIC ${lower_logic})
        set_property(GLOBAL APPEND PROPERTY TOLVIK_LOGIC_TARGETS tolvik_${folder})
        set(windows_target tolvik_${folder}_windows)
    endif()
    if(arg_WINDOWS)
        add_library(${windows_target} STATIC ${arg_WINDOWS})
        set_target_properties(${windows_target} PROPERTIES TOLVIK_KIND windows)
        target_include_directories(${windows_target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        if(arg_LOGIC)
            target_link_libraries(${windows_target} PUBLIC tolvik_${folder})
        endif()
        target_link_libraries(${windows_target} PUBLIC ${lower_windows} ${lower_logic} tolvik_wx)
        set_property(GLOBAL APPEND PROPERTY TOLVIK_WINDOWS_TARGETS ${windows_target})
    endif()
endfunction()
define_property(TARGET PROPERTY TOLVIK_KIND BRIEF_DOCS "logic or windows" FULL_DOCS "What a layer library holds.")

# wxWidgets and GTK for the window libraries only, as a target rather than directory-wide include paths, so that the
# logic libraries never see a wx header.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS stc core base)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
add_library(tolvik_wx INTERFACE)
target_include_directories(tolvik_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(tolvik_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(tolvik_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(tolvik_wx INTERFACE ${wxWidgets_LIBRARIES} PkgConfig::GTK3)
# Saving gives the replacement file the old one's ACL (libacl, Debian package libacl1-dev).
pkg_check_modules(LIBACL REQUIRED IMPORTED_TARGET libacl)
