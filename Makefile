# Every target first installs what is missing, then configures and builds through the CMake presets.
.PHONY: all deps build test test-asan test-tsan preview bench fuzz fuzz-ci clean

JOBS ?= $(shell nproc)

all: build

deps:
	@tools/install-deps.sh
	@[ -d tests/browser/node_modules/playwright-core ] || npm ci --prefix tests/browser --no-audit --no-fund

build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

test: build
	ctest --preset dev

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

test-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

# Benchmarks run on the release build, never in the test run.
bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	tools/run-benchmarks.sh build/release

clean:
	rm -rf build
