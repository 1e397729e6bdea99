# The compile service: the warm compiler the editor keeps (helpers/compile_service), the protocol it speaks, the
# client the scripts compile through (compile_client/main.cpp), and the errors shown while the pupil types.
tolvik_layer(compiling USES foundation settings shared_ui editing running
    LOGIC protocol_records.cpp service_life.cpp service_start.cpp typing_check_rules.cpp
    WINDOWS compile_service.cpp typing_check.cpp)

# The compile client the scripts compile through (compile_client/main.cpp): a program of its own, staged beside the
# editor, that needs only the framing. It starts on every compile: without the C++ library to load it is there sooner.
add_executable(tolvik_compile_client ${CMAKE_SOURCE_DIR}/compile_client/main.cpp)
set_target_properties(tolvik_compile_client PROPERTIES OUTPUT_NAME tolvik-compile
    RUNTIME_OUTPUT_DIRECTORY ${TOLVIK_STAGE_DIR})
target_link_libraries(tolvik_compile_client PRIVATE tolvik_compiling)
target_link_options(tolvik_compile_client PRIVATE -static-libstdc++ -static-libgcc)
