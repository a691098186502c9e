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
#   config_app        the "app_config.json" parser   \
#   config_builds     the "rova_builds.txt" parser    |
#   config_project    the "rova_project.txt" parser   | built against the framework's libraries,
#   recording         the recording reader            | compiled by clang in a CMake build of
#   startup_scene     the start-up scene file reader  | their own ($FUZZ_DIR/cmake)
#   answer_check      the balancer's answer check and /
#                     the configuration pass after it
#   ads_settings      the desktop ad network's settings reader (Java): a mutation fuzzer of our
#                     own (tools/fuzz/AdSettingsFuzz.java), run on the plug-in jar the main
#                     build makes (build/java/skyfare_plugins.jar, or $FUZZ_JAR); no coverage
#                     guidance and no sanitizers, but every fault other than a refusal is kept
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
cmake_only=${FUZZ_CMAKE_ONLY:-"platform/base;platform/core;platform/device;platform/prefs;platform/json;platform/net;platform/files;platform/gui;platform/input;platform/ui;platform/tween;platform/audio;platform/render;sdk/core;sdk/analytics;sdk/events;template;startup;remote"}
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Coverage for the libraries; clang 14 cannot build coroutines with the function-type check
# and coverage together, so the libraries go without that one check.
library_extra="-fsanitize=fuzzer-no-link -fno-sanitize=function"
targets=(rovajson_decode config_app config_builds config_project recording startup_scene answer_check
    ads_settings)
jar=${FUZZ_JAR:-$root/build/java/skyfare_plugins.jar}

# The files a target cannot be built without.
needs() {
    case "$1" in
        rovajson_decode)
            echo "$here/RovaJsonDecodeFuzz.cpp $root/sdk/core/RovaJSON.cpp $root/sdk/core/JsonValue.cpp"
            ;;
        config_*) echo "$here/ConfigParseFuzz.cpp $root/sdk/core/config/RovaConfigParsing.h" ;;
        recording) echo "$here/RecordingFuzz.cpp $root/content/InputRecording.cpp" ;;
        startup_scene) echo "$here/StartupSceneFuzz.cpp $root/content/StartupScene.cpp" ;;
        answer_check) echo "$here/AnswerCheckFuzz.cpp $root/remote/balancer/GCCconfigsHandler.cpp" ;;
        ads_settings) echo "$here/AdSettingsFuzz.java $jar" ;;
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

build_ads_settings() {
    mkdir -p "$work/ads_settings-classes"
    javac -d "$work/ads_settings-classes" -cp "$jar" "$here/AdSettingsFuzz.java"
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
    ads_settings)
        build_ads_settings
        exec java -cp "$work/ads_settings-classes:$jar" com.qlv.events.AdSettingsFuzz "$seconds" \
            "$work/corpus/$target" "$work/artifacts/$target" "$here/seeds" "$@"
        ;;
    *) build_config "$target" ;;
esac

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$work/$target" -max_total_time="$seconds" -timeout=10 -max_len=65536 \
    -dict="$here/json.dict" -artifact_prefix="$work/artifacts/$target/" -print_final_stats=1 \
    "$@" "$work/corpus/$target" "$here/seeds"
