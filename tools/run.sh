#!/usr/bin/env bash
# The main job: the agent on simulated interfaces, once it exists.
set -euo pipefail
build=$1
if [[ ! -x "$build/bin/agent" ]]; then
  echo "Built $build. Nothing to run yet: the agent and the control center are not built."
  exit 0
fi
