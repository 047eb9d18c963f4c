# What the scripts that build the program for a run of their own share (run.sh, fuzz.sh,
# soak.sh); sourced, not run. Sets root, the source tree.
#   build_preset <preset> <build folder> [cmake option...] -- <target>...: the machine set up
#     (setup.sh), the preset configured into the folder with the options, the targets built.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_preset() {
  local preset=$1 build=$2 options=()
  shift 2
  while [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  shift
  bash "$root/scripts/setup.sh"
  cmake -S "$root" --preset "$preset" -B "$build" "${options[@]}" >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target "$@"
}
