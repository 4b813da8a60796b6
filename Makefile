# Every target first installs what is missing, then configures and builds through the CMake presets.
.PHONY: all deps build test test-asan test-tsan preview bench fuzz fuzz-ci clean

JOBS ?= $(shell nproc)

all: build

deps:
	@tools/install-deps.sh
	@[ -d tests/browser/node_modules/playwright-core ] && [ -d tests/browser/node_modules/axe-core ] || npm ci --prefix tests/browser --no-audit --no-fund

build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

test: build
	ctest --preset dev

# The gallery page of every surface in every state; prints the path of build/preview/index.html.
preview: build
	build/dev/host/brindlex-host preview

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

# Every fuzz target for FUZZ_SECONDS each, on a scratch copy of the seeds in fuzz/corpus.
FUZZ_SECONDS ?= 600
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tools/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

# CI's bounded run.
fuzz-ci:
	$(MAKE) fuzz FUZZ_SECONDS=30

clean:
	rm -rf build
