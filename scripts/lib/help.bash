# Sourced first by every script here (and by tools/screen-tour/run-tour): with -h or --help
# as its first argument, a script prints its opening comment (what it does, how to call it,
# the environment it reads) and ends without doing anything.
if [ "${1:-}" = "-h" ] || [ "${1:-}" = "--help" ]; then
  sed -n '2,/^[^#]/s/^# \{0,1\}\(.*\)/\1/p' "$0"
  exit 0
fi
