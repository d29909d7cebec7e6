#!/usr/bin/env bash
# The folders of src/ are layers. A file may include headers of its own
# folder and of folders below it, and a layer's library may link only
# libraries below it. Above records/, the record files are reached through
# records/ alone: no file there includes dbase/. Two sub-folders of one
# folder never include each other both ways. Prints each offence; fails
# if any.
set -euo pipefail
cd "$(dirname "$0")/.."

# From the bottom up.
layers=(platform dates dbase ui settings records help clients maintenance book reports app)

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

bad=0
while IFS= read -r -d '' file; do
  rel=${file#src/}
  own=${rel%%/*}
  [ "$own" = "$rel" ] && own=app   # src/main.cpp belongs to the program
  if [ -z "${rank[$own]+x}" ]; then
    echo "$file: folder src/$own is not a layer (add it to scripts/check_layers.sh)"
    bad=1
    continue
  fi
  while IFS= read -r line; do
    target=${line#*\"}
    target=${target%%/*}
    [ -z "${rank[$target]+x}" ] && continue   # a header of the same folder, named without it
    if [ "${rank[$target]}" -gt "${rank[$own]}" ]; then
      echo "$file: includes \"${line#*\"}\" from layer $target above $own"
      bad=1
    fi
    if [ "$target" = dbase ] && [ "${rank[$own]}" -gt "${rank[records]}" ]; then
      echo "$file: includes \"${line#*\"}\" past records/ (use the record files of records/)"
      bad=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed -E 's/^[^"]*"([^"]*)".*/#"\1/')
done < <(find src \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

# The libraries: rix_library(rix_NAME src/NAME deps...) links only lower layers.
while read -r lib dir deps; do
  own=${dir#src/}
  for dep in $deps; do
    case $dep in rix_*) ;; *) continue ;; esac
    target=${dep#rix_}
    if [ -z "${rank[$target]+x}" ] || [ "${rank[$target]}" -ge "${rank[$own]}" ]; then
      echo "CMakeLists.txt: $lib links $dep, which is not a layer below $own"
      bad=1
    fi
  done
done < <(sed -nE 's/^rix_library\(([a-z_]+) (src\/[a-z]+)(.*)\)$/\1 \2 \3/p' CMakeLists.txt)

# Within a layer, its sub-folders: when a sub-folder includes a header of
# a sibling, the sibling must not include one of its headers back.
declare -A edge   # "layer/from>to" -> the first such include line
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  lineno=${rest%%:*}
  text=${rest#*:}
  rel=${file#src/}
  layer=${rel%%/*}
  rel=${rel#*/}
  [ "$rel" = "${rel#*/}" ] && continue   # a file at the top of its layer
  from=${rel%%/*}
  target=$(sed -E 's/^[^"]*"([^"]*)".*/\1/' <<<"$text")
  [ "${target%%/*}" = "$layer" ] || continue
  target=${target#*/}
  to=${target%%/*}
  [ "$to" = "$target" ] && continue      # a header at the top of the layer
  [ "$to" = "$from" ] && continue
  key="$layer/$from>$to"
  [ -z "${edge[$key]+x}" ] && edge[$key]="$file:$lineno: $text"
done < <(find src -mindepth 3 \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
         xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null)
for key in $(printf '%s\n' "${!edge[@]}" | sort); do
  layer=${key%%/*}
  pair=${key#*/}
  from=${pair%%>*}
  to=${pair#*>}
  [[ "$from" < "$to" ]] || continue      # each pair once
  back="$layer/$to>$from"
  [ -z "${edge[$back]+x}" ] && continue
  echo "src/$layer: sub-folders $from and $to include each other:"
  echo "  ${edge[$key]}"
  echo "  ${edge[$back]}"
  bad=1
done

[ $bad -eq 0 ] && echo "layers: every include and link points down"
exit $bad
