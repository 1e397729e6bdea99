# What every window shares: the secondary-window base, windows made on first use, UI texts, the icons and the
# start's work put off until after the first paint.
tolvik_layer(shared_ui USES foundation settings
    LOGIC start_work.cpp
    WINDOWS icon_table.cpp icons.cpp secondary_window.cpp)
