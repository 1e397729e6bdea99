# The Debian package for classroom machines: `cpack -G DEB` in the build folder makes
# tolvik-mini_<version>_amd64.deb from the install rules below.
#
# The program folder is /usr/lib/tolvik-mini, owned by root: pupils can neither change the editor the whole class
# runs nor one another's defaults; each user's settings go to ~/.config/tolvik-mini (settings/config_places.h). Every
# class-wide default (jdk.ini, first.java, the option lists, the error tables, the word lists) lives in
# /etc/tolvik-mini as a configuration file, which the program reads after the user's own files: the teacher edits
# them there, dpkg keeps those edits across upgrades, and a purge removes them.

include(GNUInstallDirs)

set(TOLVIK_PACKAGE_NAME tolvik-mini)
# Relative to the package's prefix (TOLVIK_INSTALL_PREFIX), as install() wants it; the program compares its own
# folder with TOLVIK_INSTALLED_PROGRAM_DIR (the top CMakeLists.txt), which is this folder under that prefix.
file(RELATIVE_PATH TOLVIK_PROGRAM_FOLDER ${TOLVIK_INSTALL_PREFIX} ${TOLVIK_INSTALLED_PROGRAM_DIR})
set(TOLVIK_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(TOLVIK_PACKAGING_BUILD_DIR ${CMAKE_BINARY_DIR}/packaging)

# The class-wide defaults: what data/ delivers beside a portable program, and the two files a portable program
# writes itself when they are missing (packaging/defaults), which the teacher needs to find in place.
set(TOLVIK_CLASS_DEFAULTS java_par.ini javac_par.ini javac_errors.txt runtime_errors.txt)
set(TOLVIK_CLASS_DEFAULTS_MADE first.java jdk.ini)

# The program folder: what build/stage holds, but the class-wide defaults.
install(TARGETS tolvik-mini-exp tolvik_run_guard tolvik_compile_client tolvik_launcher_plain tolvik_launcher_javafx
    RUNTIME DESTINATION ${TOLVIK_PROGRAM_FOLDER})
set(exclusions PATTERN class_key EXCLUDE)
foreach(default ${TOLVIK_CLASS_DEFAULTS})
    list(APPEND exclusions PATTERN ${default} EXCLUDE)
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${TOLVIK_PROGRAM_FOLDER} ${exclusions})
get_property(helper_jars GLOBAL PROPERTY TOLVIK_HELPER_JARS)
if(helper_jars)
    install(FILES ${helper_jars} DESTINATION ${TOLVIK_PROGRAM_FOLDER}/helpers)
endif()
if(TARGET cheatsheet)
    install(FILES ${TOLVIK_STAGE_DIR}/Java-CheatSheet_Edureka1.pdf DESTINATION ${TOLVIK_PROGRAM_FOLDER})
endif()

# /etc/tolvik-mini: the defaults, each a configuration file.
list(TRANSFORM TOLVIK_CLASS_DEFAULTS PREPEND ${CMAKE_SOURCE_DIR}/data/ OUTPUT_VARIABLE delivered)
list(TRANSFORM TOLVIK_CLASS_DEFAULTS_MADE PREPEND ${TOLVIK_PACKAGING_DIR}/defaults/ OUTPUT_VARIABLE made)
install(FILES ${delivered} ${made} DESTINATION ${TOLVIK_SYSTEM_CONFIG_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/class_key/ DESTINATION ${TOLVIK_SYSTEM_CONFIG_DIR}/class_key)

# The command on the PATH (a relative link, inside /usr). The executable finds its folder through /proc/self/exe,
# which resolves the link.
file(MAKE_DIRECTORY ${TOLVIK_PACKAGING_BUILD_DIR}/links)
file(CREATE_LINK ../${TOLVIK_PROGRAM_FOLDER}/tolvik-mini-exp ${TOLVIK_PACKAGING_BUILD_DIR}/links/tolvik-mini SYMBOLIC)
install(FILES ${TOLVIK_PACKAGING_BUILD_DIR}/links/tolvik-mini DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop: menu entry and icon.
install(FILES ${TOLVIK_PACKAGING_DIR}/tolvik-mini.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/Tolvik.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
    RENAME ${TOLVIK_PACKAGE_NAME}.png)

# Documentation Debian asks of every package: copyright, the changelog and the manual page, compressed without
# time stamps so that the same sources give the same package.
configure_file(${TOLVIK_PACKAGING_DIR}/changelog.in ${TOLVIK_PACKAGING_BUILD_DIR}/changelog @ONLY)
configure_file(${TOLVIK_PACKAGING_DIR}/tolvik-mini.1 ${TOLVIK_PACKAGING_BUILD_DIR}/tolvik-mini.1 @ONLY)
foreach(document changelog tolvik-mini.1)
    add_custom_command(OUTPUT ${TOLVIK_PACKAGING_BUILD_DIR}/${document}.gz
        COMMAND sh -c "gzip -9nc \"$1\" > \"$1.gz\"" gzip ${TOLVIK_PACKAGING_BUILD_DIR}/${document}
        DEPENDS ${TOLVIK_PACKAGING_BUILD_DIR}/${document}
        VERBATIM)
endforeach()
add_custom_target(package_documents ALL
    DEPENDS ${TOLVIK_PACKAGING_BUILD_DIR}/changelog.gz ${TOLVIK_PACKAGING_BUILD_DIR}/tolvik-mini.1.gz)
install(FILES ${TOLVIK_PACKAGING_DIR}/copyright ${TOLVIK_PACKAGING_BUILD_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${TOLVIK_PACKAGE_NAME})
install(FILES ${TOLVIK_PACKAGING_BUILD_DIR}/tolvik-mini.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TOLVIK_PACKAGING_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME ${TOLVIK_PACKAGE_NAME})

# Every file in /etc/tolvik-mini is a configuration file: dpkg keeps a teacher's edits and asks before replacing
# them, and removes them on purge.
file(GLOB TOLVIK_DELIVERED_WORD_LISTS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/class_key/*)
set(TOLVIK_CONFIG_FILES ${TOLVIK_CLASS_DEFAULTS} ${TOLVIK_CLASS_DEFAULTS_MADE} ${TOLVIK_DELIVERED_WORD_LISTS})
list(SORT TOLVIK_CONFIG_FILES)
set(TOLVIK_CONFFILES "")
foreach(config_file ${TOLVIK_CONFIG_FILES})
    string(APPEND TOLVIK_CONFFILES "${TOLVIK_SYSTEM_CONFIG_DIR}/${config_file}\n")
endforeach()
file(WRITE ${TOLVIK_PACKAGING_BUILD_DIR}/conffiles "${TOLVIK_CONFFILES}")
# The maintainer scripts: a teacher's defaults from the program folder (where earlier versions had them) moved to
# /etc on an upgrade, and on purge whatever the teacher added to /etc/tolvik-mini removed with the package's files.
foreach(script postinst postrm)
    configure_file(${TOLVIK_PACKAGING_DIR}/${script}.in ${TOLVIK_PACKAGING_BUILD_DIR}/${script} @ONLY)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TOLVIK_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${TOLVIK_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small editor for school programs in Java")
# The extended description; CPack puts the summary above it as the synopsis and indents every line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tolvik-mini edits one Java source file at a time, compiles and runs it with
the JDK installed on the machine in a terminal window that stays open, and
packages it as a JAR with launcher settings or a trimmed Java runtime.
Its interface is in Russian.

The class-wide defaults (jdk.ini, first.java, the option lists, the error
table and the word lists) are configuration files in /etc/tolvik-mini; each
user's own settings, word lists and first.java are kept in
~/.config/tolvik-mini and read first.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Tolvik-mini maintainers <maintainers@users.noreply.c-seed-dbab625d.example>")
# What the program starts or shows; cmake/deb_depends.cmake adds the libraries the executables link against.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/deb_depends.cmake)
set(CPACK_TOLVIK_BINARY_DIR ${CMAKE_BINARY_DIR})
set(CPACK_TOLVIK_EXECUTABLES ${TOLVIK_STAGE_DIR}/tolvik-mini-exp ${TOLVIK_STAGE_DIR}/tolvik-run-guard
    ${TOLVIK_STAGE_DIR}/tolvik-compile
    "${TOLVIK_STAGE_DIR}/Запуск0" "${TOLVIK_STAGE_DIR}/Запускfx0")
# A full JDK: pupils' window programs (Swing, AWT) need libawt_xawt.so, which the headless one lacks. wx3.2-i18n
# puts the toolkit's own buttons (OK, Cancel) in Russian.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "openjdk-17-jdk | default-jdk, xterm | x-terminal-emulator, fonts-dejavu-core, \
adwaita-icon-theme, wx3.2-i18n")
# The JavaFX project templates compile against OpenJFX; the cheat sheet and the desktop's own viewers open with
# xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "openjfx, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${TOLVIK_PACKAGING_BUILD_DIR}/conffiles ${TOLVIK_PACKAGING_BUILD_DIR}/postinst
    ${TOLVIK_PACKAGING_BUILD_DIR}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
