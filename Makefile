# Thin wrapper around CMake. `make run` and `make test` work as the first command on a fresh machine.
# Each build folder is configured once, by its first `make`; after that Ninja alone
# decides what to rebuild (and re-runs CMake itself when a CMakeLists.txt changes).
# Passing other CMAKE_FLAGS to a folder already configured configures it again with them.
BUILD ?= build
ASAN_BUILD ?= build-asan
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: build test run bench sanitize clean format FORCE

# The dependency check (scripts/install-deps) runs only when a folder is configured.
CONFIGURE_DEPS := $(if $(strip $(CMAKE_FLAGS)),$(BUILD)/.cmake-flags)
$(BUILD)/build.ninja: $(CONFIGURE_DEPS)
	@scripts/install-deps --if-missing
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

# Rewritten only when the flags differ from the folder's last ones.
$(BUILD)/.cmake-flags: FORCE
	@mkdir -p $(BUILD)
	@echo '$(CMAKE_FLAGS)' | cmp -s - $@ || echo '$(CMAKE_FLAGS)' > $@

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The game in a window; on a machine without a display, a headless demo instead.
RUN_ARGS ?=
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/tilewarden $(RUN_ARGS); \
	else \
	  echo "make run: no display here; playing desktop/scripts/first-removal.tw headless"; \
	  $(BUILD)/tilewarden --headless --data-dir $(BUILD)/demo-data --seed 7 --script desktop/scripts/first-removal.tw $(RUN_ARGS); \
	fi

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b" || exit 1; done

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own.
sanitize:
	$(MAKE) test BUILD=$(ASAN_BUILD) BUILD_TYPE=Debug CMAKE_FLAGS="-DTW_SANITIZE=ON $(CMAKE_FLAGS)"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# Formats every C++ file with the project's .clang-format.
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
