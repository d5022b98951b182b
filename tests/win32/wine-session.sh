#!/usr/bin/env bash
# One wine session for the Windows program's tests: an Xvfb display, a persistent wineserver and
# a booted prefix whose Times New Roman is Liberation Serif, a face of the same metrics, so that
# the window's layout means under wine what it means on Windows.
# Usage: wine-session.sh start STATE_DIR
#        wine-session.sh run STATE_DIR COMMAND...     (COMMAND with the session's display)
#        wine-session.sh qtest STATE_DIR TEST.exe [ARGS...]   (a Qt test; prints its results)
#        wine-session.sh stop STATE_DIR
# WINEPREFIX comes from the environment.
set -euo pipefail
action=$1
state=$2
shift 2

display() { echo ":$(cat "$state/display")"; }

case $action in
start)
  "$0" stop "$state" >/dev/null 2>&1 || true
  mkdir -p "$state"
  : >"$state/display"
  # Started from a test, a background process must hold none of the test's output open, or the
  # test would not end.
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display" \
    </dev/null >/dev/null 2>&1 &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 100); do
    [ -s "$state/display" ] && break
    sleep 0.1
  done
  [ -s "$state/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY
  DISPLAY=$(display)
  mkdir -p "$WINEPREFIX"  # the server starts in it, and wineboot fills it
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w || true
  wineserver -p </dev/null >/dev/null 2>&1
  wineboot -i </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /t REG_SZ \
    /d 'Liberation Serif' /f </dev/null >/dev/null 2>&1
  ;;
run)
  DISPLAY=$(display) exec "$@"
  ;;
qtest)
  # Qt tests write their results to a file: under wine their redirected output can come back
  # empty.
  exe=$1
  shift
  results=$state/$(basename "$exe" .exe)-$$.txt
  status=0
  DISPLAY=$(display) wine "$exe" -o "$results,txt" "$@" </dev/null || status=$?
  cat "$results" 2>/dev/null || echo "no results from $exe"
  rm -f "$results"
  exit "$status"
  ;;
stop)
  wineserver -k >/dev/null 2>&1 || true
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid"
  fi
  ;;
*)
  echo "usage: wine-session.sh start|run|qtest|stop STATE_DIR ..." >&2
  exit 2
  ;;
esac
