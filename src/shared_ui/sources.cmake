# What every window shares: the secondary-window base, windows made on first use, UI texts and the icons.
tolvik_layer(shared_ui USES foundation settings
    WINDOWS icon_table.cpp icons.cpp secondary_window.cpp)
