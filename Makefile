# Two commands do everything on a fresh machine: `make play` and `make test`.
# Both install the Debian packages the project needs when they are missing.

PACKAGES := cmake ninja-build g++ clang libclang-rt-dev pkg-config \
            libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libpng-dev lld \
            libbox2d-dev nlohmann-json3-dev libfmt-dev libcli11-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            fontconfig fonts-wqy-microhei xvfb xauth \
            dpkg-dev desktop-file-utils appstream

BUILD_DIR      ?= build/release
TEST_BUILD_DIR ?= build/sanitize
FUZZ_BUILD_DIR ?= build/fuzz
# Seconds each fuzz target runs; CI uses 30.
FUZZ_SECONDS   ?= 60
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)
ARGS           ?=
PREFIX         ?= /usr/local

.PHONY: play test build deps bench check-data clean install uninstall package fuzz

play: build
	./$(BUILD_DIR)/src/app/railguard $(ARGS)

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps
	cmake -S . -B $(TEST_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRG_SANITIZE=ON -DRG_BUILD_BENCH=OFF
	cmake --build $(TEST_BUILD_DIR) -j $(JOBS)
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets (clang, ASan+UBSan) in their own build folder, each run FUZZ_SECONDS.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	      -DRG_FUZZ=ON -DRG_BUILD_TESTS=OFF -DRG_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzz_all
	sh tests/fuzz/run.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS) 3

bench: build
	@status=0; for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b || status=1; done; \
	echo "== bench/check_bot_lines.sh"; sh bench/check_bot_lines.sh $(BUILD_DIR)/src/app/railguard || status=1; \
	exit $$status

# Into PREFIX (and under DESTDIR when set): bin/, share/railguard/, the desktop entry, the icon,
# the AppStream metadata and the manual page. The list of installed files is kept in the build
# folder for uninstall.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

uninstall:
	@test -f $(BUILD_DIR)/install_manifest.txt || { echo "nothing was installed from $(BUILD_DIR)"; exit 1; }
	xargs -d '\n' rm -f < $(BUILD_DIR)/install_manifest.txt
	@sed -n -e 's|\(/share/railguard\)/.*|\1|p' -e 's|\(/share/doc/railguard\)/.*|\1|p' \
		$(BUILD_DIR)/install_manifest.txt | sort -u | \
		xargs -r -d '\n' -I{} find {} -depth -type d -empty -delete
	rm -f $(BUILD_DIR)/install_manifest.txt

# The Debian package, in BUILD_DIR: railguard_<version>_<arch>.deb.
package: build
	cd $(BUILD_DIR) && cpack

deps:
	@sh tools/install-deps.sh $(PACKAGES)

clean:
	rm -rf build
