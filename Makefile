# Entry points for a fresh machine. `make run` starts the game, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test bench format clean clang-check levels-sheet parts-sheet

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD)/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMECHANOVA_TESTS=OFF
	cmake --build $(BUILD)/release -j $(JOBS)

run: build
	$(BUILD)/release/app/mechanova $(ARGS)

test: deps
	# The shipped levels are certified by the optimised level tool, not under the sanitizers.
	cmake -S . -B $(BUILD)/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMECHANOVA_TESTS=OFF
	cmake --build $(BUILD)/release -j $(JOBS) --target mechanova-levels
	cmake -S . -B $(BUILD)/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMECHANOVA_SANITIZE=ON -DMECHANOVA_BENCH=OFF \
	  -DMECHANOVA_RELEASE_LEVELS_TOOL=$(abspath $(BUILD))/release/app/mechanova-levels
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

# Compiles everything, tests included, with clang: the second compiler catches what g++ lets
# through. Compile only; `make test` runs the tests.
clang-check: deps
	cmake -S . -B $(BUILD)/clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMECHANOVA_BENCH=ON
	cmake --build $(BUILD)/clang -j $(JOBS)

# The pictures in docs/: every shipped level on one contact sheet, every part kind on one screen.
levels-sheet: build
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $(BUILD)/release/app/mechanova-levels sheet docs/levels.png assets/Levels/L*.txt

parts-sheet: build
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $(BUILD)/release/app/mechanova-levels parts docs/parts.png

bench: build
	@for b in $(BUILD)/release/bench/bench_*; do echo "== $$b"; $$b; done

format:
	find app engine src server content tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
