# Sourced by the scripts that take the screen tour's folder (scripts/run, the screen tour).
#   check_tour_folder DIR
# returns when DIR is a folder (or a link to one), or a path where one can be made (what
# stands nearest above it is a folder). Otherwise it names what stands there with its kind
# (a file, a pipe, a device, a link to one of them, a link leading nowhere) and exits with
# status 2, before anything is built, made or written: a folder made through a link leading
# nowhere would be made where the link leads.
check_tour_folder() {
  local given=$1 place=$1 up kind
  while [[ $place == */ && $place != / ]]; do place=${place%/}; done
  # The nearest of DIR and the folders above it that stands (a link leading nowhere stands).
  while [ ! -e "$place" ] && [ ! -L "$place" ]; do
    up="$(dirname -- "$place")"
    [ "$up" != "$place" ] || return 0
    place=$up
  done
  [ -d "$place" ] && return 0
  if [ ! -e "$place" ]; then
    kind="a link leading nowhere"
  else
    case "$(stat -L -c %F -- "$place")" in
      regular*file) kind="a file" ;;
      fifo) kind="a pipe" ;;
      character*file | block*file) kind="a device" ;;
      socket) kind="a socket" ;;
      *) kind="no folder" ;;
    esac
    [ ! -L "$place" ] || kind="a link to $kind"
  fi
  {
    echo "${0##*/}: the tour's folder $given cannot be there; nothing is built, made or written:"
    echo "  $place ($kind)"
    echo "Give a folder, or a path where one can be made."
  } >&2
  exit 2
}
