# Run by cpack (CPACK_PROJECT_CONFIG_FILE): puts the libraries the executables need in front of Depends.
# CPack's own SHLIBDEPS cannot be used: it finds the executables by parsing the output of `file`, which escapes the
# Cyrillic names of the launchers, and then hands dpkg-shlibdeps names that do not exist.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(work ${CPACK_TOLVIK_BINARY_DIR}/packaging/shlibdeps)
    file(MAKE_DIRECTORY ${work}/debian)
    # dpkg-shlibdeps reads the package's architecture from a control file in ./debian.
    file(WRITE ${work}/debian/control "Source: ${CPACK_PACKAGE_NAME}\n\nPackage: ${CPACK_PACKAGE_NAME}\nArchitecture: any\n")
    execute_process(COMMAND dpkg-shlibdeps -O --ignore-missing-info ${CPACK_TOLVIK_EXECUTABLES}
        WORKING_DIRECTORY ${work}
        OUTPUT_VARIABLE found
        ERROR_VARIABLE problem
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT found MATCHES "^shlibs:Depends=")
        message(FATAL_ERROR "dpkg-shlibdeps failed (is dpkg-dev installed?): ${problem}")
    endif()
    string(REGEX REPLACE "^shlibs:Depends=" "" libraries "${found}")
    string(STRIP "${libraries}" libraries)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${libraries}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
