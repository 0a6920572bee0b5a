# Sourced by the scripts that run the service double (scripts/run, the screen tour).
#   start_double DIR [service-double options...]
# starts $BUILD_DIR/tools/service-double/service-double on a free port of 127.0.0.1 with
# its strings table in DIR/strings.txt and its output in DIR/service-double.log, and
# returns once it listens (fails, saying why, when it does not start). stop_doubles ends
# every double started so. TOUR_CLOCK is the time the screen tour's doubles stand at.
DOUBLE_PIDS=()
# The time the doubles of the screen tour stand at (service-double --clock): the time the
# scripted application's clock starts at, so that two tours show the same dates.
TOUR_CLOCK=2026-06-15T10:00:00

start_double() {
  local dir=$1
  shift
  "$BUILD_DIR/tools/service-double/service-double" --port 0 --strings-out "$dir/strings.txt" "$@" \
    >"$dir/service-double.log" 2>&1 &
  local pid=$!
  DOUBLE_PIDS+=("$pid")
  # The double announces its address once its strings table is written.
  for _ in $(seq 1 200); do
    grep -q "listening on" "$dir/service-double.log" 2>/dev/null && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the service double did not start:" >&2
      cat "$dir/service-double.log" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "the service double did not start in time" >&2
  return 1
}

stop_doubles() {
  local pid
  for pid in "${DOUBLE_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  DOUBLE_PIDS=()
}
