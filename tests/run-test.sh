#!/usr/bin/env bash
# Runs one test in a home folder of its own, optionally on a private D-Bus
# session (with an unlocked Secret Service) and on a virtual display.
#   run-test.sh [--dbus] [--keyring] [--xvfb] -- command [args...]
set -u
dbus=0 keyring=0 xvfb=0
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case "$1" in
    --dbus) dbus=1 ;;
    --keyring) dbus=1 keyring=1 ;;
    --xvfb) xvfb=1 ;;
    *) echo "run-test.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
shift

home=$(mktemp -d "${TMPDIR:-/tmp}/zelvora-test.XXXXXX")
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
       XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
# Qt Test ends a test function after five minutes; CTest's limit is the one
# that catches a hang, so a function slowed down by a loaded machine may run on.
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-1150000}

cmd=("$@")
if [ "$keyring" -eq 1 ]; then
  # An empty password creates no login keyring (and so no default collection),
  # so the throwaway keyring gets a random one.
  cmd=(bash -c 'eval "$(head -c 18 /dev/urandom | base64 | tr -d "\n" | gnome-keyring-daemon --unlock --components=secrets)" >/dev/null; exec "$@"' keyring "${cmd[@]}")
fi
if [ "$dbus" -eq 1 ]; then
  cmd=(dbus-run-session -- "${cmd[@]}")
fi
if [ "$xvfb" -eq 1 ]; then
  cmd=(xvfb-run -a -s "-screen 0 1280x1024x24" "${cmd[@]}")
fi

"${cmd[@]}"
rc=$?
rm -rf "$home"
exit $rc
