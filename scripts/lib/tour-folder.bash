# Sourced by the scripts that take the screen tour's folder (scripts/run, the screen tour).
#   refuse_options ARG...
# exits with status 2, naming it, at the first ARG that begins with "-": these scripts take
# no option but --help (given first), and anything else so written is a mistake, never a
# folder to make; tools handed it would take it for one of their own options.
#   check_tour_folder DIR
# returns when DIR is a folder (or a link to one) in which the tour can write, or a path where
# one can be made: what stands nearest above it is a folder, and the folders missing below
# that can be made there. It is tried: the missing folders are made one by one, a trial folder
# is made in DIR with a trial file written in it, and all of them are removed again (only
# those made here are ever removed). Otherwise it names what stands there with its kind (a
# file, a pipe, a device, a link to one of them, a link leading nowhere), the folder that
# cannot be made, or the one in which nothing can be written (read-only, another user's, a
# full file system), and why, or says that DIR is an empty name, and exits with status 2,
# before anything is built, made or written: a folder made through a link leading nowhere
# would be made where the link leads.
refuse_options() {
  local arg
  for arg in "$@"; do
    [[ $arg == -* ]] || continue
    {
      echo "${0##*/}: unknown option $arg (it takes none but --help); nothing is built, made or written."
      echo "See $0 --help; a folder whose name begins with \"-\" is given as ./$arg."
    } >&2
    exit 2
  done
}

check_tour_folder() {
  local given=$1 place=$1 up kind missing=()
  # An empty name is no folder: taken as one, it would be the working directory, or the
  # default folder by another way of reading it.
  if [ -z "$given" ]; then
    echo "${0##*/}: the tour's folder is given as an empty name; nothing is built, made or written." >&2
    echo "Give a folder in which the tour can write, or a path where one can be made." >&2
    exit 2
  fi
  while [[ $place == */ && $place != / ]]; do place=${place%/}; done
  # The nearest of DIR and the folders above it that stands (a link leading nowhere stands).
  while [ ! -e "$place" ] && [ ! -L "$place" ]; do
    up="$(dirname -- "$place")"
    [ "$up" != "$place" ] || return 0
    missing=("$place" "${missing[@]}")
    place=$up
  done
  if [ -d "$place" ]; then
    can_be_written "${missing[@]}" && return 0
  elif [ ! -e "$place" ]; then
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
    echo "Give a folder in which the tour can write, or a path where one can be made."
  } >&2
  exit 2
}

# Whether the tour can write in its folder: the folders FOLDER... missing below `place` (each
# in the one before) are made, and a trial folder in the last of them (in `place` when none is
# missing) holding a trial file of a picture's size, written to the disk. Tried rather than
# foreseen, since neither permissions nor the kind of file system (/proc, one mounted
# read-only, one that is full) say it for sure. All made here are removed again, the deepest
# first (one that another run made meanwhile is its own); when one cannot be made, `place` and
# `kind` of the caller name where and why.
can_be_written() {
  local folder trial="" why="" made=() last=$place
  for folder in "$@"; do
    if ! why="$(mkdir -- "$folder" 2>&1)"; then
      if [ -d "$folder" ]; then
        why=""
        last=$folder
        continue
      fi
      place=$folder
      kind="a folder that cannot be made: ${why##*: }"
      break
    fi
    made=("$folder" "${made[@]}")
    last=$folder
    why=""
  done
  if [ -z "$why" ]; then
    if folder="$(mktemp -d -- "$last/.screen-tour-trial.XXXXXX" 2>&1)"; then
      made=("$folder" "${made[@]}")
      # A folder takes no room of the disk's; a full one is found by what is written.
      trial="$folder/trial.png"
      why="$(dd if=/dev/zero of="$trial" bs=64K count=1 conv=fsync status=none 2>&1)" || why=${why:-failed}
      rm -f -- "$trial"
    else
      why=$folder
    fi
    if [ -n "$why" ]; then
      # A folder that stands and still makes "No such file or directory" is on a file system
      # that takes no new files (/proc); the tool's own words would mislead.
      why=${why##*: }
      [ "$why" != "No such file or directory" ] || why="its file system takes no new files"
      place=$last
      kind="a folder in which nothing can be written: $why"
    fi
  fi
  for folder in "${made[@]}"; do rmdir -- "$folder" 2>/dev/null || true; done
  [ -z "$why" ]
}
