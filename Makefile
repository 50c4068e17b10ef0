# Two commands do everything on a fresh machine: `make play` and `make test`.
# Both install the Debian packages the project needs when they are missing.

PACKAGES := cmake ninja-build g++ pkg-config \
            libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev \
            libbox2d-dev nlohmann-json3-dev libfmt-dev libcli11-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            fontconfig fonts-wqy-microhei xvfb xauth

BUILD_DIR      ?= build/release
TEST_BUILD_DIR ?= build/sanitize
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)
ARGS           ?=

.PHONY: play test build deps bench check-data clean

play: build
	./$(BUILD_DIR)/src/app/railguard $(ARGS)

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps
	cmake -S . -B $(TEST_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRG_SANITIZE=ON -DRG_BUILD_BENCH=OFF
	cmake --build $(TEST_BUILD_DIR) -j $(JOBS)
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@status=0; for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b || status=1; done; \
	echo "== bench/check_bot_lines.sh"; sh bench/check_bot_lines.sh $(BUILD_DIR)/src/app/railguard || status=1; \
	exit $$status

deps:
	@sh tools/install-deps.sh $(PACKAGES)

clean:
	rm -rf build
