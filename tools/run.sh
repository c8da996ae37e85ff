#!/usr/bin/env bash
# The main job: the agent and the control center on simulated interfaces, with the API's URL and a
# few requests to try.
# Usage: tools/run.sh <build folder> [rack|sl4|both]
set -euo pipefail
build=$(cd "$1" && pwd)
devices=${2:-rack}
if [[ ! -x "$build/bin/agent" ]]; then
  echo "Built $build. Nothing to run yet: the agent is not built."
  exit 0
fi
simulator="$build/tests/liblibusb.so"
if [[ ! -e "$simulator" ]]; then
  echo "The simulated interfaces ($simulator) are not built." >&2
  exit 1
fi

case "$devices" in
  rack) config="rack serial=RK-0001" ;;
  sl4) config="sl4 serial=SL4-0001" ;;
  both) config="rack serial=RK-0001; sl4 serial=SL4-0001" ;;
  *) echo "DEVICES must be rack, sl4 or both (got '$devices')" >&2; exit 2 ;;
esac

# A data root of its own: the run touches neither the real home nor the system folders. Without
# SONICLOOM_ROOT every run of this user shares one root, and so one agent; give each run its own
# SONICLOOM_ROOT to run several side by side. The root is kept: it holds the agent's log.
root=${SONICLOOM_ROOT:-/tmp/sonicloom-run-$(id -u)}
mkdir -p "$root"
chmod 700 "$root"
root=$(cd "$root" && pwd)
export SONICLOOM_ROOT=$root
export DEVSIM_DEVICES=$config
log=$root/home/.local/state/SonicLoom/logs/agent.log

# The USB binding loads "liblibusb.so" from beside the program, where the build links the system's
# libusb: the agent runs from a folder of its own that holds the simulator under that name, its
# plug-ins, its "config.json" and its resources (whose "tmp" folder it may write). Each run has
# its own, removed at the end; so is the simulator's control socket.
run=$(mktemp -d "$root/app-XXXXXX")
export DEVSIM_SOCKET=$run/devsim.sock
# Every process of the run (the agent and what it launches) sees the one set of simulated
# interfaces that the first of them serves.
export DEVSIM_SHARE=$run/devsim-share.sock
mkdir -p "$run/bin/httpapi" "$run/bin/resources"
ln -s "$build/lib" "$run/lib"
ln "$build/bin/agent" "$run/bin/agent" 2>/dev/null || cp "$build/bin/agent" "$run/bin/agent"
# The control center beside the agent, where the agent's front-panel launch looks for it.
control="$run/bin/SonicLoom Control Rizovi"
if [[ -x "$build/bin/SonicLoom Control Rizovi" ]]; then
  ln "$build/bin/SonicLoom Control Rizovi" "$control" 2>/dev/null || cp "$build/bin/SonicLoom Control Rizovi" "$control"
fi
ln -s "$simulator" "$run/bin/liblibusb.so"
for plugin in "$build"/bin/httpapi/lib*.so; do
  ln -s "$(readlink -f "$plugin")" "$run/bin/httpapi/$(basename "$plugin")"
done
for entry in "$build"/bin/resources/*; do
  [[ "$(basename "$entry")" == tmp ]] || ln -s "$(readlink -f "$entry")" "$run/bin/resources/$(basename "$entry")"
done
httpapi="$run/bin/httpapi"
printf '{\n  "enabled": true,\n  "port": 0\n}' >"$httpapi/config.json"

"$run/bin/agent" --start-delay-ms 0 &
agent=$!
center=
xserver=
stop() {
  for pid in $center $agent $xserver; do
    if kill -0 "$pid" 2>/dev/null; then
      kill -TERM "$pid"
      wait "$pid" || true
    fi
  done
  rm -rf "$run"
}
trap stop EXIT
trap 'exit 0' INT TERM

port=0
for _ in $(seq 50); do
  port=$(sed -n 's/.*"port": *\([0-9]*\).*/\1/p' "$httpapi/config.json")
  [[ -n "$port" && "$port" != 0 ]] && break
  if ! kill -0 "$agent" 2>/dev/null; then
    status=0
    wait "$agent" || status=$?
    other=$(tr -dc 0-9 <"$root/run/agent.lock" 2>/dev/null || true)
    if [[ $status -ne 0 && -n "$other" ]]; then
      # The agent printed "An agent is already running (pid N)" above.
      echo "Stop that agent first (Ctrl-C where it runs, or: kill $other), or give this run a data root" >&2
      echo "of its own: SONICLOOM_ROOT=\$(mktemp -d) make run" >&2
    else
      echo "The agent ended at start-up (status $status); its log: $log" >&2
    fi
    exit 1
  fi
  sleep 0.1
done
if [[ -z "$port" || "$port" == 0 ]]; then
  echo "The agent did not start its HTTP server; its log: $log" >&2
  exit 1
fi

# A front-panel change each simulated model understands, through the simulator's control socket.
case "$devices" in
  rack) panel="  echo 'word 2 1 26 0 1' | nc -N -U $DEVSIM_SOCKET    # the rack's mono switch (its control processor is device 2)" ;;
  sl4) panel="  echo 'param 1 80 0 1' | nc -N -U $DEVSIM_SOCKET    # the four-channel model's mono switch" ;;
  both) panel="  echo 'word 2 1 26 0 1' | nc -N -U $DEVSIM_SOCKET    # the rack's mono switch (its control processor is device 2)
  echo 'param 3 80 0 1' | nc -N -U $DEVSIM_SOCKET    # the four-channel model's mono switch" ;;
esac

# The control center for the first simulated interface: on the display when there is one, else on
# a virtual X server of its own.
first_serial=$(sed -n 's/^[a-z0-9]* serial=\([^ ;]*\).*/\1/p' <<<"$config")
center_info="The control center is not built."
if [[ -x "$control" ]]; then
  if [[ -n "${DISPLAY:-}" ]]; then
    "$control" --serial "$first_serial" &
    center=$!
    center_info="Control center running (pid $center) in its window; closing it ends the run."
  else
    # The server picks a free display number and writes it to the file.
    # Its own session: Ctrl-C reaches the programs, which end while their X server is still there.
    setsid Xvfb -displayfd 3 -screen 0 1600x1200x24 +extension GLX 3>"$run/display" 2>/dev/null &
    xserver=$!
    for _ in $(seq 50); do [[ -s "$run/display" ]] && break; sleep 0.1; done
    DISPLAY=":$(head -n1 "$run/display")" "$control" --serial "$first_serial" &
    center=$!
    center_info="No DISPLAY: the control center runs (pid $center) on a virtual X server (Xvfb), unseen."
  fi
fi

cat <<INFO

Agent running (pid $agent) on simulated interfaces: $config
$center_info
API: http://127.0.0.1:$port/api/v1/
Try:
  curl -s http://127.0.0.1:$port/api/v1/devices
  curl -N http://127.0.0.1:$port/api/v1/events
  curl -s -X POST -H 'Content-Type: application/json' -d '{"endpoints":["/monitoring/mono"]}' \
       http://127.0.0.1:$port/api/v1/update
Change the simulated interfaces through their control socket (tools/devsim/README.md), e.g.
  echo list | nc -N -U $DEVSIM_SOCKET
$panel
The agent logs here and to $log
Press Ctrl-C to stop (or close the control center's window).
INFO
# Whichever ends first (the agent, or the control center's window closed) ends the run.
if [[ -n "$center" ]]; then
  wait -n "$agent" "$center" || true
else
  wait "$agent"
fi
