# Sourced, not run: start_xvfb SCREEN [XVFB_ARGUMENTS...] starts a private Xvfb on a display it picks itself, waits
# (10 s at most for each step) until the display takes clients, exports DISPLAY and sets xvfb_pid; when it cannot,
# it says why, with the server's own output, and exits.
start_xvfb() {
  local screen=$1 folder number
  shift
  folder=$(mktemp -d)
  # -noreset: otherwise the server resets each time its last client leaves, and refuses who comes meanwhile.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$folder/display" >/dev/null 2>"$folder/log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ $(wc -l <"$folder/display") -ge 1 ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  number=$(head -n1 "$folder/display")
  [[ -n $number ]] || xvfb_failed "$folder" "Xvfb gave no display number within 10 s"
  for _ in $(seq 100); do
    xdpyinfo -display ":$number" >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  xdpyinfo -display ":$number" >/dev/null 2>&1 || xvfb_failed "$folder" "display :$number took no client within 10 s"
  rm -rf "$folder"
  export DISPLAY=":$number"
}

xvfb_failed() {
  local state="it is still running"
  kill -0 "$xvfb_pid" 2>/dev/null || state="it has ended"
  kill "$xvfb_pid" 2>/dev/null || true
  {
    echo "$(basename "$0"): $2; $state. Its output:"
    cat "$1/log"
  } >&2
  rm -rf "$1"
  exit 1
}
