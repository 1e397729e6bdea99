#!/usr/bin/env bash
# Starts the built editor as the person at the screen (tools/run.sh calls it after installing and building as root).
# Usage: bash tools/start-editor.sh EDITOR [File.java]
# - Run through sudo by an ordinary user (SUDO_USER): the editor runs as that user, with the display, the session
#   bus and the runtime folder of that user's session. Everything the editor starts (the pupil's programs too) runs
#   with the rights of the editor, so it must never be root on a pupil's desktop.
# - Run by root itself: it starts, with a warning that the programs started from it run as root too.
# - Without a graphical session (neither DISPLAY nor WAYLAND_DISPLAY): says so in Russian and ends with status 1,
#   instead of GTK's English error.
set -euo pipefail
editor="$1"
shift

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    cat >&2 <<EOF
Редактор не запущен: ему нужен графический сеанс (рабочий стол), а в этом терминале его нет
(переменные DISPLAY и WAYLAND_DISPLAY пусты). Программа собрана: $editor
Войдите в рабочий стол, откройте там терминал и повторите команду (от имени root: sudo bash tools/run.sh),
или запустите собранную программу оттуда.
EOF
    exit 1
fi

if [[ "$(id -u)" == 0 && -n "${SUDO_USER:-}" && "$SUDO_USER" != root ]]; then
    uid="$(id -u "$SUDO_USER")"
    home="$(getent passwd "$SUDO_USER" | cut -d: -f6)"
    # sudo keeps DISPLAY and XAUTHORITY but not the session's bus and runtime folder: those of the user's session.
    runtime="${XDG_RUNTIME_DIR:-}"
    if [[ -z "$runtime" && -d "/run/user/$uid" ]]; then
        runtime="/run/user/$uid"
    fi
    bus="${DBUS_SESSION_BUS_ADDRESS:-}"
    if [[ -z "$bus" && -S "/run/user/$uid/bus" ]]; then
        bus="unix:path=/run/user/$uid/bus"
    fi
    session=(DISPLAY="${DISPLAY:-}" HOME="$home")
    for variable in XAUTHORITY WAYLAND_DISPLAY LANG LANGUAGE LC_ALL; do
        [[ -z "${!variable:-}" ]] || session+=("$variable=${!variable}")
    done
    [[ -z "$runtime" ]] || session+=(XDG_RUNTIME_DIR="$runtime")
    [[ -z "$bus" ]] || session+=(DBUS_SESSION_BUS_ADDRESS="$bus")
    # The folder the command was typed in, when the user may enter it; else the user's home.
    folder="$PWD"
    if ! runuser -u "$SUDO_USER" -- test -x "$folder" 2>/dev/null; then
        folder="$home"
    fi
    cd -- "$folder" 2>/dev/null || cd /
    exec runuser -u "$SUDO_USER" -- env "${session[@]}" "$editor" "$@"
fi

if [[ "$(id -u)" == 0 ]]; then
    cat >&2 <<EOF
Внимание: редактор запущен от имени root, и программы, которые из него запускаются (программы учеников тоже),
работают с правами root. Для занятий запускайте его от имени обычного пользователя: из его сеанса командой
sudo bash tools/run.sh (редактор запустится от имени этого пользователя) или командой tolvik-mini после
установки пакета.
EOF
fi
exec "$editor" "$@"
