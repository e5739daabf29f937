# Front door: `make run` builds the plug-in and drives it through the stand-in host; `make test`
# builds and runs the test suite. Build folders: build/ (Linux), build-sanitize/, build-windows/.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE ?= cmake
CMAKE_FLAGS ?=
HOST := build/bin/ombrix-host

.PHONY: all build run test test-quick test-sanitize test-thread test-paths windows test-windows bench fuzz hard-cases package clean

all: build

# The tests are built where GoogleTest is there (make run) or asked for (make test).
build:
	@sh cmake/check-tools.sh
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	$(CMAKE) --build build -j $(JOBS)

run: build
	@echo '$$ ombrix-host --units engineering state p=10MPa T=550C'; $(HOST) --units engineering state p=10MPa T=550C
	@echo
	@echo '$$ ombrix-host --units engineering table saturation --p 0.1bar,1bar,10bar,100bar'; \
	  $(HOST) --units engineering table saturation --p 0.1bar,1bar,10bar,100bar
	@echo
	@echo '$$ ombrix-host chart ph --out build/chart-ph.svg'; $(HOST) chart ph --out build/chart-ph.svg
	@echo
	@echo '$$ ombrix-host --units engineering expand p=10MPa T=550C --to 10kPa --efficiency 0.85'; \
	  $(HOST) --units engineering expand p=10MPa T=550C --to 10kPa --efficiency 0.85
	@echo
	@echo '$$ ombrix-host --units engineering cycle rankine --boiler 150bar --boiler-T 600C --condenser 10kPa --turbine 0.85 --pump 0.85'; \
	  $(HOST) --units engineering cycle rankine --boiler 150bar --boiler-T 600C --condenser 10kPa --turbine 0.85 --pump 0.85
	@echo
	@echo '$$ ombrix-host call rhomass_Tp 300 3e6'; $(HOST) call rhomass_Tp 300 3e6
	@echo '$$ ombrix-host call psat97 200   (outside the range: the plug-in says why)'; \
	  $(HOST) call psat97 200 || true
	@echo
	@echo '$$ ombrix-host list   (the host'"'"'s catalogue, last)'; $(HOST) list

test:
	@sh cmake/check-tools.sh tests
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=Release -DIF97_BUILD_TESTS=ON $(CMAKE_FLAGS)
	$(CMAKE) --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS)

# The suite but its long checks against exact arithmetic and the dense grids (the label quick:
# every test but those labelled elementary, reference and dense): what a change is tried with first.
test-quick:
	@sh cmake/check-tools.sh tests
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=Release -DIF97_BUILD_TESTS=ON $(CMAKE_FLAGS)
	$(CMAKE) --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS) -L quick

test-sanitize:
	$(CMAKE) -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DIF97_SANITIZE=ON $(CMAKE_FLAGS)
	$(CMAKE) --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The concurrency tests under ThreadSanitizer: 16 threads on first and mixed calls, the exit race.
test-thread:
	$(CMAKE) -S . -B build-thread -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIF97_SANITIZE_THREAD=ON $(CMAKE_FLAGS)
	$(CMAKE) --build build-thread -j $(JOBS) --target if97_ombrix golden_tests plugin_tests exit_race
	cd build-thread && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) \
	  -R "Golden.SixteenThreads|Plugin.LastErrorIsPerThread|exit_while_evaluating"

# The golden records replayed by builds that fix each way the power kernel and the elementary
# functions can take on a processor (AVX2 with fma, fma alone, neither); a way this processor
# lacks is skipped with the reason.
PATHS := avx2-fma fma plain
test-paths:
	@for path in $(PATHS); do \
	  $(CMAKE) -S . -B build-path-$$path -DCMAKE_BUILD_TYPE=Release -DIF97_BUILD_TESTS=ON -DIF97_PROCESSOR_PATH=$$path $(CMAKE_FLAGS) && \
	  $(CMAKE) --build build-path-$$path -j $(JOBS) --target if97_ombrix golden_tests && \
	  (cd build-path-$$path && ctest --output-on-failure -R "Golden.Every") || exit 1; \
	done

windows:
	$(CMAKE) -S . -B build-windows -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake $(CMAKE_FLAGS)
	$(CMAKE) --build build-windows -j $(JOBS)

test-windows: windows
	cd build-windows && ctest --output-on-failure -j $(JOBS)

bench:
	$(CMAKE) -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DIF97_BUILD_TESTS=OFF -DIF97_BUILD_BENCH=ON $(CMAKE_FLAGS)
	$(CMAKE) --build build-bench -j $(JOBS)
	build-bench/bin/if97_bench --benchmark_repetitions=5 --benchmark_min_time=0.2 $(BENCH_ARGS)

# The worst-case files of the elementary functions, searched anew (some ten minutes on 14 cores):
# 2^30 arguments of exp, log, log10 and atan, 2^28 of pow, over each one's whole range.
HARD_CASE_SAMPLES ?= 1073741824
hard-cases: build
	$(CMAKE) --build build --target if97-hard-cases -j $(JOBS)
	for f in exp log log10 atan; do build/bin/if97-hard-cases $$f --samples $(HARD_CASE_SAMPLES) > tests/hard_cases/$$f.txt; done
	build/bin/if97-hard-cases pow --samples $$(($(HARD_CASE_SAMPLES) / 4)) > tests/hard_cases/pow.txt

# Packages: the Debian package from build/, the Windows zip from build-windows/ (where built).
package: build
	cd build && cpack
	if [ -d build-windows ]; then $(MAKE) windows && cd build-windows && cpack; fi

# The fuzzer (clang): FUZZ_SECONDS of fuzzing from the seed corpus, the findings in build-fuzz/.
FUZZ_SECONDS ?= 600
fuzz:
	$(CMAKE) -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DIF97_BUILD_TESTS=OFF -DIF97_BUILD_FUZZ=ON $(CMAKE_FLAGS)
	$(CMAKE) --build build-fuzz -j $(JOBS) --target if97_fuzz
	mkdir -p build-fuzz/corpus
	cd build-fuzz && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ./bin/if97_fuzz -max_total_time=$(FUZZ_SECONDS) \
	  -print_final_stats=1 corpus ../fuzz/corpus

clean:
	rm -rf build build-sanitize build-windows build-bench build-fuzz build-thread build-path-*
