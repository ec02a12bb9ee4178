# Thin wrapper around CMake. `make run` and `make test` work as the first command on a fresh machine.
# Each build folder is configured once, by its first `make`; after that Ninja alone
# decides what to rebuild (and re-runs CMake itself when a CMakeLists.txt changes).
# Passing other CMAKE_FLAGS to a folder already configured configures it again with them.
BUILD ?= build
ASAN_BUILD ?= build-asan
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: build game test run bench sanitize clean format fuzz package FORCE
PACKAGE_BUILD ?= build-package

# A folder first configured by `make game` or `make run` builds only the game
# (no tests, benchmarks or JNI library, so their packages are not needed to
# play); the first target that needs the rest installs it and turns them on.
DEPS_GROUP ?= all
FIRST_FLAGS ?=
game run: DEPS_GROUP = game
game run: FIRST_FLAGS = -DBUILD_TESTING=OFF -DTW_JNI=OFF
GAME_ONLY := $(BUILD)/.game-only

# The dependency check (scripts/install-deps) runs only when a folder is configured.
CONFIGURE_DEPS := $(if $(strip $(CMAKE_FLAGS)),$(BUILD)/.cmake-flags)
$(BUILD)/build.ninja: $(CONFIGURE_DEPS)
	@scripts/install-deps --if-missing $(DEPS_GROUP)
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(FIRST_FLAGS) $(CMAKE_FLAGS)
	@if [ -n "$(FIRST_FLAGS)" ]; then touch $(GAME_ONLY); else rm -f $(GAME_ONLY); fi

# Rewritten only when the flags differ from the folder's last ones.
$(BUILD)/.cmake-flags: FORCE
	@mkdir -p $(BUILD)
	@echo '$(CMAKE_FLAGS)' | cmp -s - $@ || echo '$(CMAKE_FLAGS)' > $@

# Everything: a folder configured for the game alone gets the rest first.
build: $(BUILD)/build.ninja
	@if [ -e $(GAME_ONLY) ]; then \
	  scripts/install-deps --if-missing all && \
	  cmake -S . -B $(BUILD) -UBUILD_TESTING -UTW_JNI $(CMAKE_FLAGS) && rm -f $(GAME_ONLY); \
	fi
	cmake --build $(BUILD) -j $(JOBS)

# A test that cannot run says why (scripts/report-skips lists them after the run).
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@scripts/report-skips $(BUILD)

# Only what the game needs: the host program and the resource pack, no test programs.
game: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tilewarden resources

# The game in a window; on a machine without a display, a headless demo instead.
RUN_ARGS ?=
run: game
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/tilewarden $(RUN_ARGS); \
	else \
	  echo "make run: no display here; playing desktop/scripts/demo.tw headless (tilewarden --demo)"; \
	  $(BUILD)/tilewarden --demo $(RUN_ARGS) 2>$(BUILD)/demo.log || { cat $(BUILD)/demo.log; exit 1; }; \
	fi

bench: build
	bench/run-bench $(BUILD)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own.
sanitize:
	$(MAKE) test BUILD=$(ASAN_BUILD) BUILD_TYPE=Debug CMAKE_FLAGS="-DTW_SANITIZE=ON $(CMAKE_FLAGS)"

# The readers of outside input under libFuzzer (clang), in build-fuzz/: each
# target runs FUZZ_RUNS inputs grown from its seed corpus in fuzz/corpus/<name>
# (new inputs go to build-fuzz/corpus/<name>, the tree's corpus is only read).
FUZZ_RUNS ?= 4000
fuzz:
	@scripts/install-deps --if-missing
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_FUZZ=ON \
	  -DTW_RESOURCES=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)
	@set -e; for f in build-fuzz/fuzz/*; do \
	  name=$$(basename $$f); mkdir -p build-fuzz/corpus/$$name build-fuzz/crashes; \
	  echo "fuzz: $$name, $(FUZZ_RUNS) runs"; \
	  $$f -runs=$(FUZZ_RUNS) -seed=1 -max_len=16384 -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/crashes/$$name- \
	    build-fuzz/corpus/$$name fuzz/corpus/$$name 2>build-fuzz/$$name.log \
	    || { tail -40 build-fuzz/$$name.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" build-fuzz/$$name.log | tr '\n' ' '; echo; \
	done

# The Debian package, built for /usr in a Release folder of its own
# ($(PACKAGE_BUILD)/tilewarden_VERSION_ARCH.deb) and checked by lintian. As
# Debian's games do, the program goes to /usr/games.
package:
	@scripts/install-deps --if-missing package
	@[ -e $(PACKAGE_BUILD)/build.ninja ] || cmake -S . -B $(PACKAGE_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
	  -DBUILD_TESTING=OFF -DTW_JNI=OFF $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	rm -f $(PACKAGE_BUILD)/tilewarden_*.deb
	cd $(PACKAGE_BUILD) && cpack -G DEB
	lintian --fail-on error $(PACKAGE_BUILD)/tilewarden_*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz $(PACKAGE_BUILD)

# Formats every C++ file with the project's .clang-format.
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# The browser build: make web, serve-web, test-web, bench-web.
include web/web.mk
