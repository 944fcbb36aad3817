#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang and runs each on its seed corpus.
#   scripts/fuzz.sh smoke   a few seconds each (part of `make test`)
#   scripts/fuzz.sh full    a minute each (`make fuzz`)
# Without clang and its libFuzzer runtime the harnesses are skipped with one line saying so.
set -uo pipefail
mode=${1:-smoke}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
case "$mode" in
    smoke) seconds=${FUZZ_SECONDS:-4} ;;
    full) seconds=${FUZZ_SECONDS:-60} ;;
    *) echo "usage: $0 smoke|full" >&2; exit 2 ;;
esac

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n' > "$probe/p.cpp"
if ! command -v clang++ >/dev/null || ! clang++ -fsanitize=fuzzer,address "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
    echo "fuzz: skipped, clang++ with the libFuzzer runtime is not installed (Debian clang, libclang-rt-dev)"
    exit 0
fi

echo "fuzz: building the harnesses with clang in $build"
mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMATREL_FUZZ=ON > "$build/configure.log" 2>&1 &&
      cmake --build "$build" --target fuzzers -j "$(nproc)" > "$build/build.log" 2>&1; }; then
    tail -40 "$build/configure.log" "$build/build.log" 2>/dev/null
    echo "fuzz: the harnesses did not build"
    exit 1
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
failed=()
ran=0
for seeds in "$root"/tests/fuzz/corpus/*/; do
    name=$(basename "$seeds")
    harness="$build/tests/fuzz/$name"
    if [ ! -x "$harness" ]; then
        echo "fuzz: $name has a corpus but no harness"
        failed+=("$name")
        continue
    fi
    work="$build/corpus/$name"
    mkdir -p "$work" "$build/crashes"
    log="$build/$name.log"
    # New inputs go to the build's own corpus; the seeds in the repository stay as they are.
    if (cd "$build/crashes" && "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=0 "$work" "$seeds" > "$log" 2>&1); then
        echo "fuzz: $name ran ${seconds}s clean ($(grep -c . <<< "$(ls "$work")") inputs in its corpus)"
    else
        echo "fuzz: $name FAILED, its log:"
        tail -60 "$log"
        failed+=("$name")
    fi
    ran=$((ran + 1))
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: ${#failed[@]} of $ran harnesses failed: ${failed[*]} (crash inputs in $build/crashes)"
    exit 1
fi
echo "fuzz: all $ran harnesses ran clean"
