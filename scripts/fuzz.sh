#!/usr/bin/env bash
# Runs every libFuzzer target of fuzz/.
#
#   bash scripts/fuzz.sh --deterministic   the test command's pass: each target replays its committed
#                                          seeds (fuzz/corpus/NAME) and regression inputs
#                                          (fuzz/regressions/NAME), then mutates for a fixed number of
#                                          runs from a fixed seed; the same commit always gets the
#                                          same verdict
#   bash scripts/fuzz.sh [SECONDS]         open-ended fuzzing before a release (default 600 s a
#                                          target, all targets at once); the growing corpus is kept
#                                          in build/fuzz/corpus/, findings land in build/fuzz/findings/
#                                          and become regression inputs once fixed
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

mode=long
seconds=600
case "${1:-}" in
    --deterministic) mode=deterministic ;;
    "") ;;
    *[!0-9]*) echo "usage: bash scripts/fuzz.sh [--deterministic | SECONDS]" >&2; exit 2 ;;
    *) seconds=$1 ;;
esac
seed=${QBP_FUZZ_SEED:-1}
# Runs of the deterministic pass: about ten seconds a target on one core. The statistics decoder
# takes a whole 11 KB file image an input, so it gets fewer.
declare -A runs_of=([fuzz_statistics]=20000)
default_runs=${QBP_FUZZ_RUNS:-200000}

bash scripts/deps.sh
if [ ! -f build/fuzz/build.ninja ]; then
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DQBP_FUZZ=ON \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
fi
cmake --build build/fuzz -j "${QBP_JOBS:-$(nproc)}" --target fuzzers

findings=build/fuzz/findings
mkdir -p "$findings"

# The committed inputs of one target, as corpus directories.
committed_dirs() { # name
    local dir
    for dir in "fuzz/corpus/$1" "fuzz/regressions/$1"; do
        [ -d "$dir" ] && echo "$dir"
    done
    return 0
}

deterministic() { # target
    local target=$1 name scratch log runs
    name=$(basename "$target")
    runs=${runs_of[$name]:-$default_runs}
    log=$findings/$name.log
    # New units go to a fresh scratch directory, so no earlier run changes what this one does.
    scratch=$(mktemp -d)
    local dirs
    mapfile -t dirs < <(committed_dirs "$name")
    echo "-- $name: $runs runs from seed $seed"
    if ! "${no_aslr[@]}" "$target" -seed="$seed" -runs="$runs" -reload=0 -artifact_prefix="$findings/$name-" \
        "$scratch" "${dirs[@]}" 2>"$log"; then
        rm -rf "$scratch"
        tail -n 60 "$log"
        echo "fuzz target $name failed; the input is in $findings/"
        return 1
    fi
    rm -rf "$scratch"
    grep -E '^Done' "$log" | tail -n 1 || true
}

long_run() { # target
    local target=$1 name corpus log
    name=$(basename "$target")
    corpus=build/fuzz/corpus/$name
    log=$findings/$name-long.log
    mkdir -p "$corpus"
    local dirs
    mapfile -t dirs < <(committed_dirs "$name")
    # -fork keeps going past a finding and keeps every crashing input.
    "$target" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
        -max_total_time="$seconds" -artifact_prefix="$findings/$name-" \
        "$corpus" "${dirs[@]}" >"$log" 2>&1 || true
}

# Comparison tracing sees pointer values, so address-space randomisation alone changes which inputs a
# seeded run tries; the deterministic pass runs without it where the kernel allows that.
no_aslr=()
if setarch -R true 2>/dev/null; then
    no_aslr=(setarch -R)
elif [ "$mode" = deterministic ]; then
    echo "note: address randomisation cannot be switched off here; runs replay the same inputs but may mutate differently"
fi

targets=()
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] && targets+=("$target")
done

if [ "$mode" = deterministic ]; then
    for target in "${targets[@]}"; do deterministic "$target"; done
    exit 0
fi

echo "== fuzzing ${#targets[@]} targets for ${seconds}s each, at once; logs in $findings/"
for target in "${targets[@]}"; do long_run "$target" & done
wait
status=0
for target in "${targets[@]}"; do
    name=$(basename "$target")
    log=$findings/$name-long.log
    # Fork mode's status lines read "#RUNS: cov: ... exec/s RATE oom/timeout/crash: A/B/C ...".
    last=$(grep -E '^#[0-9]+:' "$log" | tail -n 1 || true)
    total=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
    rate=$(grep -oE 'exec/s [0-9]+' <<<"$last" | cut -d' ' -f2 || true)
    found=$(find "$findings" -maxdepth 1 -name "$name-*" ! -name '*.log' | wc -l)
    echo "$name: ${total:-?} executions, ${rate:-?} a second at the end, $found findings"
    [ "$found" -eq 0 ] || status=1
done
[ "$status" -eq 0 ] || echo "findings are in $findings/: fix them, then commit each input to fuzz/regressions/NAME/"
exit "$status"
