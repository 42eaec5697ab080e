# Thin wrapper over CMake. Every target installs missing packages first.
JOBS ?= $(shell nproc)
PLAY_DIR := build/play
TEST_DIR := build/test
BENCH_DIR := build/bench
PREFIX ?= /usr/local

.PHONY: play build test bench deps clean install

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

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DTHIMBRAL_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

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
