#!/usr/bin/env bash
# The classroom installation, tested as a school has it: builds the Debian package, checks it with lintian, installs
# it with dpkg, lets the teacher set class-wide defaults as root in /etc/tolvik-mini, then has two ordinary users
# start the installed tolvik-mini on the X display in DISPLAY. The first saves a program, the settings and a word
# list; all of it must land in that user's own folders while the program folder and /etc/tolvik-mini stay byte for
# byte as they were. The second user must see the teacher's defaults, not the first user's changes, the version the
# package carries, and a new document from the teacher's first.java must be saved where a pupil keeps work, never
# in the settings folder. At the end the purge must leave nothing behind. Everything it installs or creates is
# removed at the end, and whatever an interrupted earlier run left behind is removed at the start.
# Run as root (tools/test.sh runs it): bash tools/classroom-test.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${1:-$root/build}"

package=tolvik-mini
program_folder=/usr/lib/tolvik-mini
system_config=/etc/tolvik-mini
pupils=(tolvik-class-pupil1 tolvik-class-pupil2)

if [[ "$(id -u)" != 0 ]]; then
    echo "classroom test: skipped (it installs a package and creates users, so it needs root)"
    exit 0
fi
[[ -n "${DISPLAY:-}" ]] || { echo "classroom test: DISPLAY names no X display" >&2; exit 1; }

fail() {
    echo "classroom test FAILED: $*" >&2
    exit 1
}

remove_everything() {
    local user pid
    for user in "${pupils[@]}"; do
        if id "$user" >/dev/null 2>&1; then
            # What the user's session left running (the accessibility bus) must go before the account can.
            for pid in $(pgrep -u "$user" || true); do
                kill "$pid" 2>/dev/null || true
            done
            userdel --remove "$user" 2>/dev/null || true
        fi
    done
    # What an earlier run left where earlier versions had the teacher put the defaults.
    rm -f "$program_folder/jdk.ini" "$program_folder/first.java"
    # Installed, or removed with its configuration files left: purged either way.
    local status
    status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
    if [[ -n "$status" && "$status" != *not-installed ]]; then
        dpkg --purge "$package" >/dev/null
    fi
    [[ -z "${work:-}" ]] || rm -rf "$work"
}

# Names, types, permissions, owners, sizes, link targets and contents of everything the package installed.
snapshot() {
    find "$program_folder" "$system_config" -printf '%p %y %m %u:%g %s %l\n' | LC_ALL=C sort
    find "$program_folder" "$system_config" -type f -exec sha256sum {} + | LC_ALL=C sort
}

# The value of line `$2` of the file `$1`.
line_of() {
    sed -n "${2}p" "$1"
}

remove_everything
work="$(mktemp -d /tmp/tolvik-classroom-XXXXXX)"
trap remove_everything EXIT
chmod 755 "$work"

echo "classroom test: building and checking the package"
# What the package holds; the tests' programs are not needed for it.
cmake --build "$build" --target tolvik-mini-exp tolvik_launcher_plain tolvik_launcher_javafx cheatsheet \
    package_documents >"$work/build.log" 2>&1 || {
    tail -40 "$work/build.log" >&2
    fail "the build"
}
version="$(sed -n 's/^project(TolvikMini VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
deb="$build/${package}_${version}_amd64.deb"
rm -f "$build/${package}"_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
[[ -f "$deb" ]] || fail "cpack did not make $deb"
lintian --fail-on error "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors on $deb"

echo "classroom test: installing it with dpkg"
dpkg -i "$deb" >/dev/null
[[ "$(readlink -f /usr/bin/tolvik-mini)" == "$program_folder/tolvik-mini-exp" ]] || fail "/usr/bin/tolvik-mini"
[[ -x "$program_folder/tolvik-run-guard" ]] || fail "no run guard beside the editor (the check on tests needs it)"
[[ -f /usr/share/icons/hicolor/256x256/apps/tolvik-mini.png ]] || fail "no icon"
desktop-file-validate /usr/share/applications/tolvik-mini.desktop || fail "desktop entry"
wrong="$(find "$program_folder" "$system_config" \( ! -user root -o ! -group root -o -type d ! -perm 755 \
    -o -type f ! -perm 644 ! -perm 755 \))"
[[ -z "$wrong" ]] || fail "not root-owned 755/644: $wrong"

dpkg-deb -f "$deb" Depends | grep -q "openjdk-17-jdk | default-jdk" || fail "Depends names no full JDK"
dpkg-deb -f "$deb" Depends | grep -q "wx3.2-i18n" || fail "Depends lacks wx3.2-i18n"
[[ "$(dpkg-deb -f "$deb" Recommends)" == "openjfx, xdg-utils, bubblewrap" ]] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
# Every file in /etc/tolvik-mini is a configuration file (the listing is in the package's own words, unescaped).
conffiles="$(dpkg-query -W -f='${Conffiles}\n' "$package" | awk 'NF {print $1}' | LC_ALL=C sort)"
[[ "$conffiles" == "$(find "$system_config" -type f | LC_ALL=C sort)" ]] ||
    fail "not every file in $system_config is a configuration file: $conffiles"
for name in jdk.ini first.java java_par.ini javac_par.ini javac_errors.txt runtime_errors.txt class_key/key_java.ini; do
    [[ -f "$system_config/$name" && ! -e "$program_folder/$name" ]] || fail "$name is not in $system_config alone"
done

echo "classroom test: an upgrade moves a teacher's jdk.ini from the program folder, where it used to be, to /etc"
printf '\nxterm\n\nfalse\nfalse\n\n' >"$program_folder/jdk.ini"
dpkg -i "$deb" >/dev/null
[[ ! -e "$program_folder/jdk.ini" && "$(line_of "$system_config/jdk.ini" 2)" == xterm ]] ||
    fail "the upgrade did not move $program_folder/jdk.ini to $system_config"

# The teacher's class-wide defaults, set as root as the README says: the settings, a line of the program every new
# document starts with, and a word list of the teacher's own.
printf '\nlxterminal\n\nfalse\nfalse\n-Xlint\n' >"$system_config/jdk.ini"
teacher_line="// Шаблон класса 10А"
printf '%s\npublic class Urok {\n    public static void main(String[] args) {\n    }\n}\n' "$teacher_line" \
    >"$system_config/first.java"
printf 'add(\n' >"$system_config/class_key/Teacher.ini"
teacher_words="$(wc -l <"$system_config/class_key/key_java.ini")"
before="$(snapshot)"

for user in "${pupils[@]}"; do
    useradd --create-home --home-dir "$work/$user" --shell /bin/bash "$user"
done
# The driver must be readable by the pupils, whose rights may not reach the repository.
install -m 644 "$root/tests/classroom/pupil_session.py" "$work/pupil_session.py"

# Runs the driver as user `$1` in a session of their own (a D-Bus session bus carries the accessibility bus).
as_pupil() {
    local user="$1"
    shift
    # Clients look for the accessibility bus on the display before they ask the session bus; an earlier session's
    # bus, gone now, would be found there.
    xprop -root -remove AT_SPI_BUS
    runuser -u "$user" -- env -i -C "$work/$user" HOME="$work/$user" USER="$user" DISPLAY="$DISPLAY" \
        PATH=/usr/bin:/bin LANG=C.UTF-8 dbus-run-session -- /usr/bin/python3 "$work/pupil_session.py" "$@"
}

echo "classroom test: the first pupil saves a program, uses New, saves the settings and a word list"
first="${pupils[0]}"
home="$work/$first"
install -d -o "$first" -g "$first" "$home/Задачи"
as_pupil "$first" change "$home/Задачи/Main.java" >"$work/first.log" 2>&1 || {
    cat "$work/first.log" >&2
    fail "the first pupil's session"
}
config="$home/.config/tolvik-mini"
grep -q "public class Main" "$home/Задачи/Main.java" || fail "the program was not saved in the pupil's folder"
[[ "$(line_of "$config/jdk.ini" 2)" == xterm ]] || fail "the terminal was not saved in $config/jdk.ini"
[[ "$(line_of "$config/jdk.ini" 4)" == true && "$(line_of "$config/jdk.ini" 5)" == true ]] ||
    fail "the version switches were not saved in $config/jdk.ini"
grep -qx classroomWord "$config/class_key/key_java.ini" || fail "the word list was not saved in $config/class_key"
[[ -z "$(find "$home" ! -user "$first")" ]] || fail "files in the pupil's folder that are not the pupil's"
[[ "$(snapshot)" == "$before" ]] || fail "the program folder changed: $(diff <(echo "$before") <(snapshot))"

echo "classroom test: the second pupil sees the teacher's defaults and what Save proposes for a new document"
second="${pupils[1]}"
as_pupil "$second" report "$work/$second/report.txt" >"$work/second.log" 2>&1 || {
    cat "$work/second.log" >&2
    fail "the second pupil's session"
}
report="$(grep -v '^proposed ' "$work/$second/report.txt")"
expected="terminal=lxterminal
Показывать версию jdk=false
Показывать версию java=false
words=$teacher_words
has new word=false
version=Версия: $(dpkg-query -W -f='${Version}' "$package")"
[[ "$report" == "$expected" ]] || fail "the second pupil sees:
$report
instead of the teacher's defaults:
$expected"
[[ ! -e "$work/$second/.config/tolvik-mini/jdk.ini" ]] || fail "looking at the settings wrote them"
# Save of a new document proposes the pupil's documents folder (XDG_DOCUMENTS_DIR, which this fresh account does not
# have) or home, never the settings folder, where it would replace the pupil's own template; and the name of the
# teacher's class, whose first.java the new document is.
documents="$work/$second"
if [[ -f "$documents/.config/user-dirs.dirs" ]]; then
    named="$(sed -n 's/^XDG_DOCUMENTS_DIR="\(.*\)"$/\1/p' "$documents/.config/user-dirs.dirs")"
    named="${named/#\$HOME/$documents}"
    [[ -z "$named" || ! -d "$named" ]] || documents="$named"
fi
proposed_folder="$(sed -n 's/^proposed folder=//p' "$work/$second/report.txt")"
proposed_name="$(sed -n 's/^proposed name=//p' "$work/$second/report.txt")"
[[ "$proposed_folder" == "$(basename -- "$documents")" ]] ||
    fail "Save of a new document proposed the folder «$proposed_folder», not $documents"
[[ "$proposed_name" == Urok.java ]] || fail "Save of the teacher's first.java proposed «$proposed_name», not Urok.java"
[[ ! -e "$work/$second/.config/tolvik-mini/first.java" ]] || fail "New wrote first.java into the settings folder"
[[ "$(snapshot)" == "$before" ]] || fail "the program folder changed: $(diff <(echo "$before") <(snapshot))"

echo "classroom test: the purge leaves nothing behind"
dpkg --purge "$package" >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "dpkg --purge"; }
! grep -i "warning" "$work/purge.log" || fail "dpkg warned on purge"
[[ ! -e "$program_folder" && ! -e "$system_config" ]] || fail "the purge left $(ls -d "$program_folder" "$system_config" 2>/dev/null)"

echo "classroom test: passed"
