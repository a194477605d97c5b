# The two commands of the README: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test bootstrap configure build

bootstrap:
	@scripts/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@if [ -x $(BUILD)/korven ]; then exec ./$(BUILD)/korven; \
	else echo "KORVEN cannot start yet: the game loop is not built."; fi

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
