#!/usr/bin/env bash
# Builds one libFuzzer target with clang (address and undefined-behaviour checks on) and runs
# it for SECONDS, starting from the seeds in tools/fuzz/seeds.
#
#   tools/fuzz/run.sh TARGET SECONDS [libFuzzer options...]
#   tools/fuzz/run.sh --list
#
# Targets:
#   rovajson_decode   the framework's JSON decoder, encoder and re-indenter (built from its two
#                     sources directly)
#   config_app        the "app_config.json" parser   \  built against sdk/core and what it
#   config_builds     the "rova_builds.txt" parser    > needs, compiled by clang in a CMake
#   config_project    the "rova_project.txt" parser  /  build of their own ($FUZZ_DIR/cmake)
#
# Work files go to $FUZZ_DIR (default: ${TMPDIR:-/tmp}/skyfare-fuzz): the binaries, the growing
# corpus (corpus/TARGET, kept between runs) and any failing input (artifacts/TARGET/).
# Replay one with: $FUZZ_DIR/TARGET $FUZZ_DIR/artifacts/TARGET/crash-...
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
work=${FUZZ_DIR:-${TMPDIR:-/tmp}/skyfare-fuzz}
cxx=${FUZZ_CXX:-clang++}
cc=${FUZZ_CC:-clang}
jobs=${FUZZ_BUILD_JOBS:-2}
# Folders of the CMake build behind the configuration targets.
cmake_only=${FUZZ_CMAKE_ONLY:-"platform/core;platform/device;platform/prefs;platform/json;platform/net;platform/files;platform/gui;sdk/core"}
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Coverage for the libraries; clang 14 cannot build coroutines with the function-type check
# and coverage together, so the libraries go without that one check.
library_extra="-fsanitize=fuzzer-no-link -fno-sanitize=function"
targets=(rovajson_decode config_app config_builds config_project)

# The files a target cannot be built without.
needs() {
    case "$1" in
        rovajson_decode)
            echo "$here/RovaJsonDecodeFuzz.cpp $root/sdk/core/RovaJSON.cpp $root/sdk/core/JsonValue.cpp"
            ;;
        config_*) echo "$here/ConfigParseFuzz.cpp $root/sdk/core/RovaConfigParsing.h" ;;
        *) return 1 ;;
    esac
}

available() {
    local file
    for file in $(needs "$1"); do [[ -f "$file" ]] || return 1; done
}

usage() {
    echo "usage: $0 TARGET SECONDS [libFuzzer options...]   (targets: ${targets[*]})" >&2
    exit 2
}

build_decode() {
    "$cxx" -std=c++20 -O1 -g $sanitize -fsanitize=fuzzer -I"$root" $(needs rovajson_decode) \
        -o "$work/rovajson_decode"
}

build_config() {
    local name=$1 build="$work/cmake"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_C_FLAGS="-O1 $sanitize $library_extra" \
        -DCMAKE_CXX_FLAGS="-O1 $sanitize $library_extra" \
        -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
        -DSKYFARE_TESTS=OFF -DSKYFARE_BENCH=OFF -DSKYFARE_ONLY="$cmake_only" \
        -DCMAKE_PROJECT_INCLUDE="$here/FuzzTargets.cmake" >"$work/cmake-configure.log"
    cmake --build "$build" -j"$jobs" --target "fuzz_$name"
    ln -sf "$build/bin/fuzz_$name" "$work/$name"
}

if [[ "${1:-}" == "--list" ]]; then
    for t in "${targets[@]}"; do
        if available "$t"; then echo "$t"; else echo "$t (sources not in the tree yet)"; fi
    done
    exit 0
fi
[[ $# -ge 2 ]] || usage
target=$1
seconds=$2
shift 2
[[ "$seconds" =~ ^[0-9]+$ ]] || usage
needs "$target" >/dev/null || usage
if ! available "$target"; then
    echo "$0: $target cannot be built, missing:" >&2
    for f in $(needs "$target"); do [[ -f "$f" ]] || echo "  $f" >&2; done
    exit 1
fi

mkdir -p "$work/corpus/$target" "$work/artifacts/$target"
case "$target" in
    rovajson_decode) build_decode ;;
    config_*) build_config "$target" ;;
esac

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$work/$target" -max_total_time="$seconds" -timeout=10 -max_len=65536 \
    -dict="$here/json.dict" -artifact_prefix="$work/artifacts/$target/" -print_final_stats=1 \
    "$@" "$work/corpus/$target" "$here/seeds"
