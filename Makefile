# Thin wrapper over the CMake presets. `make run` builds and starts the
# program; `make test` builds and runs every test. Both install missing
# Debian packages first.
.PHONY: deps run test asan-test fuzz-smoke bench clean

JOBS ?= $(shell nproc)

deps:
	@bash scripts/install-deps.sh

build/default/build.ninja:
	cmake --preset default

run: deps build/default/build.ninja
	cmake --build --preset default --parallel $(JOBS)
	./build/default/app/kelvo_utilities

test: deps build/default/build.ninja
	cmake --build --preset default --parallel $(JOBS)
	ctest --preset default

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan --parallel $(JOBS)
	ctest --preset asan

fuzz-smoke: deps
	cmake --preset fuzz
	cmake --build --preset fuzz --parallel $(JOBS)
	bash scripts/fuzz-smoke.sh build/fuzz

bench: deps
	cmake --preset bench
	cmake --build --preset bench --parallel $(JOBS)
	bash scripts/run-benchmarks.sh build/bench

clean:
	rm -rf build
