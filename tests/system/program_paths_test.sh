#!/usr/bin/env bash
# The scripts that start the built program (scripts/run, the benches) name it
# where the build puts it: when the target moves, none may be left behind.
#   program_paths_test.sh SOURCE_DIR BUILD_DIR PROGRAM
set -uo pipefail
source_dir=$1
build=$2
relative=$(realpath --relative-to="$build" "$3")
# The same path as Python's os.path.join takes it: "src", "main", "velmora".
joined="\"${relative//\//\", \"}\""
status=0
checked=0
for file in "$source_dir"/scripts/* "$source_dir"/bench/*; do
  [[ -f $file ]] || continue
  while read -r named; do
    checked=$((checked + 1))
    if [[ $named != "$relative" && $named != "$joined" ]]; then
      echo "FAIL: ${file#"$source_dir"/} starts $named; the build puts the program at $relative" >&2
      status=1
    fi
  done < <(grep -ohE 'src/[A-Za-z0-9_/]+/velmora\b|"src"(, "[A-Za-z0-9_]+")*, "velmora"' "$file")
done
# Fewer would mean the patterns above no longer find how the scripts name it.
[[ $checked -ge 7 ]] || { echo "FAIL: the program is named only $checked times in scripts/ and bench/" >&2; exit 1; }
[[ $status -eq 0 ]] && echo "PASS: $checked places name the program at $relative"
exit "$status"
