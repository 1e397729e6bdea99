# The Debian package for classroom machines: `cpack -G DEB` in the build folder makes
# tolvik-mini_<version>_amd64.deb from the install rules below.
#
# The program folder is /usr/lib/tolvik-mini, owned by root: pupils can neither change the editor the whole class
# runs nor one another's defaults; each user's settings go to ~/.config/tolvik-mini (settings/config_places.h). The word
# lists live in /etc/tolvik-mini/class_key as configuration files, with the program folder's class_key pointing
# there, so a teacher's edits survive an upgrade of the package instead of being replaced by the delivered lists.

include(GNUInstallDirs)

set(TOLVIK_PACKAGE_NAME tolvik-mini)
set(TOLVIK_PROGRAM_FOLDER lib/${TOLVIK_PACKAGE_NAME})
set(TOLVIK_WORD_LISTS_FOLDER /etc/${TOLVIK_PACKAGE_NAME}/class_key)
set(TOLVIK_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(TOLVIK_PACKAGING_BUILD_DIR ${CMAKE_BINARY_DIR}/packaging)

# The program folder: what build/stage holds, but the word lists.
install(TARGETS tolvik-mini-exp tolvik_launcher_plain tolvik_launcher_javafx
    RUNTIME DESTINATION ${TOLVIK_PROGRAM_FOLDER})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${TOLVIK_PROGRAM_FOLDER}
    PATTERN class_key EXCLUDE)
if(TARGET cheatsheet)
    install(FILES ${TOLVIK_STAGE_DIR}/Java-CheatSheet_Edureka1.pdf DESTINATION ${TOLVIK_PROGRAM_FOLDER})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/class_key/ DESTINATION ${TOLVIK_WORD_LISTS_FOLDER})

# Links: the word lists from the program folder (absolute, as it crosses from /usr to /etc), and the command on the
# PATH (relative, inside /usr). The executable finds its folder through /proc/self/exe, which resolves the link.
file(MAKE_DIRECTORY ${TOLVIK_PACKAGING_BUILD_DIR}/links)
file(CREATE_LINK ${TOLVIK_WORD_LISTS_FOLDER} ${TOLVIK_PACKAGING_BUILD_DIR}/links/class_key SYMBOLIC)
file(CREATE_LINK ../lib/${TOLVIK_PACKAGE_NAME}/tolvik-mini-exp ${TOLVIK_PACKAGING_BUILD_DIR}/links/tolvik-mini
    SYMBOLIC)
install(FILES ${TOLVIK_PACKAGING_BUILD_DIR}/links/class_key DESTINATION ${TOLVIK_PROGRAM_FOLDER})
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

# The word lists are configuration files: dpkg keeps a teacher's edits and asks before replacing them.
file(GLOB TOLVIK_DELIVERED_WORD_LISTS RELATIVE ${CMAKE_SOURCE_DIR}/data/class_key ${CMAKE_SOURCE_DIR}/data/class_key/*)
list(SORT TOLVIK_DELIVERED_WORD_LISTS)
set(TOLVIK_CONFFILES "")
foreach(list_file ${TOLVIK_DELIVERED_WORD_LISTS})
    string(APPEND TOLVIK_CONFFILES "${TOLVIK_WORD_LISTS_FOLDER}/${list_file}\n")
endforeach()
file(WRITE ${TOLVIK_PACKAGING_BUILD_DIR}/conffiles "${TOLVIK_CONFFILES}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TOLVIK_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small editor for school programs in Java")
# The extended description; CPack puts the summary above it as the synopsis and indents every line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tolvik-mini edits one Java source file at a time, compiles and runs it with
the JDK installed on the machine in a terminal window that stays open, and
packages it as a JAR with launcher settings or a trimmed Java runtime.
Its interface is in Russian.

The program folder is read-only for users; each user's settings, word lists
and first.java are kept in ~/.config/tolvik-mini.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Tolvik-mini maintainers <maintainers@users.noreply.c-seed-dbab625d.example>")
# What the program starts or shows; cmake/deb_depends.cmake adds the libraries the executables link against.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/deb_depends.cmake)
set(CPACK_TOLVIK_BINARY_DIR ${CMAKE_BINARY_DIR})
set(CPACK_TOLVIK_EXECUTABLES ${TOLVIK_STAGE_DIR}/tolvik-mini-exp "${TOLVIK_STAGE_DIR}/Запуск0"
    "${TOLVIK_STAGE_DIR}/Запускfx0")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "openjdk-17-jdk-headless | default-jdk, xterm | x-terminal-emulator, fonts-dejavu-core, adwaita-icon-theme")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${TOLVIK_PACKAGING_BUILD_DIR}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
