# The cause of a compile error found by trying small edits with the warm compiler: the candidate edits around
# javac's first error, the search within a budget, the Russian text said from the edit, the checker over the compile
# service's protocol and the search driven by its messages.
tolvik_layer(cause_finding USES foundation settings shared_ui editing running compiling
    LOGIC candidate_edits.cpp cause_finder.cpp cause_search.cpp cause_texts.cpp service_checker.cpp
    WINDOWS cause_watch.cpp)
