#!/usr/bin/env bash
# Fails when a file of src/ includes from a folder above its own. The folders, lowest first;
# each may include from itself and from the folders before it (README, "Layout").
set -euo pipefail
src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"
layers=(shared config platform ui commands foldermenus session lists events pages app)

declare -A level
for i in "${!layers[@]}"; do
    level[${layers[$i]}]=$i
done

status=0
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    if [ -z "${level[$folder]+set}" ]; then
        echo "src/$folder/: a folder the layers do not name; add it to scripts/check-layers.sh and the README"
        status=1
        continue
    fi
    while IFS=: read -r file line text; do
        used=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")
        if [ -z "${level[$used]+set}" ]; then
            continue # a file of the folder itself or of a library
        fi
        if [ "${level[$used]}" -gt "${level[$folder]}" ]; then
            echo "${file#"$src"/}:$line: $folder/ includes from $used/, which is above it"
            status=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$dir" || true)
done
if [ "$status" -eq 0 ]; then
    echo "includes: every folder of src/ uses only its own and the folders below it"
fi
exit "$status"
