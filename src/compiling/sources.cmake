# The compile service: the warm compiler the editor keeps (helpers/compile_service), the protocol it speaks, the
# client the scripts compile through (compile_client/main.cpp), and the errors shown while the pupil types.
tolvik_layer(compiling USES foundation settings shared_ui editing running
    LOGIC protocol_records.cpp service_life.cpp service_start.cpp typing_check_rules.cpp
    WINDOWS compile_service.cpp typing_check.cpp)
