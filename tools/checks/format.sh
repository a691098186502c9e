#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what clang-format makes of it with the
# root's .clang-format; names each file that does. `format.sh --fix` formats them in place.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
mapfile -d '' files < <(git ls-files -z -- '*.h' '*.cpp' 2>/dev/null || true)
if [ ${#files[@]} -eq 0 ]; then
  mapfile -d '' files < <(find . -path ./build\* -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
fi
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One run over all files: clang-format names every file it would change.
if ! out="$(clang-format --dry-run --Werror "${files[@]}" 2>&1)"; then
  echo "$out" | grep -o '^[^:]*:[0-9]*:[0-9]*: error' | cut -d: -f1 | sort -u |
    sed 's/^/not formatted: /' >&2
  echo "run tools/checks/format.sh --fix" >&2
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format wants them"
