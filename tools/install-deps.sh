#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Tolvik-mini need, skipping those present.
# Run as root. Usage: tools/install-deps.sh [--tests]
set -euo pipefail

packages=(
    # building
    cmake ninja-build g++ pkg-config libwxgtk3.2-dev libgtk-3-dev libacl1-dev
    # the Debian package (cpack -G DEB finds the libraries it depends on with dpkg-shlibdeps)
    dpkg-dev
    # running: icons, the editor font, a terminal for compiling and running pupils' programs, the full JDK (window
    # programs need its libawt_xawt.so), OpenJFX for the JavaFX examples, xdg-open for the cheat sheet, and the
    # toolkit's own texts in Russian; the Debian package asks for the same
    adwaita-icon-theme fonts-dejavu-core xterm openjdk-17-jdk openjfx xdg-utils wx3.2-i18n
    # starting the editor as the user who typed "sudo bash tools/run.sh" (runuser)
    util-linux
)
if [[ "${1:-}" == "--tests" ]]; then
    packages+=(googletest libgtest-dev xvfb xauth xdotool x11-utils
        # the tests of GTK's Russian dialogs: the locale's data (tools/test.sh generates ru_RU.UTF-8 from it) and
        # setxkbmap, which gives the test display a Russian keyboard layout
        locales x11-xkb-utils
        # setfacl/getfacl, for the tests of saving files that carry an ACL
        acl
        # desktop entries are validated; the cheat sheet is rendered
        desktop-file-utils poppler-utils
        # every terminal a classroom desktop may bring, and a D-Bus session for gnome-terminal
        xfce4-terminal mate-terminal gnome-terminal terminator lxterminal rxvt-unicode konsole dbus dbus-x11
        # a small window manager on a second display, for the tests of what happens when a window is activated
        openbox
        # the classroom test: lintian checks the package; the installed program is driven as two ordinary users
        # through the accessibility bus, which a GUI test also reads the check window's verdict rows through
        lintian at-spi2-core gir1.2-atspi-2.0 python3-gi procps
        # the teacher's table runs pupils' programs inside bubblewrap, and its tests check that they do
        bubblewrap)
    # clang's libFuzzer, for the short fuzz runs of the writers that take names
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
