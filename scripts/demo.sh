#!/usr/bin/env bash
# Builds the programs and runs the main job on the sample data: a stake-out session on
# the sample drawing in examples/stakeout. On a terminal the session is yours to drive;
# without one the scripted session is played and its report shown.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >/dev/null
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
exec bash examples/stakeout/run.sh
