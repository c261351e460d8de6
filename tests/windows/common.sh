# What the Windows checks share, sourced with `root` set: the Linux program they compare with, a
# scratch folder, failing, the Wine that runs a build's programs, and a headless game played
# against Linux's.
linux=$root/build/program/asteroids
scratch=$(mktemp -d)

fail() {
  echo "windows check: $*" >&2
  exit 1
}

# The Wine that the build in folder $1 runs its programs with, as its tests do.
emulator_of() {
  sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$1/CMakeCache.txt"
}

# plays_as_on_linux WINE EXE FRAMES SHOT: EXE plays FRAMES headless frames under WINE and writes
# SHOT, which is the Linux program's screenshot of as many frames.
plays_as_on_linux() {
  local wine=$1 exe=$2 frames=$3 shot=$4
  [ -f "$scratch/linux-$frames.png" ] ||
    "$linux" --headless --frames "$frames" --screenshot "$scratch/linux-$frames.png"
  "$wine" "$exe" --headless --frames "$frames" --screenshot "$(winepath -w "$shot")" ||
    fail "$exe ended with status $? after $frames frames"
  cmp -s "$scratch/linux-$frames.png" "$shot" ||
    fail "$exe's screenshot of $frames frames is missing or differs from Linux's"
}
