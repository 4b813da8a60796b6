# Every target first installs what is missing, then configures and builds through the CMake presets
# (which compile through ccache when it is installed).
.PHONY: all deps deps-build build test test-asan test-tsan preview bench fuzz fuzz-ci clean

JOBS ?= $(shell nproc)

all: build

# The Debian packages for building: compiler, CMake, Ninja, the libraries, the fonts.
deps-build:
	@echo "deps: the Debian packages to build with (compiler, CMake, Ninja, libraries, fonts), those missing"
	@tools/install-deps.sh build

# And the browser tests': Chromium and Node.js, then their npm packages into
# tests/browser/node_modules, again whenever the lock file is newer than what was installed.
deps:
	@echo "deps: the Debian packages to build and test with (compiler, libraries, fonts, Chromium, Node.js, clang tools), those missing"
	@tools/install-deps.sh
	@echo "deps: the browser tests' npm packages as tests/browser/package-lock.json pins them (playwright-core drives Chromium, axe-core checks accessibility, @parse/node-apn is a server's push client), when missing or older than the lock"
	@[ tests/browser/node_modules/.package-lock.json -nt tests/browser/package-lock.json ] || npm ci --prefix tests/browser --no-audit --no-fund

build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

test: build
	ctest --preset dev

# The gallery page of every surface in every state; prints the path of build/preview/index.html.
# Builds brindlex-host and the libraries it links, nothing else; needs no npm package.
preview: deps-build
	@echo "preview: builds brindlex-host and the libraries it links alone (the tests and benchmarks wait for make test), and needs no npm package"
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target brindlex-host
	build/dev/host/brindlex-host preview

# The sanitizer and fuzz presets keep line tables alone (-g1): all a report's stack needs, for a
# sixth less compile time and half the object size of full debug information.
test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# Builds only the concurrency-labelled tests (the build preset's target), which are all it runs.
test-tsan: deps-build
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

# Benchmarks run on the release build, never in the test run. Its quick-start executables link
# simdjson and HarfBuzz compiled from Debian's sources where they can be fetched (the shared
# libraries otherwise).
bench: deps
	@tools/install-deps.sh sources || echo "bench: Debian's sources of simdjson and HarfBuzz not fetched; brindlex-widgets and brindlex-host load the shared libraries"
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	tools/run-benchmarks.sh build/release

# Every fuzz target for FUZZ_SECONDS each, on a scratch copy of the seeds in fuzz/corpus.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 1
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_JOBS=$(FUZZ_JOBS) tools/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

# CI's bounded run: every target for 30 seconds, as many at once as there are cores.
fuzz-ci:
	$(MAKE) fuzz FUZZ_SECONDS=30 FUZZ_JOBS=$(JOBS)

clean:
	rm -rf build
