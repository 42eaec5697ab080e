# Thin wrapper over CMake. Every target installs missing packages first.
JOBS ?= $(shell nproc)
PLAY_DIR := build/play
TEST_DIR := build/test
BENCH_DIR := build/bench
PREFIX ?= /usr/local
# How long `make fuzz` runs each fuzz target; `make test` runs them this long too.
FUZZ_SECONDS ?= 5
# The C++ sources clang-format checks.
# The layer check's fixture tree is left as written: its faults are the test.
FORMAT_FILES = $(shell find src tests bench -path tests/fixtures/layers -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)

.PHONY: play build test bench deps clean install configure-test tidy check-format fuzz

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(PLAY_DIR) -DCMAKE_BUILD_TYPE=Release -DTHIMBRAL_TESTS=OFF
	cmake --build $(PLAY_DIR) -j $(JOBS)

play: build
	$(PLAY_DIR)/thimbral $(ARGS)

# The program in PREFIX/bin, its assets in PREFIX/share/thimbral/assets.
install: build
	cmake --install $(PLAY_DIR) --prefix $(PREFIX)

configure-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DTHIMBRAL_SANITIZE=ON

# The sanitizer build and every test, then clang-tidy over src/ and a short
# run of each fuzz target.
test: configure-test
	@echo 'clang-format --dry-run -Werror (src, tests, bench)'
	@clang-format --dry-run -Werror $(FORMAT_FILES)
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300
	scripts/tidy $(TEST_DIR) $(JOBS)
	scripts/fuzz $(FUZZ_SECONDS) $(JOBS)

# clang-tidy (.clang-tidy) over src/ with the test build's compile commands.
tidy: configure-test
	scripts/tidy $(TEST_DIR) $(JOBS)

# Fails when a source file differs from .clang-format.
check-format: deps
	clang-format --dry-run -Werror $(FORMAT_FILES)

# The fuzz targets built with clang in build/fuzz, each run FUZZ_SECONDS
# (make fuzz FUZZ_SECONDS=600 for a long run); skipped without clang.
fuzz: deps
	scripts/fuzz $(FUZZ_SECONDS) $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DTHIMBRAL_TESTS=OFF -DTHIMBRAL_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@mkdir -p $(BENCH_DIR)/results
	@for b in $(BENCH_DIR)/bench/*Bench; do echo "== $$b"; $$b | tee $(BENCH_DIR)/results/$$(basename $$b).txt; done
	@echo "== The figures beside their baselines and targets (bench/README.md)"
	@echo "| Figure | Now | Baseline in the same run | Ratio now | Target | |"
	@echo "|---|---|---|---|---|---|"
	@for b in GameFrame Render SaveLoad Program Window WalkPath; do \
	  sed -n 's/^TABLE| \(.*\)$$/| \1 |/p' $(BENCH_DIR)/results/$${b}Bench.txt 2>/dev/null; done

clean:
	rm -rf build
