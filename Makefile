# Front door: `make run` builds the plug-in and drives it through the stand-in host; `make test`
# builds and runs the test suite. Build folders: build/ (Linux), build-sanitize/, build-windows/.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE ?= cmake
CMAKE_FLAGS ?=
HOST := build/bin/ombrix-host

.PHONY: all build run test test-sanitize windows test-windows bench clean

all: build

build:
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	$(CMAKE) --build build -j $(JOBS)

run: build
	$(HOST) list
	@echo
	@echo '$$ ombrix-host call get_ptrip'; $(HOST) call get_ptrip
	@echo '$$ ombrix-host call get_Tcrit'; $(HOST) call get_Tcrit
	@echo '$$ ombrix-host call get_pcrit'; $(HOST) call get_pcrit

test: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	$(CMAKE) -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DIF97_SANITIZE=ON $(CMAKE_FLAGS)
	$(CMAKE) --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

windows:
	$(CMAKE) -S . -B build-windows -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake $(CMAKE_FLAGS)
	$(CMAKE) --build build-windows -j $(JOBS)

test-windows: windows
	cd build-windows && ctest --output-on-failure -j $(JOBS)

bench:
	$(CMAKE) -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DIF97_BUILD_TESTS=OFF -DIF97_BUILD_BENCH=ON $(CMAKE_FLAGS)
	$(CMAKE) --build build-bench -j $(JOBS)
	build-bench/bin/if97_bench

clean:
	rm -rf build build-sanitize build-windows build-bench
