#!/usr/bin/env bash
# Fails when a file under src/ includes a subsystem above its own: each
# subsystem builds only on the ones before it in the layer order, which is the
# order src/CMakeLists.txt adds them in.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t layers < <(sed -nE 's/^add_subdirectory\(([a-z]+)\)$/\1/p' src/CMakeLists.txt)
if [ ${#layers[@]} -eq 0 ]; then
    echo "No subsystems found in src/CMakeLists.txt" >&2
    exit 1
fi

declare -A rank
for i in "${!layers[@]}"; do
    rank[${layers[$i]}]=$i
done

status=0
for own in "${layers[@]}"; do
    [ -d "src/$own" ] || continue
    while IFS=: read -r file line included; do
        if [ "${rank[$included]}" -gt "${rank[$own]}" ]; then
            echo "$file:$line: $own includes $included, which lies above it" >&2
            status=1
        fi
    done < <(grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](\.\./)*[a-z]+/' \
                 --include='*.h' --include='*.cpp' "src/$own" |
             sed -E 's/#[[:space:]]*include[[:space:]]*[<"](\.\.\/)*//; s/\/$//; s/:[[:space:]]*/:/2' |
             awk -F: -v known=" ${layers[*]} " 'index(known, " " $3 " ")')
done
if [ $status -eq 0 ]; then
    echo "Every include under src/ keeps to the layer order."
fi
exit $status
