# Each target does its own set-up: Debian packages, configure, build.
PRESET ?= default
BUILD  := build/$(PRESET)
# Simulated interfaces started by `make run`.
# rack, sl4 (the four-channel model) or both.
DEVICES ?= rack

.PHONY: all deps configure build test run bench fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)

build: configure
	@cmake --build --preset $(PRESET)

test: build
	@bash tools/run-tests.sh

run: build
	@bash tools/run.sh $(BUILD) $(DEVICES)

# The rack soak runs 10 s here; set SL_ZENTOR_SOAK_SECONDS for the long run.
SL_ZENTOR_SOAK_SECONDS ?= 10
bench: configure
	@SL_ZENTOR_SOAK_SECONDS=$(SL_ZENTOR_SOAK_SECONDS) cmake --build --preset $(PRESET) --target bench

# Every libFuzzer target, each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
fuzz: deps
	@bash tools/run-fuzzers.sh $(FUZZ_SECONDS)

clean:
	rm -rf build
