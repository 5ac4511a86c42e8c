#!/usr/bin/env bash
# Runs the benchmark binary of the given build folder.
set -euo pipefail
build=${1:-build/bench}
"$build/bench/kelvo_bench" --benchmark_min_time=0.2 "${@:2}"
