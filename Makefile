# The two commands of the README: `make play` and `make test`; `make fuzz` runs every fuzz target
# for FUZZ_SECONDS seconds each.
BUILD ?= build
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 180
# FUZZ_RUNS (executions per target, in place of seconds) and FUZZ_TARGETS (default: all) are
# passed on when given.
FUZZ_RUNS ?=
FUZZ_TARGETS ?=
# `make install` puts the game, the content tool and their manual pages under $(DESTDIR)$(PREFIX).
PREFIX ?= /usr/local

.PHONY: play test fuzz bootstrap configure build soak install

bootstrap:
	@scripts/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@exec ./$(BUILD)/korven

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Random play with every invariant checked after every command: `make soak SOAK_COMMANDS=1000000
# SOAK_SEED=7`. A failure prints the seed and the lines that led to it.
SOAK_COMMANDS ?= 200000
SOAK_SEED ?= 1
soak: configure
	@cmake --build $(BUILD) -j $(JOBS) --target korven-soak
	@nice -n 19 ./$(BUILD)/tests/soak/korven-soak --seed $(SOAK_SEED) --commands $(SOAK_COMMANDS)

fuzz:
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_TARGETS="$(FUZZ_TARGETS)" \
	  FUZZ_NICE=$(or $(FUZZ_NICE),0) scripts/fuzz.sh

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)
